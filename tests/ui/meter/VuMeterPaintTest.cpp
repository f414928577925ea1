/*
 * Pins down, pixel by pixel, how the level meter lays itself out and paints. The layout tests call
 * the static computeLayout and computeColumns and check each derived figure. The paint tests set
 * the meter's display members directly and render it through uitest::render or renderScaled. They
 * then compare chosen pixels with colours built by composite, so the expected values carry the
 * renderer's own blending and rounding. The fixture keeps one meter for a whole test, so looped
 * cases set the mode and the members they read before each paint. The text tests call formatDb and
 * levelZoneColour on their own.
 */
#include "UiFixture.h"
#include "VuMeterTestSupport.h"

#include "ui/shared/Palette.h"

#include <cmath>
#include <vector>

namespace
{
using uitest::hex;
using uitest::pixel;

// What JUCE's renderer makes of these fills laid one over the other on an empty pixel.
juce::Colour composite (std::initializer_list<juce::Colour> layers)
{
    // A 1x1 ARGB image cleared to transparent stands for the empty pixel. Each layer is filled
    // over it in the order given, so a later layer blends onto the result of the earlier ones.
    juce::Image image (juce::Image::ARGB, 1, 1, true, juce::SoftwareImageType());
    {
        // Scoped so the Graphics context is gone before the pixel is read back.
        juce::Graphics g (image);
        for (auto c : layers)
        {
            g.setColour (c);
            g.fillRect (0, 0, 1, 1);
        }
    }
    return image.getPixelAt (0, 0);
}

// Compares hex strings rather than Colour objects, so a failure prints both colours readably.
#define EXPECT_COLOUR(actual, expected) EXPECT_EQ (hex (actual), hex (expected))

class VuMeterPaint : public ::testing::Test
{
protected:
    // Defaults to 123 x 338, the size the layout tests treat as the default.
    juce::Image paint (int width = 123, int height = 338) { return uitest::render (meter, width, height); }

