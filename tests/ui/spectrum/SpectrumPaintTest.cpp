/*
 * Checks the spectrum display's painting pixel by pixel. Each test sets the view's public level,
 * peak, mode or hover fields directly, renders it through uitest::render at 700 x 306, and
 * compares sampled pixels with palette colours or with colours composited the way the view should
 * paint them. Band columns come from the view's own bands array, while vertical placement is
 * pinned to fixed rows through rowOf. The last test checks SpectrumGeometry's static text helpers
 * without painting.
 */
#include "UiFixture.h"
#include "ui/shared/Palette.h"
#include "ui/shared/TextStyle.h"
#include "ui/spectrum/SpectrumDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// 700 x 306 gives a 250-pixel plot: with the 50 dB range one dB is five rows, y = 22 - 5 dB.
struct SpectrumPaint : ::testing::Test
{
    NalvoAudioProcessor processor;
    // Declared after processor, so the processor already exists when the view is built from it.
    SpectrumDisplay view { processor };

    // Every test starts from this size, which matches the render size, so the plot spans rows 22
    // to 272.
    SpectrumPaint() { view.setSize (700, 306); }

    juce::Image render() { return uitest::render (view, 700, 306); }
    // Truncates the bar's midpoint to a pixel column; a bar at x 100 that is 12 wide gives column
    // 106.
    int centreX (int band) const { return (int) (view.bands[band].barX + view.bands[band].barWidth * 0.5f); }
    // Maps a level to its plot row: -22 dB gives 22 + 110 = 132, -50 dB gives 272 (the plot's
    // bottom), and +6 dB gives -8, above the plot.
    static int rowOf (float db) { return (int) (22.0f - 5.0f * db); }
};

// Formats the sampled pixel as hex text so that failures print readable colours.
std::string hexAt (const juce::Image& image, int x, int y)
{
    return uitest::hex (uitest::pixel (image, x, y));
}

// Composites top over bottom, to predict what a translucent layer leaves on the background.
juce::Colour over (juce::Colour top, juce::Colour bottom)
{
    return bottom.overlaidWith (top);
}

//==============================================================================
TEST_F (SpectrumPaint, BarRowsShowTheGradientTiedToThePlot)
{
    view.mainDisplay[3] = 6.0f; // full height
    view.mainDisplay[9] = -22.0f; // top at row 132
    const auto image = render();

    // Rows run from just under band 9's top down to near the plot bottom, and each must match the
    // gradient image at the same plot-relative row.
    for (const auto row : { 135, 160, 190, 230, 260 })
    {
        // mainBarImage starts at the plot's top, so row 135 reads the image's row 113.
        const auto expected = over (uitest::pixel (view.mainBarImage, 0, row - 22), Palette::background);
        EXPECT_TRUE (uitest::closeTo (uitest::pixel (image, centreX (9), row), expected, 3))
            << "row " << row << ": " << hexAt (image, centreX (9), row) << " vs " << uitest::hex (expected);
        // Band 3 reaches the top and band 9 stops at row 132, so identical pixels show that the
        // colour depends on the row alone, not on bar height.
        EXPECT_EQ (hexAt (image, centreX (9), row), hexAt (image, centreX (3), row)) << "row " << row;
    }

    // Row 125 is seven rows above band 9's top at 132.
    EXPECT_EQ (hexAt (image, centreX (9), 125), uitest::hex (Palette::background)) << "above the bar";
    // Band 4 keeps its default level, which leaves no bar.
    EXPECT_EQ (hexAt (image, centreX (4), 200), uitest::hex (Palette::background)) << "a silent band has no bar";
}

TEST_F (SpectrumPaint, TicksMarkEveryFiveDbBelowTheBarTop)
{
    view.mainDisplay[9] = -22.0f;
    const auto image = render();
    const auto x = centreX (9);

    // A 10-dB tick is yellow over the bar, the rows beside it are not.
    for (const auto db : { -30, -40 })
    {
        // -30 dB maps to row 172, so its tick lies on row 171, while row 168 must keep the bar's
        // own low-red colour.
        EXPECT_GT (uitest::pixel (image, x, rowOf ((float) db) - 1).getRed(), 150) << db;
        EXPECT_LT (uitest::pixel (image, x, rowOf ((float) db) - 4).getRed(), 90) << db;
    }

    // 5-dB ticks are faint, bluish 0x44aaffdd lines over the bar.
    const auto row25 = rowOf (-25.0f);
    // Row 147 holds the -25 dB tick. Row 150, three rows lower, is plain bar, and the tick must
    // raise both blue and red by more than 10.
    EXPECT_GT (uitest::pixel (image, x, row25).getBlue(), uitest::pixel (image, x, row25 + 3).getBlue() + 10);
    EXPECT_GT (uitest::pixel (image, x, row25).getRed(), uitest::pixel (image, x, row25 + 3).getRed() + 10);
    // -20 dB maps to row 122, ten rows above the bar's top at 132, so a tick there would land on
    // background.
    EXPECT_EQ (hexAt (image, x, rowOf (-20.0f) - 1), uitest::hex (Palette::background)) << "no tick above the bar";
}

