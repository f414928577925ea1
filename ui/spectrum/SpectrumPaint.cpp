/*
 * Draws the spectrum view and holds the colour, text and readout-position helpers it uses. paint
 * stacks these layers in order: the cached background image, the mode tags, the bars, the clip
 * boxes, the solo dimming, the 0 dB line, the outline, the labels and the hover readout.
 * paintBands fills clipBoxesLit and clipBoxesDark, which paintClipBoxes then draws, so that order
 * must hold. updateReadout caches the readout text, width and band; mouseMove reads that width to
 * size its repaint strip.
 */
#include "ui/spectrum/SpectrumDisplay.h"

#include "ui/shared/Palette.h"
#include "ui/shared/TextStyle.h"

#include <cmath>

namespace
{
using SpectrumGeometry::plotTop;

constexpr float clipBoxTop = 6.0f, clipBoxHeight = 8.0f;

// Five zones checked from the top down, so yellowFrom must lie below -6 and greenFrom below
// yellowFrom. With -13 dB, a cap falls in the third zone (at or above -14), while a peak falls in
// the fourth (below -12, at or above -24).
juce::Colour zoneColour (float levelDb, float yellowFrom, float greenFrom) noexcept
{
    if (levelDb >= -3.0f)
        return juce::Colour (0xffff1500);
    if (levelDb >= -6.0f)
        return juce::Colour (0xffff6600);
    if (levelDb >= yellowFrom)
        return juce::Colour (0xffffd200);
    if (levelDb >= greenFrom)
        return juce::Colour (0xff00ff55);
    return juce::Colour (0xff00ffb2);
}

float readoutFontHeight (float plotHeight) noexcept
{
    // A plot 250 px high gives 17.5, clamped to 12.
    return juce::jlimit (9.0f, 12.0f, plotHeight * 0.07f);
}
} // namespace

namespace SpectrumGeometry
{
juce::Colour capColour (float levelDb) noexcept
{
    return zoneColour (levelDb, -14.0f, -26.0f);
}

juce::Colour peakColour (float levelDb) noexcept
{
    return zoneColour (levelDb, -12.0f, -24.0f);
}

juce::String frequencyText (float hz)
{
    if (hz >= 1000.0f)
    {
        const auto khz = hz / 1000.0f;
        // Whole kilohertz print with no decimals (1000 gives "1 kHz"); anything else prints two
        // decimals (1250 gives "1.25 kHz").
        return (std::fmod (hz, 1000.0f) == 0.0f ? juce::String ((int) khz) : juce::String (khz, 2)) + " kHz";
    }

    // Hertz are truncated, not rounded: 31.5 gives "31 Hz".
    return juce::String ((int) hz) + " Hz";
}

juce::String readoutTextFor (float hz, float mainDb, float sideDb, bool midSide)
{
    const auto f = frequencyText (hz);
    const auto m = juce::String ((double) mainDb, 1);

    if (midSide)
        return f + "  M:" + m + "  S:" + juce::String ((double) sideDb, 1) + " dB";

    return f + "  |  " + m + " dB";
}

float readoutBoxX (float pointerX, float readoutWidth, int viewWidth) noexcept
{
    // The box flips to the pointer's left when the box plus its 10 px gap would pass 4 px short of
    // the right edge. Example: view 640, width 100, pointer 540 gives 650 > 636, so the box starts
    // at 430.
    if (pointerX + 10.0f + readoutWidth > (float) (viewWidth - 4))
        return pointerX - readoutWidth - 10.0f;

    return pointerX + 10.0f;
}
} // namespace SpectrumGeometry

