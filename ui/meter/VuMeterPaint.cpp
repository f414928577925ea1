/*
 * Draws the meter panel. paint fills the panel and draws the fold strip, then stops if the panel
 * is folded or the bars would be under 20 px. Otherwise it draws the scale and then the current
 * mode's columns, each bar through the static drawMeterBar. Level mode adds slow-follower texts
 * and a clip flash. Loudness mode puts the normalisation target band behind its three bars and
 * colours readouts against targetLufs. Positions come from computeLayout and computeColumns, which
 * use the same 14 px left and 2 px top as the constants here.
 */
#include "ui/meter/VuMeter.h"

#include "ui/shared/Palette.h"
#include "ui/shared/TextStyle.h"

namespace
{
constexpr float areaLeft = 14.0f;
constexpr float areaTop = 2.0f;
constexpr float noHold = -120.0f; // below every scale: the RMS columns show no hold mark

const juce::Colour overTarget { 0xffff2020 };

// Texts sit in whole-pixel boxes, each figure cut toward zero.
juce::Rectangle<int> wholePixels (float x, float y, float w, float h)
{
    // Each figure is cut toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
    return { (int) x, (int) y, (int) w, (int) h };
}

void drawCentred (juce::Graphics& g, const juce::String& text, float x, float y, float w, float h)
{
    g.drawText (text, wholePixels (x, y, w, h), juce::Justification::centred, true);
}
} // namespace

void VuMeter::paint (juce::Graphics& g)
{
    // Below 10 x 20 nothing is drawn, not even the panel fill.
    if (getWidth() < 10 || getHeight() < 20)
        return;

    g.setColour (Palette::panel);
    g.fillRect (getLocalBounds());

    paintStrip (g);

    // A folded panel shows only its strip.
    if (collapsed)
        return;

    const auto layout = computeLayout (getWidth(), getHeight(), loudnessMode);

    if (! layout.hasBars())
        return;

    paintScale (g, layout);

    // A mode other than 0 or 1 gets the scale with no columns.
    if (loudnessMode == 0)
        paintLevelColumns (g, layout);
    else if (loudnessMode == 1)
        paintLoudnessColumns (g, layout);
}