// One row of the zone table: a level and the exact opaque colours expected for a bar cap and for a
// held peak mark at that level.
struct ZoneCase
{
    float db;
    juce::uint32 cap, peak;
};

TEST_F (SpectrumPaint, CapsAndPeakMarksTakeTheirZoneColours)
{
    // Levels sit on either side of each colour change. Cap and peak zones do not share every
    // boundary: at -13 dB the cap still has the -7 dB colour while the peak already has the -15 dB
    // one, and at -25 dB only the peak has moved on.
    const ZoneCase cases[] = {
        { -1.0f, 0xffff1500, 0xffff1500 },
        { -3.0f, 0xffff1500, 0xffff1500 },
        { -4.0f, 0xffff6600, 0xffff6600 },
        { -6.0f, 0xffff6600, 0xffff6600 },
        { -7.0f, 0xffffd200, 0xffffd200 },
        { -13.0f, 0xffffd200, 0xff00ff55 },
        { -14.0f, 0xffffd200, 0xff00ff55 },
        { -15.0f, 0xff00ff55, 0xff00ff55 },
        { -25.0f, 0xff00ff55, 0xff00ffb2 },
        { -26.0f, 0xff00ff55, 0xff00ffb2 },
        { -27.0f, 0xff00ffb2, 0xff00ffb2 },
    };

    for (const auto& c : cases)
    {
        // reset clears the previous case's levels and peaks, so each case paints only bands 5 and
        // 12.
        view.reset();
        view.mainDisplay[5] = c.db; // its own peak stays at -120, below the range
        view.mainPeak[12] = c.db; // a silent band with a held peak
        const auto image = render();
        const auto row = rowOf (c.db);

        // The cap sits on the level's own row; the peak mark sits one row above it.
        EXPECT_EQ (hexAt (image, centreX (5), row), uitest::hex (juce::Colour (c.cap))) << c.db << " dB cap";
        EXPECT_EQ (hexAt (image, centreX (12), row - 1), uitest::hex (juce::Colour (c.peak))) << c.db << " dB peak";
        // The row below a peak mark carries a glow: the peak colour at alpha 0x47 over the
        // background, within 3 per channel.
        const auto glow = over (juce::Colour (c.peak).withAlpha ((juce::uint8) 0x47), Palette::background);
        EXPECT_TRUE (uitest::closeTo (uitest::pixel (image, centreX (12), row + 1), glow, 3))
            << c.db << " dB glow " << hexAt (image, centreX (12), row + 1);
    }
}

TEST_F (SpectrumPaint, PeakMarksHideWhenDisabledOrBelowTheRange)
{
    // Baseline with no peak set on band 12.
    const auto without = render();
    // The cases are: disabled with a level well inside the range; enabled at -50 dB, whose row 272
    // is the plot's bottom; and enabled at -60 dB, beyond it.
    const std::pair<bool, float> cases[] = { { false, -10.0f }, { true, -50.0f }, { true, -60.0f } };
    for (const auto& [enabled, db] : cases)
    {
        view.peakHoldEnabled = enabled;
        view.mainPeak[12] = db;
        const auto image = render();
        // Every row from just below the 0 dB frame row down to 271 must match the baseline, so any
        // drawn mark fails.
        for (int row = 23; row < 272; ++row)
            ASSERT_EQ (hexAt (image, centreX (12), row), hexAt (without, centreX (12), row)) << db << " row " << row;
    }
}

TEST_F (SpectrumPaint, SideBarsAndSidePeaksOnlyInMidSide)
{
    view.sideDisplay[6] = -11.0f;
    view.sidePeak[6] = -4.0f;

    // Only mode 3 draws side data, so modes 0 to 2 must leave the side cap and side peak rows as
    // background.
    for (const auto mode : { 0, 1, 2, 3 })
    {
        view.analysisMode = mode;
        const auto image = render();
        const auto midSide = mode == 3;
        EXPECT_EQ (hexAt (image, centreX (6), rowOf (-11.0f)), uitest::hex (midSide ? Palette::side : Palette::background))
            << "side cap, mode " << mode;
        // The side peak sits one row above its level's row, like main peaks, but in its own
        // colour.
        EXPECT_EQ (hexAt (image, centreX (6), rowOf (-4.0f) - 1),
                   uitest::hex (midSide ? juce::Colour (0xffffb56a) : Palette::background))
            << "side peak, mode " << mode;
    }
}