//==============================================================================
void SpectrumDisplay::paint (juce::Graphics& g)
{
    if (getWidth() < 10 || getHeight() < 10)
        return;

    // The background is rendered only when invalid and reused after that.
    if (! backgroundValid)
        renderBackground();

    g.fillAll (Palette::background);
    if (hasBackgroundImage)
        g.drawImageAt (backgroundImage, 0, 0);

    const auto tagH = juce::jlimit (8.0f, 11.0f, plotHeight * 0.06f);
    const auto tagX = (int) plotLeft + 2;
    const auto tagHeight = (int) tagH + 2;
    g.setFont (makeFont (tagH));
    auto drawTag = [&] (const char* text, int x, int width, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawText (text, x, 24, width, tagHeight, juce::Justification::left, true);
    };

    if (analysisMode == AnalysisMode::mid)
        drawTag ("MID", tagX, 36, Palette::mid.withAlpha (0.75f));
    else if (analysisMode == AnalysisMode::side)
        drawTag ("SIDE", tagX, 36, Palette::side.withAlpha (0.75f));
    else if (analysisMode == AnalysisMode::midSide)
    {
        drawTag ("MID", tagX, 30, Palette::mid.withAlpha (0.7f));
        drawTag ("SIDE", (int) plotLeft + 34, 36, Palette::side.withAlpha (0.7f));
    }

    // Cleared on every paint, because paintBands appends one box per band.
    clipBoxesLit.clear();
    clipBoxesDark.clear();

    // Bars stand on the y of -rangeDb, the floor of the plot.
    paintBands (g, dbToY (-rangeDb));
    paintClipBoxes (g);
    paintSolo (g);

    g.setColour (Palette::gridZero.brighter (0.3f));
    g.drawLine (plotLeft, dbToY (0.0f), plotLeft + plotWidth, dbToY (0.0f), 1.0f);

    g.setColour (Palette::outline);
    g.drawRect (juce::Rectangle<float> (plotLeft, plotTop, plotWidth, plotHeight), 1.0f);

    paintLabels (g);
    paintHover (g);
}

void SpectrumDisplay::paintBands (juce::Graphics& g, float yBottom)
{
    const auto sidePeakColour = Palette::side.brighter (0.5f);

    for (int i = 0; i < numBands; ++i)
    {
        const auto x = bands[i].barX;
        const auto bw = bands[i].barWidth;

        const auto level = std::max (-rangeDb, mainDisplay[i]);
        // The bar's top never rises above the plot, whatever the level.
        const auto top = std::max (plotTop, dbToY (level));
        const auto h = yBottom - top;
        if (h > 0.5f)
        {
            g.setOpacity (1.0f); // images take the current colour's alpha
            // The fill image is sampled from the row at the bar's top, measured from plotTop, so
            // its content lines up with the plot whatever the bar's height.
            g.drawImage (mainBarFill, (int) x, (int) top, (int) bw, (int) h, 0, (int) (top - plotTop), (int) bw, (int) h, false);
            g.setColour (SpectrumGeometry::capColour (level));
            g.fillRect (x, top, bw, 1.5f);

            // Ticks fall every 5 dB from -5 down to -rangeDb and are drawn only below the band's
            // level. Example: with rangeDb 60 and a level of -23, ticks appear at -5, -10, -15 and
            // -20. Multiples of 10 are drawn heavier.
            for (int off = -5; off >= -(int) rangeDb; off -= 5)
            {
                if (! (mainDisplay[i] > (float) off))
                    continue;

                // Snapped to a whole pixel so the thin ticks stay crisp.
                const auto ty = (float) (int) std::round (dbToY ((float) off));
                if (off % 10 == 0)
                {
                    g.setColour (juce::Colour (0xccffd200));
                    g.fillRect (x, ty - 1.0f, bw, 1.5f);
                }
                else
                {
                    g.setColour (juce::Colour (0x44aaffdd));
                    g.fillRect (x, ty - 0.5f, bw, 1.0f);
                }
            }
        }

        if (analysisMode == AnalysisMode::midSide)
        {
            const auto slevel = std::max (-rangeDb, sideDisplay[i]);
            const auto stop = std::max (plotTop, dbToY (slevel));
            const auto sh = yBottom - stop;
            if (sh > 0.5f)
            {
                g.setOpacity (1.0f);
                // The side bar is inset 1 px on each side and drawn over the main bar, so both
                // stay visible.
                g.drawImage (sideBarFill, (int) (x + 1.0f), (int) stop, (int) (bw - 2.0f), (int) sh, 0, (int) (stop - plotTop), (int) (bw - 2.0f), (int) sh, false);
                g.setColour (Palette::side);
                g.fillRect (x + 1.0f, stop, bw - 2.0f, 1.5f);
            }

            if (peakHoldEnabled && sidePeak[i] > -rangeDb)
            {
                const auto py = std::max (plotTop, dbToY (sidePeak[i]));
                g.setColour (sidePeakColour);
                g.fillRect (x, py - 1.5f, bw, 2.0f);
            }
        }

        if (peakHoldEnabled && mainPeak[i] > -rangeDb)
        {
            const auto py = std::max (plotTop, dbToY (mainPeak[i]));
            const auto c = SpectrumGeometry::peakColour (mainPeak[i]);
            // A translucent 5 px band is drawn first, then the solid 2 px mark over its centre.
            g.setColour (c.withAlpha (0.28f));
            g.fillRect (x, py - 3.0f, bw, 5.0f);
            g.setColour (c);
            g.fillRect (x, py - 1.5f, bw, 2.0f);
        }

        (clipping[i] ? clipBoxesLit : clipBoxesDark).add (x, clipBoxTop, bw, clipBoxHeight);
    }
}

