/*
 * Checks the controls bar's layout, painting, construction and refresh against fixed numbers. A
 * table of bounds places each control in one of eight columns at the smallest, default and largest
 * editor sizes. Further tests cover layout values straight from ControlsBar::computeLayout: font
 * heights, rows shifted up while the bar opens, and sizes too small to lay out. Others check the
 * panel's painted lines, the state a freshly built bar shows without running any action, how
 * refreshFromProcessor updates only the switches, and the release value text.
 */
#include "ControlsBarViews.h"
#include "UiFixture.h"

#include "ui/shared/Palette.h"

using namespace uitest;

namespace
{
//==============================================================================
struct BoundsRow
{
    int width, height;
    const char* control;
    juce::Rectangle<int> bounds;
};

// Columns are width / 8 wide. At 820 they are 102 px, with captions at i × 102 + 5 and 92 px wide.
// At 480 they are 60 px, with a 3 px inset and 54 px width. At 2400 they are 300 px, with a 16 px
// inset and 268 px width. Column 6 holds only RESET, set lower than the other controls.
const BoundsRow boundsRows[] = {
    // default editor, bar fully open
    { 820, 49, "PEAK", { 5, 6, 92, 12 } },
    { 820, 49, "RELEASE", { 107, 6, 92, 12 } },
    { 820, 49, "RANGE", { 209, 6, 92, 12 } },
    { 820, 49, "MID / SIDE", { 311, 6, 92, 12 } },
    { 820, 49, "BANDS", { 413, 6, 92, 12 } },
    { 820, 49, "VU / LOUD", { 515, 6, 92, 12 } },
    { 820, 49, "NORM TARGET", { 719, 6, 92, 12 } },
    { 820, 49, "ON", { 5, 18, 31, 25 } },
    { 820, 49, "hold", { 39, 18, 58, 25 } },
    { 820, 49, "fader", { 107, 18, 57, 25 } },
    { 820, 49, "value", { 167, 18, 32, 25 } },
    { 820, 49, "range", { 209, 18, 92, 25 } },
    { 820, 49, "MID", { 311, 18, 44, 25 } },
    { 820, 49, "SIDE", { 358, 18, 44, 25 } },
    { 820, 49, "15", { 413, 18, 29, 25 } },
    { 820, 49, "31", { 444, 18, 29, 25 } },
    { 820, 49, "62", { 475, 18, 29, 25 } },
    { 820, 49, "LOUD", { 515, 18, 92, 25 } },
    { 820, 49, "RESET", { 632, 12, 61, 25 } },
    { 820, 49, "target", { 719, 18, 92, 25 } },
    // smallest editor
    { 480, 44, "PEAK", { 3, 5, 54, 11 } },
    { 480, 44, "NORM TARGET", { 423, 5, 54, 11 } },
    { 480, 44, "ON", { 3, 16, 17, 22 } },
    { 480, 44, "hold", { 23, 16, 34, 22 } },
    { 480, 44, "fader", { 63, 16, 25, 22 } },
    { 480, 44, "value", { 91, 16, 26, 22 } },
    { 480, 44, "range", { 123, 16, 54, 22 } },
    { 480, 44, "MID", { 183, 16, 25, 22 } },
    { 480, 44, "SIDE", { 211, 16, 25, 22 } },
    { 480, 44, "15", { 243, 16, 16, 22 } },
    { 480, 44, "31", { 261, 16, 16, 22 } },
    { 480, 44, "62", { 279, 16, 16, 22 } },
    { 480, 44, "LOUD", { 303, 16, 54, 22 } },
    { 480, 44, "RESET", { 372, 11, 36, 22 } },
    { 480, 44, "target", { 423, 16, 54, 22 } },
    // largest editor
    { 2400, 62, "PEAK", { 16, 7, 268, 16 } },
    { 2400, 62, "ON", { 16, 23, 92, 32 } },
    { 2400, 62, "hold", { 111, 23, 173, 32 } },
    { 2400, 62, "fader", { 316, 23, 172, 32 } },
    { 2400, 62, "value", { 491, 23, 93, 32 } },
    { 2400, 62, "SIDE", { 1051, 23, 132, 32 } },
    { 2400, 62, "62", { 1396, 23, 88, 32 } },
    { 2400, 62, "RESET", { 1860, 15, 180, 32 } },
    { 2400, 62, "target", { 2116, 23, 268, 32 } },
};

class ControlsBarBounds : public ::testing::TestWithParam<BoundsRow>
{
};

TEST_P (ControlsBarBounds, ControlSitsInItsColumn)
{
    const auto row = GetParam();
    Views v;
    v.bar->setSize (row.width, row.height);

    auto* c = control (*v.bar, row.control);
    ASSERT_NE (c, nullptr) << row.control;
    EXPECT_EQ (c->getBounds(), row.bounds) << row.control << " at " << row.width << " x " << row.height;
}

INSTANTIATE_TEST_SUITE_P (EditorSizes, ControlsBarBounds, ::testing::ValuesIn (boundsRows), [] (const ::testing::TestParamInfo<BoundsRow>& p)
                          {
                              // retainCharacters drops the spaces and slash, so "MID / SIDE"
                              // yields "820x49_MIDSIDE", since gtest parameter names may hold only
                              // letters, digits and underscores.
                              auto name = juce::String (p.param.width) + "x" + juce::String (p.param.height) + "_"
                                          + juce::String (p.param.control).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
                              return name.toStdString(); });

TEST (ControlsBarLayout, FontHeightsFollowTheRowsWithinTheirLimits)
{
    struct Row
    {
        int width, height;
        float caption, value;
    };
    // The rows fit 0.78 × caption row height (12 gives 9.36, 11 gives 8.58) and 0.52 × control row
    // height (25 gives 13, 22 gives 11.44). At 2400 × 62 the results 12.48 and 16.64 are held to
    // 12 and 13, and at 10 px high both end at 7.
    const Row rows[] = { { 820, 49, 9.36f, 13.0f }, { 480, 44, 8.58f, 11.44f }, { 2400, 62, 12.0f, 13.0f }, { 820, 10, 7.0f, 7.0f } };

    for (const auto& row : rows)
    {
        const auto l = ControlsBar::computeLayout (row.width, row.height);
        EXPECT_FLOAT_EQ (l.captionFontHeight, row.caption) << row.width << " x " << row.height;
        EXPECT_FLOAT_EQ (l.valueFontHeight, row.value) << row.width << " x " << row.height;

        Views v;
        v.bar->setSize (row.width, row.height);
        // The live labels must carry the same heights as the computed layout after a resize.
        EXPECT_NEAR (uitest::findLabel (*v.bar, "BANDS")->getFont().getHeight(), row.caption, 1.0e-4f);
        EXPECT_NEAR (valueLabel (v).getFont().getHeight(), row.value, 1.0e-4f);
    }
}

TEST (ControlsBarLayout, RowsOfAnOpeningBarStartAboveItsTopEdge)
{
    struct Row
    {
        int height, top;
    };
    // At 19 px and below the caption row starts at or above the bar's top edge, so the rows are
    // clipped from the top while the bar opens; the peak row always follows the caption row
    // directly.
    const Row rows[] = { { 10, -5 }, { 11, -4 }, { 18, -1 }, { 19, 0 }, { 49, 6 } };

    for (const auto& row : rows)
    {
        const auto l = ControlsBar::computeLayout (820, row.height);
        ASSERT_TRUE (l.valid);
        EXPECT_EQ (l.captions[0].getY(), row.top) << "height " << row.height;
        EXPECT_EQ (l.peak.getY(), row.top + l.captions[0].getHeight()) << "height " << row.height;
    }
}

TEST (ControlsBarLayout, TooSmallABarMovesNothing)
{
    const juce::Point<int> sizes[] = { { 79, 49 }, { 820, 9 }, { 820, 0 } };

    for (const auto size : sizes)
    {
        Views v;
        v.bar->setSize (820, 49);
        // The first setSize gives a valid layout; the too-small second one must leave those bounds
        // in place.
        v.bar->setSize (size.x, size.y);
        EXPECT_FALSE (ControlsBar::computeLayout (size.x, size.y).valid);
        EXPECT_EQ (control (*v.bar, "62")->getBounds(), juce::Rectangle<int> (475, 18, 29, 25)) << size.toString();
        EXPECT_EQ (control (*v.bar, "BANDS")->getBounds(), juce::Rectangle<int> (413, 6, 92, 12)) << size.toString();
    }
}

TEST (ControlsBarLayout, HoldBoxKeepsItsBoundsWhenItNoLongerFits)
{
    Views v;
    v.bar->setSize (820, 49);
    v.bar->setSize (200, 49); // column 25, inner width 21: the box would be 2 px wide

    EXPECT_FALSE (ControlsBar::computeLayout (200, 49).holdTimeFits);
    EXPECT_EQ (control (*v.bar, "hold")->getBounds(), juce::Rectangle<int> (39, 18, 58, 25));
    // ON still moves into the narrower column, while only the hold box keeps its earlier bounds.
    EXPECT_EQ (control (*v.bar, "ON")->getBounds(), juce::Rectangle<int> (2, 18, 16, 25));
}

TEST (ControlsBarPaint, PanelTopLineAndSeparatorsAtEighthsOfTheWidth)
{
    Views v;
    const auto image = uitest::render (*v.bar, 820, 49);

    // Row 0 carries the outline-coloured top line, and row 2 is already panel colour.
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (image, 300, 0), Palette::outline)) << uitest::hex (uitest::pixel (image, 300, 0));
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (image, 300, 2), Palette::panel));

    // Separators lie at i * w / 8, which drifts from the columns at i * (w / 8).
    for (const int x : { 102, 205, 307, 410, 717 })
        EXPECT_FALSE (uitest::closeTo (uitest::pixel (image, x, 8), Palette::panel, 4)) << "separator at " << x;
    // 820 × i / 8 gives 102.5, 205, 307.5, 410 and 717.5, where the separators show. Column 7
    // starts at 7 × 102 = 714, and 104 lies between columns, so neither has a line.
    for (const int x : { 104, 714 })
        EXPECT_TRUE (uitest::closeTo (uitest::pixel (image, x, 8), Palette::panel)) << "no separator at " << x;

    // The separators stop 3 px short of both edges.
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (image, 717, 47), Palette::panel));
}

