/*
 * Holds the meter's geometry and text rules. computeLayout picks the dB range, text band and meter
 * area for a size and mode, and positionOf maps a level into that area. computeColumns splits the
 * area into columns with their fonts, and formatDb and levelZoneColour choose a reading's text and
 * colour.
 */
#include "ui/meter/VuMeter.h"

#include "ui/shared/Palette.h"

#include <cmath>

float VuMeter::Layout::positionOf (float db) const noexcept
{
    // Top of the scale maps to y 2, the bottom to 2 + barHeight; in level mode -27 dB lands
    // halfway, and levels past either end are pinned.
    return 2.0f + barHeight * juce::jlimit (0.0f, 1.0f, (db - topDb) / (bottomDb - topDb));
}

VuMeter::Layout VuMeter::computeLayout (int width, int height, int mode) noexcept
{
    const auto w = (float) width;
    const auto h = (float) height;
    const bool loudness = mode != 0;

    Layout layout;
    layout.bottomDb = loudness ? -40.0f : -60.0f;
    layout.topDb = loudness ? 0.0f : 6.0f;
    layout.textHeight = loudness ? juce::jlimit (48.0f, 80.0f, h * 0.22f) : juce::jlimit (32.0f, 56.0f, h * 0.16f);
    // Level mode spans 66 dB and gets a label every 10 dB; loudness spans 40 dB and gets 6.
    layout.labelStep = layout.topDb - layout.bottomDb > 40.0f ? 10 : 6;
    layout.scaleWidth = juce::jlimit (14.0f, 22.0f, w * 0.15f);
    // Example, 100 x 300 in level mode: text band 48, scale column 15, bars 250 high, area 70 wide
    // ending at 84.
    layout.barHeight = h - layout.textHeight - 2.0f;
    layout.areaWidth = w - 14.0f - layout.scaleWidth - 1.0f;
    layout.areaRight = 14.0f + layout.areaWidth;
    layout.textTop = (h - layout.textHeight) + layout.textHeight * 0.04f;
    return layout;
}

VuMeter::Columns VuMeter::computeColumns (const Layout& layout, int mode) noexcept
{
    const auto b = layout.textHeight;
    Columns columns;

    if (mode == 0)
    {
        // Four columns with 2 px gaps: area 70 gives cw 16 and lefts 14, 32, 50, 68, the last
        // ending at areaRight.
        const auto cw = (layout.areaWidth - 6.0f) * 0.25f;
        columns.count = 4;
        columns.width = cw;
        columns.x[0] = 14.0f;
        columns.x[1] = cw + 16.0f;
        columns.x[2] = 2.0f * cw + 18.0f;
        columns.x[3] = 3.0f * cw + 20.0f;
        columns.row1Height = b * 0.32f;
        columns.row2Height = b * 0.58f;
        columns.headerFont = juce::jlimit (5.5f, 9.0f, std::min (cw * 0.4f, columns.row1Height * 0.82f));
        columns.valueFont = juce::jlimit (5.5f, 14.0f, std::min (cw / 2.6f, columns.row2Height * 0.78f));
        return columns;
    }

    const auto cw = (layout.areaWidth - 4.0f) / 3.0f;
    columns.count = 3;
    columns.width = cw;
    columns.x[0] = 14.0f;
    columns.x[1] = cw + 16.0f;
    columns.x[2] = 2.0f * cw + 18.0f;
    columns.row1Height = b * 0.28f;
    columns.row2Height = b * 0.56f;
    columns.headerFont = juce::jlimit (5.5f, 9.0f, std::min (cw * 0.38f, columns.row1Height * 0.8f));
    columns.valueFont = juce::jlimit (5.5f, 14.0f, std::min (cw / 2.75f, columns.row2Height * 0.78f));
    columns.integratedFont = juce::jlimit (6.0f, 15.0f, std::min ((cw / 2.75f) * 1.05f, columns.row2Height * 0.88f));
    return columns;
}

juce::String VuMeter::formatDb (float db, float columnWidth)
{
    // At or below -99 dB a reading shows as infinite; under 22 px it drops the decimal, so -12.46
    // reads -12 at 16 px and -12.5 at 30 px.
    if (db <= -99.0f)
        return columnWidth < 18.0f ? "-i" : "-inf";

    if (columnWidth < 22.0f)
        return juce::String ((int) std::roundf (db));

    return juce::String ((double) db, 1);
}

// Five zones cut at 0.25, 0.5, 0.72 and 0.88 of the height; the lowest uses Palette::accent.
juce::Colour VuMeter::levelZoneColour (float fraction) noexcept
{
    if (fraction < 0.25f)
        return Palette::accent;
    if (fraction < 0.5f)
        return juce::Colour (0xff00ff55);
    if (fraction < 0.72f)
        return juce::Colour (0xffffd200);
    if (fraction < 0.88f)
        return juce::Colour (0xffff6600);
    return juce::Colour (0xffff1500);
}