void VuMeter::paintStrip (juce::Graphics& g) const
{
    const auto h = (float) getHeight();

    // Hover wins over the folded state; each of the three cases has its own fill.
    g.setColour (juce::Colour (stripHovered ? 0xff0d3030 : collapsed ? 0xff061414
                                                                     : 0xff0a2020));
    g.fillRect (0.0f, 0.0f, 12.0f, h);

    g.setColour (stripHovered ? Palette::accent.withAlpha (0.7f) : Palette::outline);
    g.drawLine (11.5f, 0.0f, 11.5f, h, 1.0f);

    // The accent wash is strongest on hover, fainter when open, absent when folded and not
    // hovered.
    if (stripHovered || ! collapsed)
    {
        g.setColour (Palette::accent.withAlpha (stripHovered ? 0.12f : 0.06f));
        g.fillRect (0.0f, 0.0f, 12.0f, h);
    }

    // Chevron pointing left when folded (the panel opens leftwards), right when open.
    const float cy = h * 0.5f;
    const float halfHeight = 3.7799997f;
    // Swapping ends and tip flips the chevron: folded puts the tip at 3.3, open at 8.7.
    const float ends = collapsed ? 8.7f : 3.3000002f;
    const float tip = collapsed ? 3.3000002f : 8.7f;

    juce::Path chevron;
    chevron.startNewSubPath (ends, cy - halfHeight);
    chevron.lineTo (tip, cy);
    chevron.lineTo (ends, cy + halfHeight);

    // The shadow is a copy moved 0.5 px down with rounded corners, stroked wider and first so the
    // chevron lies on top.
    auto shadow = chevron;
    shadow.applyTransform (juce::AffineTransform::translation (0.0f, 0.5f));
    shadow = shadow.createPathWithRoundedCorners (1.0f);
    g.setColour (juce::Colour (0xff010606).withAlpha (0.8f));
    g.strokePath (shadow, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (stripHovered ? Palette::accent
                 : collapsed  ? Palette::label.withAlpha (0.5f)
                              : Palette::accent.withAlpha (0.75f));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (Palette::outline.withAlpha (0.4f));
    // Grip lines every 20 px from y 16, stopping 8 px above the bottom.
    for (int y = 16; (float) y < h - 8.0f; y += 20)
        g.drawLine (2.0f, (float) y, 10.0f, (float) y, 0.5f);
}

void VuMeter::paintScale (juce::Graphics& g, const Layout& layout) const
{
    const auto ar = layout.areaRight;
    const auto top = (int) layout.topDb;
    const auto bottom = (int) layout.bottomDb;

    g.setColour (Palette::background);
    g.fillRect (areaLeft, areaTop, layout.areaWidth, layout.barHeight);

    g.setFont (scaleFont);

    // Minor ticks every 5 dB from the top, except where a label stands.
    for (int v = top; v >= bottom; v -= 5)
    {
        // Label positions are skipped: in level mode labels fall at 6, -4, ... -54, so ticks land
        // at 1, -9, ... -59.
        if ((top - v) % layout.labelStep == 0)
            continue;

        const auto y = layout.positionOf ((float) v);
        g.setColour (Palette::grid.withAlpha (0.45f));
        g.drawLine (areaLeft, y, ar, y, 0.3f);
        g.setColour (Palette::label.withAlpha (0.35f));
        g.drawLine (ar + 1.0f, y, ar + 5.0f, y, 0.8f);
    }

    for (int v = top; v >= bottom; v -= layout.labelStep)
    {
        const auto y = layout.positionOf ((float) v);
        g.setColour (v == 0 ? Palette::gridZero : Palette::grid);
        g.drawLine (areaLeft, y, ar, y, 0.5f);
        g.setColour (v == 0 ? Palette::brightText : Palette::label);
        // A 9 px box starting 4 px above the line centres the text on it.
        g.drawText (juce::String (v), wholePixels (ar + 1.0f, y - 4.0f, layout.scaleWidth, 9.0f), juce::Justification::centredLeft, true);
    }

    g.setColour (Palette::outline);
    // The outline is drawn last so grid lines do not cover it.
    g.drawRect (juce::Rectangle<float> (areaLeft, areaTop, layout.areaWidth, layout.barHeight), 0.8f);
}

void VuMeter::paintLevelColumns (juce::Graphics& g, const Layout& layout) const
{
    const auto c = computeColumns (layout, 0);
    const auto cw = c.width;
    const auto bh = layout.barHeight;
    const auto bottom = layout.bottomDb;
    const auto top = layout.topDb;

    // RMS bars get noHold, which fails drawMeterBar's range test, so they show no hold mark.
    drawMeterBar (g, c.x[0], cw, rmsDisplay[0], noHold, bottom, top, areaTop, bh, true);
    drawMeterBar (g, c.x[1], cw, peakDisplay[0], peakHold[0], bottom, top, areaTop, bh, false);
    drawMeterBar (g, c.x[2], cw, peakDisplay[1], peakHold[1], bottom, top, areaTop, bh, false);
    drawMeterBar (g, c.x[3], cw, rmsDisplay[1], noHold, bottom, top, areaTop, bh, true);

    g.setColour (Palette::outline.withAlpha (0.6f));
    // 2cw + 17 is the middle of the 2 px gap between the two peak columns.
    g.drawLine (2.0f * cw + 17.0f, 4.0f, 2.0f * cw + 17.0f, bh, 0.5f);

    const auto headerFont = makeFont (c.headerFont);
    const auto valueFont = makeFont (c.valueFont);
    const auto row1 = layout.textTop;
    const auto row2 = layout.textTop + c.row1Height;

    g.setFont (headerFont);
    g.setColour (juce::Colour (0xffddcc00).withAlpha (0.8f));
    drawCentred (g, "RMS", c.x[0], row1, cw, c.row1Height);
    drawCentred (g, "RMS", c.x[3], row1, cw, c.row1Height);

    g.setFont (valueFont);
    g.setColour (juce::Colour (0xffffcc00).withAlpha (0.9f));
    drawCentred (g, formatDb (rmsSlow[0], cw), c.x[0], row2, cw, c.row2Height);
    drawCentred (g, formatDb (rmsSlow[1], cw), c.x[3], row2, cw, c.row2Height);

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto x = c.x[1 + ch];

        g.setFont (headerFont);
        g.setColour (Palette::label);
        drawCentred (g, ch == 0 ? "L" : "R", x, row1, cw, c.row1Height);

        if (clipHold[ch] > 0.0f)
        {
            // The warning starts at 2 s, so the flash stays full until 0.4 s remain and fades over
            // those last 0.4 s.
            const auto a = juce::jlimit (0.0f, 1.0f, clipHold[ch] / 0.4f);
            g.setColour (juce::Colour (0xffff1010).withAlpha (0.25f * a));
            g.fillRect (juce::Rectangle<float> (x, row2, cw, c.row2Height));
            g.setColour (juce::Colour (0xffff3030).withAlpha (a));
        }
        else
        {
            // Without a warning the peak text turns to overTarget above -3 dB.
            g.setColour (peakSlow[ch] > -3.0f ? overTarget : Palette::accent);
        }

        g.setFont (valueFont);
        drawCentred (g, formatDb (peakSlow[ch], cw), x, row2, cw, c.row2Height);
    }
}