//==============================================================================
TEST (ControlsBarConstruction, StartsFromTheViewsDefaultsWithoutRunningAnAction)
{
    Views v;
    // The bar is destroyed before the models change, so the new bar is built from the changed
    // state.
    v.bar.reset();
    v.spectrum.setReleaseTime (3.0f);
    v.processor.setNumBands (62);
    v.processor.setAnalysisMode (3);
    v.bar = std::make_unique<ControlsBar> (v.spectrum, v.processor, v.meter, v.title);

    // Building the bar runs no action, so the title never pulses.
    EXPECT_EQ (v.title.getGlow(), 0.0f);
    EXPECT_EQ (v.processor.numBands.load(), 62);
    EXPECT_EQ (v.processor.analysisMode.load(), 3);

    // The fader's 0.8 overrides the spectrum's 3.0, while the processor keeps its own band count
    // and mode.
    EXPECT_FLOAT_EQ (v.spectrum.releaseTime, 0.8f);
    // 1 − exp(−(1/60) / 0.8) ≈ 0.020618; the slow coefficient uses three times the release, 1 −
    // exp(−(1/60) / 2.4) ≈ 0.006920.
    EXPECT_NEAR (v.spectrum.releaseCoef, 0.0206178f, 1.0e-6f);
    EXPECT_FLOAT_EQ (v.meter.releaseTime, 0.8f);
    EXPECT_NEAR (v.meter.releaseCoef, 0.020617843f, 1.0e-7f);
    EXPECT_NEAR (v.meter.slowCoef, 0.0069203973f, 1.0e-7f);
    EXPECT_EQ (valueLabel (v).getText(), "0.80 s");
    EXPECT_DOUBLE_EQ (uitest::findChild<ConsoleFader> (*v.bar)->value, 0.8);

    // The switches show the defaults, ON and 31, even though the processor holds 62 bands and mode
    // 3.
    EXPECT_TRUE (button (v, "ON").getToggleState());
    EXPECT_TRUE (button (v, "31").getToggleState());
    for (auto* off : { "15", "62", "MID", "SIDE", "LOUD" })
        EXPECT_FALSE (button (v, off).getToggleState()) << off;

    EXPECT_EQ (box (v, "hold").getSelectedId(), 3);
    EXPECT_EQ (box (v, "range").getSelectedId(), 3);
    EXPECT_EQ (box (v, "target").getSelectedId(), 1);
}

