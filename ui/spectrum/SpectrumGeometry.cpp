/*
 * Lays out the spectrum plot and paints its cached background. The SpectrumGeometry functions work
 * from their arguments alone: the plot area from the view size, a log frequency axis from 20 Hz to
 * 20 kHz, a dB axis clamped to the shown range, bar edges at the log midpoint of neighbouring band
 * centres, and labels on two alternating rows. renderBackground runs them in order (area, label
 * font, bars, labels). It then draws the grid into backgroundImage and the bar gradients into
 * one-pixel columns, widened to the widest bar. SpectrumDisplay's frequencyToX, dbToY and bandAtX
 * wrap these with its stored plot values.
 */
#include "ui/spectrum/SpectrumDisplay.h"

#include "ui/shared/Palette.h"
#include "ui/shared/TextStyle.h"

#include <cmath>
#include <cstring>

// bandLabelsFor picks one of these tables by band count, and renderBackground reads its first
// numBands entries, so each table needs as many entries as its count.
const char* const bandLabels15[15] = { "25", "40", "63", "100", "160", "250", "400", "630", "1k", "1k6", "2k5", "4k", "6k3", "10k", "16k" };

const char* const bandLabels31[31] = { "20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200", "250", "315", "400", "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5", "3k15", "4k", "5k", "6k3", "8k", "10k", "12k5", "16k", "20k" };

const char* const bandLabels62[62] = { "20", "22.4", "25", "28", "31.5", "35.5", "40", "45", "50", "56", "63", "71", "80", "90", "100", "112", "125", "140", "160", "180", "200", "224", "250", "280", "315", "355", "400", "450", "500", "560", "630", "710", "800", "900", "1k", "1k12", "1k25", "1k4", "1k6", "1k8", "2k", "2k24", "2k5", "2k8", "3k15", "3k55", "4k", "4k5", "5k", "5k6", "6k3", "7k1", "8k", "9k", "10k", "11k2", "12k5", "14k", "16k", "18k", "20k", "22k" };