void SpectrumDisplay::paintClipBoxes (juce::Graphics& g)
{
    auto drawBoxes = [&g] (const juce::RectangleList<float>& boxes, juce::Colour fill, juce::Colour rim)
    {
        if (boxes.isEmpty())
            return;

        g.setColour (fill);
        g.fillRectList (boxes);
        g.setColour (rim);
        for (const auto& box : boxes)
            g.drawRect (box, 0.5f);
    };

    // Dark boxes are drawn first, then lit ones.
    drawBoxes (clipBoxesDark, juce::Colour (0xff0a1a1a), Palette::outline);
    drawBoxes (clipBoxesLit, juce::Colour (0xffff1010), juce::Colour (0xffff5555));
}

void SpectrumDisplay::paintSolo (juce::Graphics& g)
{
    // Also skips a solo index left over from a larger band count.
    if (soloBand < 0 || soloBand >= numBands)
        return;

    g.setColour (juce::Colour (0xbb000000));
    for (int i = 0; i < numBands; ++i)
        if (i != soloBand)
            g.fillRect (bands[i].barX, plotTop, bands[i].barWidth, plotHeight);

    const auto& solo = bands[soloBand];
    g.setColour (Palette::accent);
    g.drawRect (juce::Rectangle<float> (solo.barX - 1.0f, plotTop, solo.barWidth + 2.0f, plotHeight), 1.5f);
}

void SpectrumDisplay::paintLabels (juce::Graphics& g)
{
    const auto* labels = SpectrumGeometry::bandLabelsFor (numBands);
    g.setFont (labelFont);
    g.setColour (Palette::label);

    for (int i = 0; i < numBands; ++i)
        if (bands[i].labelVisible)
            g.drawSingleLineText (labels[i], (int) bands[i].labelX, (int) (bands[i].labelY + labelFontHeight), juce::Justification::left);
}

void SpectrumDisplay::updateReadout()
{
    // hoveredBand must be a valid index here; paintHover checks the range before calling, and
    // mouseMove calls this only for a band that isn't -1.
    const auto text = SpectrumGeometry::readoutTextFor (NalvoAudioProcessor::getBandFrequencies (numBands)[hoveredBand],
                                                        mainDisplay[hoveredBand],
                                                        sideDisplay[hoveredBand],
                                                        analysisMode == AnalysisMode::midSide);
    if (hoveredBand == readoutBand && text == readoutText)
        return;

    // Measured only when the text changes, so a steady reading costs no glyph layout.
    const auto width = textWidth (makeFont (readoutFontHeight (plotHeight)), text);
    readoutText = text;
    // A zero measurement falls back to 80 px; otherwise the width is the text plus 14 px of
    // padding.
    readoutWidth = width > 0.0f ? width + 14.0f : 80.0f;
    readoutBand = hoveredBand;
}

void SpectrumDisplay::paintHover (juce::Graphics& g)
{
    if (hoveredBand < 0 || hoveredBand >= numBands)
        return;

    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x2e));
    g.drawLine (mouseX, plotTop, mouseX, plotHeight + plotTop, 1.0f);

    // Refreshed on every paint, so the readout follows level changes even while the pointer is
    // still.
    updateReadout();

    const auto fontH = readoutFontHeight (plotHeight);
    const auto boxH = fontH + 8.0f;
    const auto boxX = SpectrumGeometry::readoutBoxX (mouseX, readoutWidth, getWidth());
    const auto box = juce::Rectangle<float> (boxX, 28.0f, readoutWidth, boxH);

    g.setColour (Palette::panel);
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (Palette::outline);
    g.drawRoundedRectangle (box, 3.0f, 0.8f);

    g.setFont (makeFont (fontH));
    g.setColour (Palette::accent);
    // The text is inset 7 px from the box's left edge.
    g.drawText (readoutText, (int) (boxX + 7.0f), 28, (int) (readoutWidth - 8.0f), (int) boxH, juce::Justification::centredLeft, true);
}