    // Declared first so it is constructed before the meter, which takes it.
    NalvoAudioProcessor processor;
    VuMeter meter { processor };
};

//==============================================================================
TEST (VuMeterLayout, PeakRmsFiguresAtTheDefaultSize)
{
    // Mode 0 spans -60 to +6 dB. The expected text area is 16% of the height (338 x 0.16 = 54.08),
    // and the scale is 15% of the width (123 x 0.15 = 18.45).
    const auto l = VuMeter::computeLayout (123, 338, 0);
    EXPECT_FLOAT_EQ (l.bottomDb, -60.0f);
    EXPECT_FLOAT_EQ (l.topDb, 6.0f);
    EXPECT_EQ (l.labelStep, 10);
    EXPECT_NEAR (l.textHeight, 54.08f, 1.0e-4f);
    EXPECT_NEAR (l.scaleWidth, 18.45f, 1.0e-4f);
    // areaRight is the 14 px left inset plus the area width: 14 + 89.55 = 103.55.
    EXPECT_NEAR (l.areaWidth, 89.55f, 1.0e-4f);
    EXPECT_NEAR (l.barHeight, 281.92f, 1.0e-4f);
    EXPECT_NEAR (l.areaRight, 103.55f, 1.0e-4f);

    const struct
    {
        float db, y;
    } labels[] { { 6.0f, 2.0f }, { -4.0f, 44.715f }, { -14.0f, 87.43f }, { -24.0f, 130.145f }, { -34.0f, 172.861f }, { -44.0f, 215.576f }, { -54.0f, 258.291f }, { -60.0f, 283.92f }, { -90.0f, 283.92f }, { 12.0f, 2.0f } };
    for (const auto& label : labels)
        EXPECT_NEAR (l.positionOf (label.db), label.y, 1.0e-3f) << label.db;

    const auto c = VuMeter::computeColumns (l, 0);
    // Four columns of 20.8875 px with 2 px gaps fill the area: 4 x 20.8875 + 3 x 2 = 89.55. Each x
    // is the previous one plus 22.8875.
    EXPECT_EQ (c.count, 4);
    EXPECT_NEAR (c.width, 20.8875f, 1.0e-4f);
    const float x[] { 14.0f, 36.8875f, 59.775f, 82.6625f };
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (c.x[k], x[k], 1.0e-4f) << k;

    // Text boxes in whole pixels, cut toward zero.
    EXPECT_EQ ((int) l.textTop, 286);
    EXPECT_EQ ((int) c.row1Height, 17);
    EXPECT_EQ ((int) (l.textTop + c.row1Height), 303);
    EXPECT_EQ ((int) c.row2Height, 31);
    EXPECT_EQ ((int) (l.areaRight + 1.0f), 104);
    EXPECT_EQ ((int) l.scaleWidth, 18);
    EXPECT_NEAR (c.headerFont, 8.355f, 1.0e-4f);
    EXPECT_NEAR (c.valueFont, 8.0337f, 1.0e-4f);
}

TEST (VuMeterLayout, LoudnessFiguresAtTheDefaultSize)
{
    // Mode 1 spans -40 to 0 with labels every 6 dB. Its text area is 22% of the height: 338 x 0.22
    // = 74.36.
    const auto l = VuMeter::computeLayout (123, 338, 1);
    EXPECT_FLOAT_EQ (l.bottomDb, -40.0f);
    EXPECT_FLOAT_EQ (l.topDb, 0.0f);
    EXPECT_EQ (l.labelStep, 6);
    EXPECT_NEAR (l.textHeight, 74.36f, 1.0e-4f);
    EXPECT_NEAR (l.barHeight, 261.64f, 1.0e-4f);

    const auto c = VuMeter::computeColumns (l, 1);
    // Three columns fill the same 89.55 px area as mode 0: 3 x 28.516668 + 2 x 2.
    EXPECT_EQ (c.count, 3);
    EXPECT_NEAR (c.width, 28.516668f, 1.0e-4f);
    const float x[] { 14.0f, 44.51667f, 75.03334f };
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (c.x[k], x[k], 1.0e-4f) << k;

    EXPECT_EQ ((int) l.textTop, 266);
    EXPECT_EQ ((int) c.row1Height, 20);
    EXPECT_EQ ((int) (l.textTop + c.row1Height), 287);
    EXPECT_EQ ((int) c.row2Height, 41);
    EXPECT_FLOAT_EQ (c.headerFont, 9.0f);
    EXPECT_NEAR (c.valueFont, 10.3697f, 1.0e-4f);
    EXPECT_NEAR (c.integratedFont, 10.888182f, 1.0e-4f);

    // The target band of -14 and its +-1 dB fill.
    EXPECT_NEAR (l.positionOf (-14.0f), 93.574f, 1.0e-3f);
    // With 261.64 / 40 = 6.541 px per dB from y 2, -14 sits at 2 + 14 x 6.541 = 93.574, and each
    // decibel either side moves it 6.541 px.
    EXPECT_NEAR (l.positionOf (-13.0f), 87.033f, 1.0e-3f);
    EXPECT_NEAR (l.positionOf (-15.0f), 100.115f, 1.0e-3f);
}

TEST (VuMeterLayout, TextAreaAndScaleWidthClampAtTheirLimits)
{
    // Sizes below and above the default show the clamps. The text area stays within 32..56 px in
    // mode 0 and 48..80 px in mode 1, and the scale stays within 14..22 px. At 123 x 300 nothing
    // clamps: 300 x 0.16 = 48 and 300 x 0.22 = 66.
    const struct
    {
        int width, height, mode;
        float textHeight, scaleWidth;
    } cases[] {
        { 60, 100, 0, 32.0f, 14.0f },
        { 200, 1000, 0, 56.0f, 22.0f },
        { 123, 300, 0, 48.0f, 18.45f },
        { 60, 100, 1, 48.0f, 14.0f },
        { 200, 1000, 1, 80.0f, 22.0f },
        { 123, 300, 1, 66.0f, 18.45f },
    };

    for (const auto& c : cases)
    {
        const auto l = VuMeter::computeLayout (c.width, c.height, c.mode);
        EXPECT_NEAR (l.textHeight, c.textHeight, 1.0e-4f) << c.width << " x " << c.height << " mode " << c.mode;
        EXPECT_NEAR (l.scaleWidth, c.scaleWidth, 1.0e-4f) << c.width << " x " << c.height << " mode " << c.mode;
    }
}

TEST_F (VuMeterPaint, ShortMetersShowOnlyPanelAndStrip)
{
    // Bars appear from a height of 54 in mode 0 and 70 in mode 1. One pixel less gives none, but
    // the panel is still painted.
    const struct
    {
        int mode, height;
        bool bars;
    } cases[] { { 0, 54, true }, { 0, 53, false }, { 1, 70, true }, { 1, 69, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << ", height " << c.height);
        meter.setLoudnessMode (c.mode);
        EXPECT_EQ (VuMeter::computeLayout (123, c.height, c.mode).hasBars(), c.bars);

        const auto image = paint (123, c.height);
        // Without bars, the point at (60, 10) is plain panel; with bars it shows something else.
        EXPECT_EQ (pixel (image, 60, 10) == Palette::panel, ! c.bars) << hex (pixel (image, 60, 10));
        EXPECT_COLOUR (pixel (image, 60, c.height - 2), Palette::panel);
    }
}

//==============================================================================
// The short ticks right of the meter area, at every 5 dB from the top of the scale, stand
// only where no label does: a tick on a label's row runs into the label's minus sign.
// Drawn four times larger, a tick wholly covers its middle rows; no label text fills them.
TEST_F (VuMeterPaint, MinorTicksStandOnlyBetweenLabels)
{
    // Rendered at four times the size, so a tick spans several device pixels and the probe can
    // count only those it covers wholly.
    constexpr int scale = 4;
    // Mode 0 labels every 10 dB down from +6, so the 5 dB ticks at -4, -14 and below would share a
    // label's row. In mode 1, labels every 6 dB from 0 meet the 5 dB ticks only at 0 and -30.
    const struct
    {
        int mode;
        std::vector<int> ticked, clear; // dB
    } cases[] {
        { 0, { 1, -9, -19, -29, -39, -49, -59 }, { 6, -4, -14, -24, -34, -44, -54 } },
        { 1, { -5, -10, -15, -20, -25, -35, -40 }, { 0, -30 } },
    };

    // A tick pixel is the label colour at 35% alpha over the panel.
    const auto tick = composite ({ Palette::panel, Palette::label.withAlpha (0.35f) });

    for (const auto& c : cases)
    {
        meter.setLoudnessMode (c.mode);
        const auto image = uitest::renderScaled (meter, 123, 338, scale);
        const auto layout = VuMeter::computeLayout (123, 338, c.mode);

        // Of the pixels that a tick at this level would wholly cover: how many show it, of how many.
        const auto tickPixels = [&] (int db)
        {
            const auto y = layout.positionOf ((float) db) * scale;
            // Columns run from areaRight + 1 to areaRight + 5, and rows lie within 0.4 of the
            // tick's centre, both rounded inward. In mode 0 at +1 dB, y = (2 + 5 x 4.2715) x 4 =
            // 93.43. That gives rows 92..94 and columns 419..433, 45 probed pixels.
            const auto left = (int) std::ceil ((layout.areaRight + 1.0f) * scale);
            const auto right = (int) ((layout.areaRight + 5.0f) * scale);
            const auto top = (int) std::ceil (y - 0.4f * scale);
            const auto bottom = (int) (y + 0.4f * scale);

            std::pair<int, int> count { 0, 0 };
            for (int py = top; py < bottom; ++py)
                for (int px = left; px < right; ++px, ++count.second)
                    count.first += pixel (image, px, py) == tick ? 1 : 0;
            return count;
        };

        for (const auto db : c.ticked)
        {
            const auto [shown, probed] = tickPixels (db);
            EXPECT_GT (probed, 0);
            EXPECT_EQ (shown, probed) << "mode " << c.mode << ", tick at " << db << " dB";
        }

        for (const auto db : c.clear)
        {
            const auto [shown, probed] = tickPixels (db);
            EXPECT_GT (probed, 0);
            // At a label's row, fewer than half the probed pixels may carry the tick colour.
            EXPECT_LT (shown * 2, probed) << "mode " << c.mode << ", label at " << db << " dB: " << shown << " of " << probed << " pixels show a tick";
        }
    }
}

//==============================================================================
TEST_F (VuMeterPaint, TooSmallMetersPaintNothingAtAll)
{
    // Below 10 px wide or 20 px high, the meter leaves every pixel transparent; 10 x 20 paints.
    const struct
    {
        int width, height;
        bool paints;
    } cases[] { { 9, 100, false }, { 100, 19, false }, { 9, 19, false }, { 10, 20, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.width << " x " << c.height);
        const auto image = paint (c.width, c.height);
        bool touched = false;

        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                touched = touched || pixel (image, x, y).getAlpha() != 0;

        EXPECT_EQ (touched, c.paints);
    }
}

TEST_F (VuMeterPaint, FoldedMeterShowsOnlyTheStrip)
{
    // Levels, a hold and a clip warning are set so that anything drawn beyond the strip would
    // show; folded, none of it may.
    meter.peakDisplay[0] = meter.peakDisplay[1] = 0.0f;
    meter.peakHold[0] = 3.0f;
    meter.clipHold[0] = 2.0f;
    meter.collapsed = true;

    for (int mode : { 0, 1 })
        for (int width : { 123, 40, 14 })
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << ", width " << width);
            meter.loudnessMode = mode;
            const auto image = paint (width, 338);