namespace
{
// Frequencies (Hz) of the vertical grid lines.
constexpr float gridFrequencies[] = { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };

int roundHalfAway (float v) noexcept
{
    // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return (int) std::round (v);
}

float edgeBetween (float lowHz, float highHz, float plotLeft, float plotWidth) noexcept
{
    // The midpoint on a log axis is the geometric mean. For example, 1000 and 1250 Hz meet at
    // about 1118 Hz.
    const auto hz = std::pow (10.0f, (std::log10 (lowHz) + std::log10 (highHz)) * 0.5f);
    return SpectrumGeometry::frequencyToX (hz, plotLeft, plotWidth);
}

juce::Image newColumn (int rows)
{
    // A transparent ARGB column 1 px wide and rows tall.
    return juce::Image (juce::Image::ARGB, 1, rows, true, juce::NativeImageType());
}

// The column repeated side by side: every row keeps the column's pixel exactly.
juce::Image widened (const juce::Image& column, int width)
{
    // The image is not cleared because every pixel is written below. Pixels are copied byte for
    // byte instead of being drawn scaled, so no row blends with its neighbours.
    juce::Image fill (juce::Image::ARGB, width, column.getHeight(), false, juce::NativeImageType());
    const juce::Image::BitmapData source (column, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData destination (fill, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < fill.getHeight(); ++y)
    {
        const auto* pixel = source.getPixelPointer (0, y);
        for (int x = 0; x < width; ++x)
            std::memcpy (destination.getPixelPointer (x, y), pixel, (size_t) source.pixelStride);
    }

    return fill;
}
} // namespace

namespace SpectrumGeometry
{
PlotArea plotAreaFor (int viewWidth, int viewHeight) noexcept
{
    PlotArea area;
    // The left margin is 5.8% of the width, held to 30–44 px. An 800 px view gives 46.4, which is
    // clamped to 44.
    area.left = juce::jlimit (30.0f, 44.0f, (float) viewWidth * 0.058f);
    area.width = (float) viewWidth - area.left - rightMargin;
    area.height = (float) viewHeight - plotTop - bottomMargin;
    return area;
}

float labelFontHeightFor (float plotWidth, int numBands) noexcept
{
    // 62 bands get a smaller label font than 31, and 15 bands a larger one; any other count uses
    // the 31-band divisor. The result is held to 7–11 px. A 600 px plot with 31 bands gives 8.57
    // px.
    const auto k = numBands == 62 ? 130.0f : (numBands == 15 ? 35.0f : 70.0f);
    return juce::jlimit (7.0f, 11.0f, plotWidth / k);
}

const char* const* bandLabelsFor (int numBands) noexcept
{
    // Any count other than 62 or 15 gets the 31-band table.
    return numBands == 62 ? bandLabels62 : (numBands == 15 ? bandLabels15 : bandLabels31);
}

float frequencyToX (float hz, float plotLeft, float plotWidth) noexcept
{
    // The axis is logarithmic over three decades: 20 Hz maps to plotLeft, 200 Hz a third of the
    // way across, 2 kHz two thirds, and 20 kHz to plotLeft + plotWidth.
    return (std::log10 (hz) - std::log10 (20.0f)) / (std::log10 (20000.0f) - std::log10 (20.0f)) * plotWidth + plotLeft;
}

float dbToY (float db, float rangeDb, float plotHeight) noexcept
{
    // 0 dB maps to plotTop and -rangeDb to the plot bottom. Levels above 0 are pinned to the top
    // and those below the range to the bottom. For example, -25 dB in a 50 dB range lands halfway
    // down.
    auto v = db / -rangeDb;
    v = v < 0.0f ? 0.0f : std::min (v, 1.0f);
    return v * plotHeight + plotTop;
}

int bandAtX (const BandGeometry* bands, int numBands, float x) noexcept
{
    // A bar that contains x wins at once. Otherwise the band whose bar centre is nearest wins, the
    // first one on ties. With no bands the result is 0.
    auto best = 0;
    auto bestDistance = 1.0e9f;

    for (int i = 0; i < numBands; ++i)
    {
        const auto& b = bands[i];
        if (b.barX <= x && x <= b.barX + b.barWidth)
            return i;

        const auto distance = std::abs (b.barX + b.barWidth * 0.5f - x);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }

    return best;
}

void layoutBars (BandGeometry* bands, const float* centres, int numBands, float plotLeft, float plotWidth) noexcept
{
    const auto plotRight = plotLeft + plotWidth;

    for (int i = 0; i < numBands; ++i)
    {
        // The first bar starts at the plot's left and the last ends at its right. In between,
        // edges sit at the log midpoint of the centres, clamped into the plot.
        const auto lower = i == 0 ? plotLeft : std::max (plotLeft, edgeBetween (centres[i - 1], centres[i], plotLeft, plotWidth));
        const auto upper = i == numBands - 1 ? plotRight
                                             : std::min (plotRight, edgeBetween (centres[i], centres[i + 1], plotLeft, plotWidth));
        // Starting half a pixel in and making the bar one pixel narrower than its slot leaves a 1
        // px gap between bars. Very narrow slots still get a 1 px bar.
        bands[i].barX = lower + 0.5f;
        bands[i].barWidth = std::max (1.0f, upper - lower - 1.0f);
    }
}

void layoutLabels (BandGeometry* bands, const float* labelWidths, int numBands, float labelFontHeight, float plotHeight, float viewWidth) noexcept
{
    // Each row holds the right end of the last label placed on it. The -99 start lets the first
    // label on each row sit anywhere from 0.
    float rowEnd[2] = { -99.0f, -99.0f };

    for (int i = 0; i < numBands; ++i)
    {
        auto& b = bands[i];
        // Even bands go on the first row and odd bands on the second, so neighbouring labels may
        // overlap horizontally without clashing.
        const auto row = i % 2;
        const auto width = labelWidths[i];
        const auto centre = b.barX + b.barWidth * 0.5f;
        auto left = centre - width * 0.5f;
        auto right = centre + width * 0.5f;

        // A label is drawn whole or not at all: one past the view's edge is moved inside it,
        // one whose bar lies beyond the view's right edge is left out.
        const auto placeable = centre < viewWidth && width <= viewWidth;

        if (placeable && (left < 0.0f || right > viewWidth))
        {
            left = juce::jlimit (0.0f, viewWidth - width, left);
            right = left + width;
        }

        // A label is shown only if it starts more than 2 px after the previous label on its row;
        // otherwise it is hidden rather than overlapped.
        if (placeable && left > rowEnd[row] + 2.0f)
        {
            // The rows sit one and 2.1 label heights below the plot bottom. One label height is
            // then taken off to give the text's top, and 1 px is added.
            const auto rowOffset = row == 0 ? labelFontHeight : 2.1f * labelFontHeight;
            b.labelX = left;
            b.labelY = (rowOffset + (plotHeight + plotTop)) + 1.0f - labelFontHeight;
            b.labelVisible = true;
            rowEnd[row] = right;
        }
        else
        {
            b.labelVisible = false;
        }
    }
}
} // namespace SpectrumGeometry

//==============================================================================
float SpectrumDisplay::frequencyToX (float hz) const noexcept
{
    return SpectrumGeometry::frequencyToX (hz, plotLeft, plotWidth);
}

float SpectrumDisplay::dbToY (float db) const noexcept
{
    return SpectrumGeometry::dbToY (db, rangeDb, plotHeight);
}

int SpectrumDisplay::bandAtX (float x) const noexcept
{
    return SpectrumGeometry::bandAtX (bands, numBands, x);
}

void SpectrumDisplay::resized()
{
    invalidateBackground();
    renderBackground();
}

void SpectrumDisplay::invalidateBackground()
{
    backgroundValid = hasBackgroundImage = false;
}

void SpectrumDisplay::renderBackground()
{
    using namespace SpectrumGeometry;

    // Views under 10 px keep the old geometry and images, and backgroundValid stays false, so a
    // later tick tries again.
    if (getWidth() < 10 || getHeight() < 10)
        return;

    const auto area = plotAreaFor (getWidth(), getHeight());
    plotLeft = area.left;
    plotWidth = area.width;
    plotHeight = area.height;

    labelFontHeight = labelFontHeightFor (plotWidth, numBands);
    labelFont = makeFont (labelFontHeight);

    // count keeps the loops within the arrays whatever numBands holds.
    const auto count = juce::jlimit (0, maxBands, numBands);
    layoutBars (bands, NalvoAudioProcessor::getBandFrequencies (numBands), count, plotLeft, plotWidth);

    float labelWidths[maxBands] {};
    const auto* labels = bandLabelsFor (numBands);
    for (int i = 0; i < count; ++i)
        labelWidths[i] = textWidth (labelFont, labels[i]);
    layoutLabels (bands, labelWidths, count, labelFontHeight, plotHeight, (float) getWidth());

    // The image covers the plot plus its margins, which matches the view size up to truncation.
    backgroundImage = juce::Image (juce::Image::ARGB, (int) (plotWidth + plotLeft + rightMargin), (int) (plotHeight + plotTop + bottomMargin), true, juce::NativeImageType());
    {
        juce::Graphics g (backgroundImage);
        g.fillAll (Palette::background);

        g.setFont (makeFont (juce::jlimit (8.0f, 12.0f, plotHeight * 0.065f)));
        // One grid line is drawn per 10 dB from -rangeDb up to 0, with the 0 line brighter and
        // labelled +0. Rows are rounded to whole pixels and offset by 0.5, so each 1 px line
        // covers a single row.
        for (auto u = -(int) rangeDb; u <= 0; u += 10)
        {
            const auto yi = roundHalfAway (dbToY ((float) u));
            const auto y = (float) yi + 0.5f;
            g.setColour (u == 0 ? Palette::gridZero : Palette::grid);
            g.drawLine (plotLeft, y, plotLeft + plotWidth, y, 1.0f);

            g.setColour (u == 0 ? Palette::brightText : Palette::label);
            g.drawText (u == 0 ? juce::String ("+0") : juce::String (u), 0, yi - 7, (int) plotLeft - 4, 14, juce::Justification::centredRight, true);
        }

        g.setColour (Palette::grid);
        for (auto f : gridFrequencies)
        {
            const auto x = (float) roundHalfAway (frequencyToX (f)) + 0.5f;
            g.drawLine (x, plotTop, x, plotHeight + plotTop, 1.0f);
        }
    }

    // The columns are at least one row tall, even for a plot of zero height.
    const auto rows = std::max (1, (int) plotHeight);
    mainBarImage = newColumn (rows);
    sideBarImage = newColumn (rows);
    const auto columnBounds = juce::Rectangle<int> (0, 0, 1, rows);
    {
        // The gradient spans the whole column, so its top lines up with 0 dB and its bottom with
        // -rangeDb.
        juce::ColourGradient main (juce::Colour (0xf2ff1500), 0.0f, 0.0f, juce::Colour (0x1a00ffb2), 0.0f, (float) rows, false);
        main.addColour (0.12, juce::Colour (0xebff6600));
        main.addColour (0.28, juce::Colour (0xe0ffd200));
        main.addColour (0.52, juce::Colour (0xd100ff55));
        main.addColour (0.78, juce::Colour (0xbf00ffb2));
        juce::Graphics g (mainBarImage);
        g.setGradientFill (main);
        g.fillRect (columnBounds);
    }
    {
        juce::Graphics g (sideBarImage);
        g.setGradientFill (juce::ColourGradient (Palette::side.withAlpha ((juce::uint8) 0xb8), 0.0f, 0.0f, Palette::side.withAlpha ((juce::uint8) 0), 0.0f, (float) rows, false));
        g.fillRect (columnBounds);
    }

    auto widestBar = 1.0f;
    for (int i = 0; i < count; ++i)
        widestBar = std::max (widestBar, bands[i].barWidth);

    // The fill is the widest bar rounded up plus one pixel, so every bar width fits inside it. The
    // side fill takes the same width.
    mainBarFill = widened (mainBarImage, (int) std::ceil (widestBar) + 1);
    sideBarFill = widened (sideBarImage, mainBarFill.getWidth());

    // readoutBand of -1 drops the cached readout band, which now refers to the old geometry.
    readoutBand = -1;
    backgroundValid = hasBackgroundImage = true;
}