TEST_F (SpectrumPaint, EveryBandHasAClipBoxLitOnlyWhileClipping)
{
    view.clipping[4] = true;
    const auto image = render();

    // All 31 bands get a box through row 10, lit for the clipping band and dim for the rest.
    for (int band = 0; band < 31; ++band)
    {
        const auto expected = band == 4 ? juce::Colour (0xffff1010) : juce::Colour (0xff0a1a1a);
        EXPECT_EQ (hexAt (image, centreX (band), 10), uitest::hex (expected)) << band;
    }
    // Rows 3 and 17 lie outside the box, so the box fits between them.
    EXPECT_EQ (hexAt (image, centreX (4), 3), uitest::hex (Palette::background)) << "above the box";
    EXPECT_EQ (hexAt (image, centreX (4), 17), uitest::hex (Palette::background)) << "below the box";
}

TEST_F (SpectrumPaint, SoloDimsEveryOtherBandAndFramesTheSoloedOne)
{
    // Full-height bars make every band's column show bar colour at row 200.
    for (int band = 0; band < 31; ++band)
        view.mainDisplay[band] = 6.0f;

    const auto plain = render();
    view.soloBand = 8;
    const auto soloed = render();

    const auto row = 200;
    // The soloed band paints exactly as it does without solo.
    EXPECT_EQ (hexAt (soloed, centreX (8), row), hexAt (plain, centreX (8), row));
    for (const auto band : { 0, 7, 9, 30 })
    {
        // Each other band must look like its unsoloed pixel under black at alpha 0xbb, within 2
        // per channel.
        const auto expected = over (juce::Colour (0xbb000000), uitest::pixel (plain, centreX (band), row));
        EXPECT_TRUE (uitest::closeTo (uitest::pixel (soloed, centreX (band), row), expected, 2)) << band;
    }

    // The frame: 1.5 px in the accent colour just outside the soloed bar's left edge.
    const auto frameX = (int) std::ceil (view.bands[8].barX - 1.0f);
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (soloed, frameX, 150), Palette::accent, 16)) << hexAt (soloed, frameX, 150);
    EXPECT_FALSE (uitest::closeTo (uitest::pixel (plain, frameX, 150), Palette::accent, 16));

    // -1, 31 and 40 lie outside the 31 bands, so band 0 must stay undimmed.
    for (const auto outOfRange : { -1, 31, 40 })
    {
        view.soloBand = outOfRange;
        EXPECT_EQ (hexAt (render(), centreX (0), row), hexAt (plain, centreX (0), row)) << outOfRange;
    }
}

TEST_F (SpectrumPaint, ZeroDbLineAndPlotFrame)
{
    const auto image = render();
    // 300 Hz picks a column well inside the plot, away from its side edges.
    const auto x = (int) view.frequencyToX (300.0f);
    // Row 22 is both the 0 dB row and the plot's top edge, and the frame colour wins there.
    EXPECT_EQ (hexAt (image, x, 22), uitest::hex (Palette::outline)) << "frame over the 0 dB line";
    EXPECT_EQ (hexAt (image, 695, 150), uitest::hex (Palette::outline)) << "right edge";
    EXPECT_EQ (hexAt (image, x, 271), uitest::hex (Palette::outline));
}