TEST (ControlsBarConstruction, BoxesOfferTheirTables)
{
    Views v;
    auto* hold = &box (v, "hold");
    auto* range = &box (v, "range");
    auto* target = &box (v, "target");

    // Item ids are index + 1: "inf" is index 6 with id 7, and "Film" is index 15 with id 16.
    ASSERT_EQ (hold->getNumItems(), 7);
    EXPECT_EQ (hold->getItemText (6), "inf");
    EXPECT_EQ (hold->getItemId (6), 7);
    ASSERT_EQ (range->getNumItems(), 5);
    EXPECT_EQ (range->getItemText (4), "-70 dB");
    ASSERT_EQ (target->getNumItems(), 16);
    EXPECT_EQ (target->getItemText (11), "CD (loud)");
    EXPECT_EQ (target->getItemText (15), "Film");
    EXPECT_EQ (target->getItemId (15), 16);
}

TEST (ControlsBarRefresh, SwitchesShowTheProcessorWithoutAnAction)
{
    struct Row
    {
        int bands, mode;
        bool b15, b31, b62, mid, side;
    };
    // Mode 7 lies outside 0..3 and lights neither MID nor SIDE.
    const Row rows[] = {
        { 62, 3, false, false, true, true, true },
        { 15, 0, true, false, false, false, false },
        { 31, 1, false, true, false, true, false },
        { 31, 2, false, true, false, false, true },
        { 62, 7, false, false, true, false, false },
    };

    for (const auto& row : rows)
    {
        Views v;
        v.bar->setSize (820, 49);
        // MID is turned on first, so the rows that expect it off show refreshFromProcessor
        // clearing it.
        button (v, "MID").setToggleState (true, juce::dontSendNotification);
        v.processor.setNumBands (row.bands);
        v.processor.setAnalysisMode (row.mode);
        v.spectrum.mainPeak[0] = -6.0f;

        v.bar->refreshFromProcessor();

        const auto where = juce::String (row.bands) + " bands, mode " + juce::String (row.mode);
        EXPECT_EQ (button (v, "15").getToggleState(), row.b15) << where;
        EXPECT_EQ (button (v, "31").getToggleState(), row.b31) << where;
        EXPECT_EQ (button (v, "62").getToggleState(), row.b62) << where;
        EXPECT_EQ (button (v, "MID").getToggleState(), row.mid) << where;
        EXPECT_EQ (button (v, "SIDE").getToggleState(), row.side) << where;
        // Refreshing sets only the switches: no pulse, the spectrum keeps 31 bands, and its held
        // peak stays.
        EXPECT_EQ (v.title.getGlow(), 0.0f) << where;
        EXPECT_EQ (v.spectrum.numBands, 31) << where;
        EXPECT_EQ (v.spectrum.mainPeak[0], -6.0f) << where;
    }
}

//==============================================================================
TEST (ControlsBarRelease, ValueTextHasTwoDecimalsBelowOneSecond)
{
    struct Row
    {
        float seconds;
        const char* text;
    };
    // Below one second the text has two decimals, otherwise one. 0.999 is below one and so reads
    // "1.00 s", and 2.35f, stored slightly below 2.35, reads "2.3 s".
    const Row rows[] = { { 0.1f, "0.10 s" }, { 0.8f, "0.80 s" }, { 0.95f, "0.95 s" }, { 1.0f, "1.0 s" }, { 5.0f, "5.0 s" }, { 2.35f, "2.3 s" }, { 0.999f, "1.00 s" } };

    for (const auto& row : rows)
        EXPECT_EQ (ControlsBar::releaseText (row.seconds), row.text) << row.seconds;
}
} // namespace