            bool onlyPanel = true;
            // x starts at 12, just right of the 12 px strip.
            for (int y = 0; y < 338; ++y)
                for (int x = 12; x < width; ++x)
                    onlyPanel = onlyPanel && pixel (image, x, y) == Palette::panel;

            EXPECT_TRUE (onlyPanel);
            // (5, 5) is the folded, unhovered strip's background, and x 11 is its edge column.
            EXPECT_COLOUR (pixel (image, 5, 5), juce::Colour (0xff061414));
            EXPECT_COLOUR (pixel (image, 11, 5), Palette::outline);
            EXPECT_NE (pixel (image, 6, 16), pixel (image, 6, 26)); // grip line at y 16
            EXPECT_COLOUR (pixel (image, 6, 336), pixel (image, 6, 326)); // none at 336 (>= height - 8)
        }
}

// Expected strip colours for one hover and fold state; the tint is layered over both the
// background and the edge.
struct StripLook
{
    bool hovered, folded;
    juce::Colour background, edge;
    juce::uint32 tint; // 0 for none
};

TEST_F (VuMeterPaint, StripFollowsHoverAndFold)
{
    // Hover wins over fold: both hovered rows expect the same colours. An unhovered folded strip
    // has no tint.
    const StripLook cases[] {
        { false, false, juce::Colour (0xff0a2020), Palette::outline, 0x0f00ffb2 },
        { false, true, juce::Colour (0xff061414), Palette::outline, 0 },
        { true, false, juce::Colour (0xff0d3030), juce::Colour (0xb200ffb2), 0x1f00ffb2 },
        { true, true, juce::Colour (0xff0d3030), juce::Colour (0xb200ffb2), 0x1f00ffb2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "hovered " << c.hovered << ", folded " << c.folded);
        meter.collapsed = c.folded;
        meter.stripHovered = c.hovered;
        const auto image = paint();
        // A tint of 0 is fully transparent, so composite leaves the colours beneath unchanged.
        const juce::Colour tint (c.tint);

        EXPECT_COLOUR (pixel (image, 5, 5), composite ({ c.background, tint }));
        EXPECT_COLOUR (pixel (image, 11, 5), composite ({ c.background, c.edge, tint }));

        // The chevron's tip row: lit near x 8 when it points right, near x 4 when it points left.
        const auto tipSide = pixel (image, 8, 168).getGreen(), openSide = pixel (image, 4, 168).getGreen();
        // Folding flips the chevron, so the lit side swaps; 40 is the green margin the lit side
        // must win by.
        if (c.folded)
            EXPECT_GT (openSide, tipSide + 40);
        else
            EXPECT_GT (tipSide, openSide + 40);
    }
}