void VuMeter::paintTargetBand (juce::Graphics& g, const Layout& layout) const
{
    // Integrated within 1 dB of the target, within 3 dB, or further each picks its own band
    // colour.
    const auto distance = std::abs (readout[2] - targetLufs);
    const juce::Colour band (distance < 1.0f ? 0xff00ff88 : distance < 3.0f ? 0xffffaa00
                                                                            : 0xffff4400);
    const auto aw = layout.areaWidth;
    const auto yT = layout.positionOf (targetLufs);
    // Higher levels sit higher, so yHi is above yT and yLo below it.
    const auto yHi = layout.positionOf (targetLufs + 1.0f);
    const auto yLo = layout.positionOf (targetLufs - 1.0f);

    const auto fill = [&] (juce::Colour colour, float x, float y, float w, float h)
    {
        g.setColour (colour);
        g.fillRect (juce::Rectangle<float> (x, y, w, h));
    };

    // Fainter wide layers first, then narrower, stronger ones toward the target line, ending in a
    // thin lightened core.
    fill (band.withAlpha (0.06f), areaLeft, yHi, aw, yLo - yHi);
    fill (band.withAlpha (0.04f), areaLeft, yT - 8.0f, aw, 16.0f);
    fill (band.withAlpha (0.08f), areaLeft, yT - 4.0f, aw, 8.0f);
    fill (band.withAlpha (0.14f), areaLeft, yT - 2.0f, aw, 4.0f);
    fill (band.withAlpha (0.55f), areaLeft, yT - 0.8f, aw, 1.6f);
    fill (band.interpolatedWith (Palette::white, 0.5f).withAlpha (0.9f), areaLeft, yT - 0.4f, aw, 0.8f);
    // Short marks at both ends of the area flag the target's height.
    fill (band.withAlpha (0.8f), areaLeft, yT - 3.0f, 2.0f, 6.0f);
    fill (band.withAlpha (0.8f), layout.areaRight - 2.0f, yT - 3.0f, 2.0f, 6.0f);
}