TEST_F (SpectrumPaint, NothingAtAllBelowTenPixels)
{
    // Band 0 gets a level and a clip so that anything painted would show.
    view.mainDisplay[0] = 0.0f;
    view.clipping[0] = true;
    // Each size is under 10 pixels in at least one dimension.
    for (const auto& [w, h] : { std::pair { 9, 300 }, std::pair { 300, 9 }, std::pair { 5, 5 } })
    {
        const auto image = uitest::render (view, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << w << "x" << h << " at " << x << "," << y;
    }
}

//==============================================================================
TEST_F (SpectrumPaint, HoverLineAndReadoutBoxBesideThePointer)
{
    view.hoveredBand = 10;
    view.mouseX = 200.0f;
    const auto image = render();

    // A 1-pixel line centred on x = 200 covers half of columns 199 and 200.
    const auto halfLine = over (Palette::accent.withAlpha ((juce::uint8) 0x17), Palette::background);
    for (const auto x : { 199, 200 })
        EXPECT_TRUE (uitest::closeTo (uitest::pixel (image, x, 250), halfLine, 2)) << hexAt (image, x, 250);

    // A width above the 14 px padding shows that text was measured.
    ASSERT_GT (view.readoutWidth, 14.0f);
    // Box height: 250 x 0.07 = 17.5 is clamped to 12, plus 8, giving 20. The check row 28 + 10 =
    // 38 therefore runs through the box's middle.
    const auto boxH = juce::jlimit (9.0f, 12.0f, 250.0f * 0.07f) + 8.0f;
    // The box starts 10 px right of the pointer, at x 210, and is readoutWidth wide.
    const auto boxRight = 210 + (int) view.readoutWidth;
    EXPECT_EQ (hexAt (image, boxRight - 4, 28 + (int) boxH / 2), uitest::hex (Palette::panel)) << "right end, clear of text";
    EXPECT_EQ (hexAt (image, boxRight + 3, 28 + (int) boxH / 2), uitest::hex (Palette::background));
    // Column 205 lies in the gap between the pointer and the box.
    EXPECT_EQ (hexAt (image, 205, 28 + (int) boxH / 2), uitest::hex (Palette::background)) << "gap before the box";
}

TEST_F (SpectrumPaint, ReadoutBoxFlipsLeftNearTheRightEdge)
{
    view.hoveredBand = 30;
    view.mouseX = 680.0f;
    const auto image = render();

    const auto boxH = juce::jlimit (9.0f, 12.0f, 250.0f * 0.07f) + 8.0f;
    const auto y = 28 + (int) boxH / 2;
    // At x 680 a box to the right would run past the 700 px edge, so it is drawn left of the
    // pointer. Column 666 falls inside it, 675 falls in the gap, and 690 stays clear.
    EXPECT_EQ (hexAt (image, 680 - 14, y), uitest::hex (Palette::panel));
    EXPECT_EQ (hexAt (image, 680 - 5, y), uitest::hex (Palette::background));
    EXPECT_EQ (hexAt (image, 690, y), uitest::hex (Palette::background));
}

TEST_F (SpectrumPaint, ReadoutFollowsTheLevelAndMeasuresWhatItDraws)
{
    view.hoveredBand = 18; // "1k25"
    view.mouseX = 300.0f;
    view.mainDisplay[18] = -20.0f;
    render();
    // The band's frequency text is followed by the main level at one decimal.
    EXPECT_EQ (view.readoutText, "1.25 kHz  |  -20.0 dB");
    EXPECT_EQ (view.readoutBand, 18);

    // -100.25 prints as -100.2 at one decimal.
    view.mainDisplay[18] = -100.25f;
    render();
    EXPECT_EQ (view.readoutText, "1.25 kHz  |  -100.2 dB");
    const auto font = makeFont (12.0f);
    // readoutWidth is the measured text width in the 12 px font plus 14 px of padding.
    EXPECT_FLOAT_EQ (view.readoutWidth, textWidth (font, view.readoutText) + 14.0f);

    // In mode 3 the readout carries both the mid and side levels.
    view.analysisMode = 3;
    view.sideDisplay[18] = -3.0f;
    render();
    EXPECT_EQ (view.readoutText, "1.25 kHz  M:-100.2  S:-3.0 dB");
}

TEST_F (SpectrumPaint, HoverOnABandPastTheBandCountDrawsNothing)
{
    // Hover is set while there are 62 bands, then the count shrinks to 15, so band 50 no longer
    // exists.
    view.setNumBands (62);
    view.hoveredBand = 50;
    view.mouseX = 200.0f;
    view.setNumBands (15);
    EXPECT_EQ (view.hoveredBand, -1) << "dropped until the pointer moves";

    view.hoveredBand = 40; // however it got there, nothing past the band count is read
    const auto image = render();
    // Column 200 at row 250 is where the hover line would be.
    EXPECT_EQ (hexAt (image, 200, 250), uitest::hex (Palette::background));
}

//==============================================================================
TEST (SpectrumReadoutText, FrequenciesAndLevels)
{
    // Whole kHz values drop their decimals, other kHz values keep two, and values under 1 kHz show
    // whole Hz with the fraction dropped, so 31.5 gives 31 Hz.
    const std::pair<float, const char*> frequencies[] = { { 1000.0f, "1 kHz" }, { 1250.0f, "1.25 kHz" }, { 12500.0f, "12.50 kHz" }, { 22400.0f, "22.40 kHz" }, { 20000.0f, "20 kHz" }, { 315.0f, "315 Hz" }, { 31.5f, "31 Hz" }, { 22.4f, "22 Hz" } };
    for (const auto& [hz, text] : frequencies)
        EXPECT_EQ (SpectrumGeometry::frequencyText (hz), text) << hz;

    // The last argument picks the mid/side form; with false the side level does not appear.
    EXPECT_EQ (SpectrumGeometry::readoutTextFor (1000.0f, -120.0f, 0.0f, false), "1 kHz  |  -120.0 dB");
    EXPECT_EQ (SpectrumGeometry::readoutTextFor (31.5f, -12.34f, -6.0f, true), "31 Hz  M:-12.3  S:-6.0 dB");
}
} // namespace