//==============================================================================
struct BarCase
{
    const char* name;
    // The cases read x 20 as RMS L (column 0, 14..34.89), x 40 as peak L (column 1, from 36.89)
    // and x 65 as peak R (column 2, from 59.78). x 35 falls in the 2 px gap.
    float peakL, peakR, holdL, holdR, rmsL; // dB
    int x, y;
    juce::uint32 expected; // 0 for the meter area's background
};

TEST_F (VuMeterPaint, PeakRmsBarsCapsAndHoldMarks)
{
    // -120 is below the -60 bottom, so that value draws nothing.
    const float none = -120.0f;
    // Full scale sits at 2 + 6 x 4.2715 = 27.63, so the cap is on row 28. A hold at -30 is at 30 /
    // 66 = 0.45 of the scale, in levelZoneColour's 0.25..0.5 zone, on row 155. A hold at -59.5
    // lands at 281.78, in the lowest zone.
    const BarCase cases[] {
        { "cap at full scale is red", 0.0f, none, none, none, none, 40, 28, 0xffff1500 },
        { "nothing above the bar", 0.0f, none, none, none, none, 40, 20, 0 },
        { "gap between columns", 0.0f, none, none, none, 0.0f, 35, 200, 0 },
        { "level over the top fills the column", none, 12.0f, none, none, none, 65, 2, 0xffff1500 },
        { "hold mark at -4 is orange", none, -30.0f, none, -4.0f, none, 65, 44, 0xffff6600 },
        { "hold mark at the top", none, -30.0f, none, 6.0f, none, 65, 1, 0xffff1500 },
        { "hold mark just inside the bottom", none, -30.0f, none, -59.5f, none, 65, 281, 0xff00ffb2 },
        { "hold mark in the lower half is green", -59.0f, none, -30.0f, none, none, 40, 155, 0xff00ff55 },
        { "level at the bottom shows no bar and no hold", -60.0f, none, -30.0f, none, none, 40, 155, 0 },
        { "silent meter", none, none, none, none, none, 65, 200, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The mode is set on each pass so the four-column mode 0 layout applies.
        meter.setLoudnessMode (0);
        meter.peakDisplay[0] = c.peakL;
        meter.peakDisplay[1] = c.peakR;
        meter.peakHold[0] = c.holdL;
        meter.peakHold[1] = c.holdR;
        meter.rmsDisplay[0] = c.rmsL;
        const auto image = paint();
        EXPECT_COLOUR (pixel (image, c.x, c.y), c.expected == 0 ? Palette::background : juce::Colour (c.expected));
    }
}

TEST_F (VuMeterPaint, HoldAtTheBottomOfTheScaleDrawsNoMark)
{
    meter.peakDisplay[1] = -30.0f;
    // -60 is the scale's bottom, and no hold mark is drawn there even though the right bar reaches
    // past it.
    meter.peakHold[1] = -60.0f;
    const auto image = paint();

    // The bar's own body at that row, never a mark's opaque zone colour.
    EXPECT_NE (pixel (image, 65, 281), Palette::accent);
    EXPECT_NE (pixel (image, 65, 281), Palette::background);
}

TEST_F (VuMeterPaint, BarColoursFollowTheWholeScaleAndRmsIsFainter)
{
    // A full-scale peak and RMS on the left channel first, then only the peak cut to -50.
    meter.peakDisplay[0] = meter.rmsDisplay[0] = 0.0f;
    const auto full = paint();
    meter.peakDisplay[0] = -50.0f;
    const auto shortBar = paint();

    // The gradient follows the whole scale, not the bar's length: row 250 has the same colour for
    // a full bar and a -50 dB bar.
    EXPECT_COLOUR (pixel (shortBar, 40, 250), pixel (full, 40, 250));
    // At the same row, the RMS column at x 20 is lower in green than the peak column at x 40 by
    // more than 40.
    EXPECT_LT (pixel (full, 20, 200).getGreen() + 40, pixel (full, 40, 200).getGreen());

    // The RMS cap at full scale is not the peak cap's opaque colour, yet it keeps a strong red.
    const auto rmsCap = pixel (full, 20, 28);
    EXPECT_NE (rmsCap, juce::Colour (0xffff1500));
    EXPECT_GT (rmsCap.getRed(), 0xb0);
}

TEST_F (VuMeterPaint, ClipWarningBacksThePeakValue)
{
    // clipHold of 0.4 or more gives the full backing, 0.2 gives half its alpha, and 0 gives none.
    const struct
    {
        float clipHold;
        juce::uint32 backing; // 0 for none
    } cases[] { { 2.0f, 0x40ff1010 }, { 0.4f, 0x40ff1010 }, { 0.2f, 0x20ff1010 }, { 0.0f, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.clipHold);
        meter.setLoudnessMode (0);
        meter.clipHold[1] = c.clipHold;
        const auto image = paint();
        // (61, 305) lies in the right channel's value cell: x from 59.78, below the header row
        // that ends at 303.
        EXPECT_COLOUR (pixel (image, 61, 305), composite ({ Palette::panel, juce::Colour (c.backing) }));
        EXPECT_COLOUR (pixel (image, 38, 305), Palette::panel); // the left channel's cell stays plain
    }
}

//==============================================================================
TEST_F (VuMeterPaint, TargetBandColourFollowsTheIntegratedDistance)
{
    // Distances from the default -14 target: up to 0.5 dB gives the first colour, 2 and 2.5 dB the
    // second, and 3 dB or more the third, on either side.
    const struct
    {
        float integrated;
        juce::uint32 band;
    } cases[] { { -14.0f, 0xff00ff88 }, { -13.5f, 0xff00ff88 }, { -16.0f, 0xffffaa00 }, { -11.5f, 0xffffaa00 }, { -11.0f, 0xffff4400 }, { -17.0f, 0xffff4400 }, { -20.0f, 0xffff4400 }, { -5.0f, 0xffff4400 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.integrated);
        meter.setLoudnessMode (1);
        meter.readout[2] = c.integrated;
        const auto image = paint();
        // Row 90 is 3.6 px above the band centre at 93.57, so three fills of 0.06, 0.04 and 0.08
        // alpha stack on the background.
        const juce::Colour band (c.band);

        // Row 90 lies inside the +-1 dB, 16 px and 8 px fills, above the 4 px one.
        EXPECT_COLOUR (pixel (image, 50, 90),
                       composite ({ Palette::background, band.withAlpha (0.06f), band.withAlpha (0.04f), band.withAlpha (0.08f) }));
    }
}

TEST_F (VuMeterPaint, TargetBandCentresOnTheTarget)
{
    meter.setLoudnessMode (1);

    // readout[2] equals the target, so the band has the same colour for each target.
    for (float target : { -14.0f, -23.0f, -9.0f })
    {
        SCOPED_TRACE (target);
        meter.targetLufs = target;
        meter.readout[2] = target;
        const auto image = paint();
        // Truncated to a pixel row; the brightest pixel within 12 rows either side must be on that
        // row.
        const auto centre = (int) VuMeter::computeLayout (123, 338, 1).positionOf (target);

        int brightest = 0;
        for (int y = centre - 12; y <= centre + 12; ++y)
            if (pixel (image, 50, y).getPerceivedBrightness() > pixel (image, 50, brightest).getPerceivedBrightness())
                brightest = y;

        EXPECT_EQ (brightest, centre);
    }
}

TEST_F (VuMeterPaint, TargetBandOnlyInsideTheScale)
{
    // The band is drawn for targets above -40 and up to 0. A target at -40 or below, or above 0,
    // leaves the probed row as background.
    const struct
    {
        float target;
        int y;
        bool drawn;
    } cases[] { { -40.0f, 259, false }, { -39.9f, 259, true }, { -45.0f, 259, false }, { 0.0f, 5, true }, { 0.5f, 5, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        meter.setLoudnessMode (1);
        meter.targetLufs = c.target;
        const auto image = paint();
        EXPECT_EQ (pixel (image, 50, c.y) != Palette::background, c.drawn) << hex (pixel (image, 50, c.y));
    }
}

TEST_F (VuMeterPaint, IntegratedBoxTurnsRedMoreThanOneDecibelOverTheTarget)
{
    const struct
    {
        // Red only when integrated is more than 1 dB over the target: 1.1 dB over is red, exactly
        // 1 dB is not, and a +5 target leaves -20 far below.
        float integrated, target;
        juce::Colour box;
    } cases[] { { -10.0f, -14.0f, juce::Colour (0xffff2020) }, { -12.9f, -14.0f, juce::Colour (0xffff2020) }, { -13.0f, -14.0f, Palette::accent }, { -30.0f, -14.0f, Palette::accent }, { -20.0f, -23.0f, juce::Colour (0xffff2020) }, { -20.0f, 5.0f, Palette::accent } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.integrated << " against " << c.target);
        meter.setLoudnessMode (1);
        meter.readout[2] = c.integrated;
        meter.targetLufs = c.target;
        const auto image = paint();
        // (77, 268) is in the INT column (from 75.03), just under textTop 266.
        EXPECT_COLOUR (pixel (image, 77, 268), composite ({ Palette::panel, c.box.withAlpha (0.12f) }));
        EXPECT_COLOUR (pixel (image, 16, 268), Palette::panel); // no box under MOM
    }
}

// The value texts turn red above their threshold; the brightest pixel of the value cell tells
// red text from accent text whatever the typeface.
TEST_F (VuMeterPaint, ValueTextsTurnRedAboveTheirThresholds)
{
    // Peak values turn red strictly above -3 dB; momentary values turn red strictly above the
    // target plus 1 dB.
    const struct
    {
        const char* name;
        int mode;
        float value;
        bool red;
    } cases[] {
        { "peak at -2.9 dB", 0, -2.9f, true },
        { "peak at exactly -3 dB", 0, -3.0f, false },
        { "peak at -20 dB", 0, -20.0f, false },
        { "momentary 1.1 dB over the target", 1, -12.9f, true },
        { "momentary exactly 1 dB over the target", 1, -13.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setLoudnessMode (c.mode);
        meter.targetLufs = -14.0f;
        // Both fields are set, and the mode decides which one the probed cell shows.
        meter.peakSlow[1] = c.value;
        meter.readout[0] = c.value;
        const auto image = paint();
        // The right peak's value cell in mode 0, or the momentary value cell in mode 1.
        const auto cell = c.mode == 0 ? juce::Rectangle<int> (60, 304, 19, 29) : juce::Rectangle<int> (15, 288, 26, 39);

        juce::Colour brightest = Palette::panel;
        for (int y = cell.getY(); y < cell.getBottom(); ++y)
            for (int x = cell.getX(); x < cell.getRight(); ++x)
                if (pixel (image, x, y).getPerceivedBrightness() > brightest.getPerceivedBrightness())
                    brightest = pixel (image, x, y);

        // The brightest pixel must stand clearly above the panel, so it belongs to the text.
        EXPECT_GT (brightest.getPerceivedBrightness(), Palette::panel.getPerceivedBrightness() + 0.2f);
        EXPECT_EQ (brightest.getRed() > brightest.getGreen(), c.red) << hex (brightest);
    }
}

TEST_F (VuMeterPaint, LoudnessColumnsShowBarsAndHolds)
{
    meter.setLoudnessMode (1);
    // -60 is outside the -40..0 loudness scale, so the band is not drawn.
    meter.targetLufs = -60.0f; // no band in the way
    meter.momentary = 0.0f;
    meter.loudnessHold[2] = -18.0f;
    meter.integrated = -35.0f;
    const auto image = paint();

    EXPECT_COLOUR (pixel (image, 20, 2), juce::Colour (0xffff1500)); // MOM cap at the top
    EXPECT_COLOUR (pixel (image, 50, 110), Palette::background); // silent ST
    // -18 is 22 / 40 = 0.55 of the scale, in the 0.5..0.72 zone, at 2 + 18 x 6.541 = 119.7.
    EXPECT_COLOUR (pixel (image, 85, 119), juce::Colour (0xffffd200)); // INT hold at -18, above half way
}

//==============================================================================
TEST (VuMeterText, FormatDb)
{
    // Levels of -99 and below read -inf, cut to -i below 18 px. Other values round to whole
    // decibels when narrow (2.5 to 3, -12.5 to -13) and keep one decimal when wide enough (6.0 at
    // 22 px, -14.0 at 28.5 px).
    const struct
    {
        float db, width;
        const char* text;
    } cases[] {
        { -99.0f, 20.0f, "-inf" },
        { -99.0f, 17.9f, "-i" },
        { -120.0f, 30.0f, "-inf" },
        { -99.0f, 18.0f, "-inf" },
        { -98.6f, 20.0f, "-99" },
        { -12.34f, 30.0f, "-12.3" },
        { -12.5f, 20.0f, "-13" },
        { 2.5f, 20.0f, "3" },
        { -0.4f, 21.9f, "0" },
        { 6.0f, 22.0f, "6.0" },
        { 0.0f, 22.0f, "0.0" },
        { 3.04f, 40.0f, "3.0" },
        { -14.0f, 28.5f, "-14.0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VuMeter::formatDb (c.db, c.width), juce::String (c.text)) << c.db << " in " << c.width << " px";
}

TEST (VuMeterText, LevelZoneColours)
{
    // Zone edges sit at 0.25, 0.5, 0.72 and 0.88 of the scale; each edge value belongs to the zone
    // above it.
    const struct
    {
        float fraction;
        juce::uint32 colour;
    } cases[] { { 0.0f, 0xff00ffb2 }, { 0.2499f, 0xff00ffb2 }, { 0.25f, 0xff00ff55 }, { 0.4999f, 0xff00ff55 }, { 0.5f, 0xffffd200 }, { 0.7199f, 0xffffd200 }, { 0.72f, 0xffff6600 }, { 0.8799f, 0xffff6600 }, { 0.88f, 0xffff1500 }, { 1.0f, 0xffff1500 } };

    for (const auto& c : cases)
        EXPECT_COLOUR (VuMeter::levelZoneColour (c.fraction), juce::Colour (c.colour)) << c.fraction;
}
} // namespace