void VuMeter::paintLoudnessColumns (juce::Graphics& g, const Layout& layout) const
{
    const auto c = computeColumns (layout, 1);
    const auto cw = c.width;
    const auto bh = layout.barHeight;

    // The band is drawn before the bars so they paint over it, and only for a target inside
    // (bottom, top], e.g. -14 in (-40, 0].
    if (layout.bottomDb < targetLufs && targetLufs <= layout.topDb)
        paintTargetBand (g, layout);

    const float levels[3] { momentary, shortTerm, integrated };
    for (int k = 0; k < 3; ++k)
        drawMeterBar (g, c.x[k], cw, levels[k], loudnessHold[k], layout.bottomDb, layout.topDb, areaTop, bh, false);

    const auto headerFont = makeFont (c.headerFont);
    const auto valueFont = makeFont (c.valueFont);
    const auto integratedFont = makeFont (c.integratedFont);
    const auto row1 = layout.textTop;
    const auto row2 = layout.textTop + c.row1Height;
    // More than 1 dB above target counts as over.
    const auto readoutColour = [this] (float db)
    { return db > targetLufs + 1.0f ? overTarget : Palette::accent; };

    const char* const headers[2] { "MOM", "ST" };
    for (int k = 0; k < 2; ++k)
    {
        g.setFont (headerFont);
        g.setColour (Palette::label.withAlpha (0.7f));
        drawCentred (g, headers[k], c.x[k], row1, cw, c.row1Height);

        g.setFont (valueFont);
        g.setColour (readoutColour (readout[k]));
        drawCentred (g, formatDb (readout[k], cw), c.x[k], row2, cw, c.row2Height);
    }

    const auto colour = readoutColour (readout[2]);
    const auto rows = c.row1Height + c.row2Height;

    g.setColour (colour.withAlpha (0.12f));
    // Boxes the INT column; 2cw + 18 is x[2].
    g.fillRoundedRectangle (2.0f * cw + 18.0f, row1 - 1.0f, cw, rows + 4.0f, 3.0f);
    g.setColour (colour.withAlpha (0.45f));
    g.drawRoundedRectangle (2.0f * cw + 18.5f, row1 - 0.5f, cw - 1.0f, rows + 3.0f, 3.0f, 0.8f);

    g.setFont (headerFont);
    g.setColour (colour.withAlpha (0.75f));
    drawCentred (g, "INT", c.x[2], row1, cw, c.row1Height);

    g.setFont (integratedFont);
    g.setColour (colour);
    drawCentred (g, formatDb (readout[2], cw), c.x[2], row2, cw, c.row2Height);
}

void VuMeter::drawMeterBar (juce::Graphics& g, float x, float width, float db, float holdDb, float bottomDb, float topDb, float areaTopY, float areaHeight, bool rmsLook)
{
    if (areaHeight <= 0.0f || width <= 0.0f)
        return;

    const auto pos = [=] (float u)
    { return areaTopY + areaHeight * juce::jlimit (0.0f, 1.0f, (u - topDb) / (bottomDb - topDb)); };
    const auto fraction = [=] (float y)
    { return juce::jlimit (0.0f, 1.0f, 1.0f - (y - areaTopY) / std::max (areaHeight, 1.0f)); };

    const auto yBottom = areaTopY + areaHeight;
    const auto yTop = std::max (areaTopY, pos (db));
    const auto filled = yBottom - yTop;

    // A bar at or below the scale's bottom draws nothing; returning here also skips the hold mark.
    if (filled <= 0.5f)
        return;

    // The gradient spans the whole scale, so a bar's colours show where its top stands.
    juce::ColourGradient body (juce::Colour (rmsLook ? 0x99ff1500 : 0xf2ff1500), x, areaTopY, juce::Colour (rmsLook ? 0x1400ffb2 : 0x1a00ffb2), x, yBottom, false);
    body.addColour (0.12, juce::Colour (rmsLook ? 0x8cff6600 : 0xebff6600));
    body.addColour (0.28, juce::Colour (rmsLook ? 0x85ffd200 : 0xe0ffd200));
    body.addColour (0.55, juce::Colour (rmsLook ? 0x7a00ff55 : 0xd100ff55));
    body.addColour (0.78, juce::Colour (rmsLook ? 0x7300ffb2 : 0xbf00ffb2));
    g.setGradientFill (body);
    g.fillRect (juce::Rectangle<float> (x, yTop, width, filled));

    // The 1.5 px cap takes the zone of the bar's top.
    const auto cap = levelZoneColour (fraction (yTop));
    g.setColour (rmsLook ? cap.withAlpha (0.7f) : cap);
    g.fillRect (juce::Rectangle<float> (x, yTop, width, 1.5f));

    // Holds at the bottom or above the top are not marked.
    if (bottomDb < holdDb && holdDb <= topDb)
    {
        // A 5 px faint halo, then a 2 px mark, both in the zone of the hold's height.
        const auto yHold = std::max (areaTopY, pos (holdDb));
        const auto zone = levelZoneColour (fraction (yHold));
        g.setColour (zone.withAlpha (0.28f));
        g.fillRect (juce::Rectangle<float> (x, yHold - 3.0f, width, 5.0f));
        g.setColour (zone);
        g.fillRect (juce::Rectangle<float> (x, yHold - 1.5f, width, 2.0f));
    }
}
