/*
 * Tests the SpectrumGeometry functions directly: plot area, label height, the frequency and level
 * axes, bar layout, hit testing and label rows. It then checks the same maths as a SpectrumDisplay
 * applies it on resize, on band-count changes and when rendering its background. The geometry
 * cases use hand-built BandGeometry arrays with worked coordinates, while the background tests
 * read pixels from the view's cached images and bar fills. Each view is built on a
 * NalvoAudioProcessor that has no audio running and is sized with setSize.
 */
#include "UiFixture.h"
#include "ui/NalvoEditor.h"
#include "ui/shared/Palette.h"
#include "ui/shared/TextStyle.h"
#include "ui/spectrum/SpectrumDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace SpectrumGeometry;

TEST (SpectrumGeometry, PlotOfASevenHundredByThreeHundredView)
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view (processor);
    view.setSize (700, 300);

    // The plot's left edge is 0.058 of the width, which is 40.6 for 700. The plot width is what
    // remains after that edge and a 4 px right margin, and the height is the view's 300 minus 56.
    EXPECT_NEAR (view.plotLeft, 40.6f, 1.0e-4f);
    EXPECT_NEAR (view.plotWidth, 655.4f, 1.0e-3f);
    EXPECT_FLOAT_EQ (view.plotHeight, 244.0f);
    // Equals labelFontHeightFor (655.4, 31), the first case of the label-height test below.
    EXPECT_NEAR (view.labelFontHeight, 655.4f / 70.0f, 1.0e-4f);
    EXPECT_EQ (view.backgroundImage.getHeight(), 300);
    EXPECT_GE (view.backgroundImage.getWidth(), 699);
    // The bar gradient image is one pixel wide and as tall as the plot.
    EXPECT_EQ (view.mainBarImage.getWidth(), 1);
    EXPECT_EQ (view.mainBarImage.getHeight(), 244);
    EXPECT_TRUE (view.backgroundValid);
    EXPECT_TRUE (view.hasBackgroundImage);
    EXPECT_EQ (view.readoutBand, -1);
}

TEST (SpectrumGeometry, PlotLeftIsClampedToThirtyAndFortyFour)
{
    // Between the clamps, left is 0.058 × width: 518 gives 30.044 and 758 gives 43.964. 517 and
    // 759 therefore already sit at 30 and 44.
    const std::pair<int, float> cases[] = { { 100, 30.0f }, { 517, 30.0f }, { 518, 30.044f }, { 758, 43.964f }, { 759, 44.0f }, { 2400, 44.0f } };
    for (const auto& [width, left] : cases)
    {
        const auto area = plotAreaFor (width, 300);
        EXPECT_NEAR (area.left, left, 1.0e-3f) << width;
        EXPECT_NEAR (area.width, (float) width - left - 4.0f, 1.0e-3f) << width;
        EXPECT_FLOAT_EQ (area.height, 244.0f);
    }
}

TEST (SpectrumGeometry, LabelHeightDependsOnBandCountWithinSevenToEleven)
{
    struct Case
    {
        float plotWidth;
        int bands;
        float height;
    };
    // 655.4 wide with 31 bands gives 655.4 / 70 = 9.36, which lies between the limits; the other
    // cases land on 7, 10 or 11.
    const Case cases[] = { { 655.4f, 31, 9.362857f }, { 1300.0f, 62, 10.0f }, { 300.0f, 62, 7.0f }, { 350.0f, 15, 10.0f }, { 600.0f, 15, 11.0f }, { 900.0f, 40, 11.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (labelFontHeightFor (c.plotWidth, c.bands), c.height, 1.0e-4f) << c.plotWidth << " " << c.bands;
}

TEST (SpectrumGeometry, FrequencyAxisIsLogarithmicAndUnclamped)
{
    // The axis spans three decades, from 20 Hz at x 40 to 20 kHz at x 640, so each decade is 200
    // px. 200 Hz lands at 240, the geometric mean 632.46 Hz at the midpoint 340, and 2 Hz, one
    // decade below, at -160.
    const std::pair<float, float> cases[] = { { 20.0f, 40.0f }, { 20000.0f, 640.0f }, { 632.4555f, 340.0f }, { 200.0f, 240.0f }, { 2.0f, -160.0f } };
    for (const auto& [hz, x] : cases)
        EXPECT_NEAR (frequencyToX (hz, 40.0f, 600.0f), x, 1.0e-2f) << hz;

    // 22.4 kHz lies past the right end of the axis; nothing clamps it.
    EXPECT_GT (frequencyToX (22400.0f, 40.0f, 600.0f), 640.0f);
}

TEST (SpectrumGeometry, LevelAxisIsClampedToThePlot)
{
    struct Case
    {
        float db, range, y;
    };
    // The plot here spans y 22 to 272, a height of 250. 0 dB maps to the top and -range to the
    // bottom, so -25 of 50 and -15 of 30 both fall halfway, at 147. Values above 0 dB or below
    // -range stay on the edge.
    const Case cases[] = { { 0.0f, 50.0f, 22.0f }, { 6.0f, 50.0f, 22.0f }, { -50.0f, 50.0f, 272.0f }, { -60.0f, 50.0f, 272.0f }, { -25.0f, 50.0f, 147.0f }, { -15.0f, 30.0f, 147.0f }, { -80.0f, 70.0f, 272.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (dbToY (c.db, c.range, 250.0f), c.y) << c.db << " of " << c.range;
}

//==============================================================================
struct BarCase
{
    int bands;
    int viewWidth;
};

struct SpectrumBars : ::testing::TestWithParam<BarCase>
{
};

TEST_P (SpectrumBars, FillThePlotWithOnePixelGaps)
{
    const auto [n, viewWidth] = GetParam();
    const auto area = plotAreaFor (viewWidth, 300);
    const auto plotRight = area.left + area.width;
    // Sized for the largest band count; only the first n entries are read.
    BandGeometry bands[maxBands];
    layoutBars (bands, NalvoAudioProcessor::getBandFrequencies (n), n, area.left, area.width);

    // The first bar starts 0.5 px right of the plot's left edge, and the last bar inside the axis
    // ends 0.5 px short of its right edge.
    EXPECT_FLOAT_EQ (bands[0].barX, area.left + 0.5f);
    const auto inside = n == 62 ? 61 : n; // the 22.4 kHz band lies beyond the axis
    EXPECT_NEAR (bands[inside - 1].barX + bands[inside - 1].barWidth, plotRight - 0.5f, 1.0e-3f);

    for (int i = 0; i + 1 < inside; ++i)
    {
        EXPECT_GE (bands[i].barWidth, 1.0f);
        // Bars only one pixel wide are exempt from the one-pixel gap check.
        if (bands[i].barWidth > 1.0f)
        {
            EXPECT_NEAR (bands[i + 1].barX - (bands[i].barX + bands[i].barWidth), 1.0f, 1.0e-3f) << "gap after " << i;
        }
    }

    if (n == 62)
    {
        EXPECT_FLOAT_EQ (bands[61].barWidth, 1.0f);
        // The extra 62nd band is a single pixel wide. It sits about 0.0082 of the plot width past
        // the right edge, within 0.0005 of that width.
        EXPECT_NEAR (bands[61].barX, plotRight + 0.0082f * area.width + 0.5f, 0.0005f * area.width);
    }
}

// Covers all three band counts at the default width, plus a wide view for 31 bands and a narrow
// one for 62.
INSTANTIATE_TEST_SUITE_P (Grids, SpectrumBars, ::testing::Values (BarCase { 15, 700 }, BarCase { 31, 700 }, BarCase { 62, 700 }, BarCase { 31, 2400 }, BarCase { 62, 480 }));

TEST (SpectrumGeometry, BandAtXOnEdgesAndInGaps)
{
    // The bars span 10-14, 15-19 and 22-26, centred at 12, 17 and 24.
    const BandGeometry bands[] = { { 10.0f, 4.0f }, { 15.0f, 4.0f }, { 22.0f, 4.0f } };
    // At 20.0 the centres are 3 and 4 px away, so band 1 wins. At 20.5 both are 3.5 px away and
    // the lower band wins. At 21.0, band 2 is nearer.
    const std::pair<float, int> cases[] = {
        { 10.0f, 0 },
        { 14.0f, 0 },
        { 15.0f, 1 },
        { 19.0f, 1 }, // both bar edges belong to the bar
        { 14.5f, 0 }, // gap, centres 12 and 17: lower wins the tie
        { 20.0f, 1 },
        { 20.5f, 1 },
        { 21.0f, 2 }, // gap, centres 17 and 24
        { -50.0f, 0 },
        { 500.0f, 2 }, // outside: nearest centre
    };
    for (const auto& [x, band] : cases)
        EXPECT_EQ (bandAtX (bands, 3, x), band) << x;

    // With no bands the answer is band 0.
    EXPECT_EQ (bandAtX (bands, 0, 12.0f), 0);
}

TEST (SpectrumGeometry, BandAtXNamesTheBarUnderEveryBarCentreOfARealLayout)
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view (processor);
    view.setSize (700, 300);
    for (const auto n : { 15, 31, 62 })
    {
        view.setNumBands (n);
        // Every bar's centre must map back to its own index, including the one-pixel bars that 62
        // bands produce.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ (view.bandAtX (view.bands[i].barX + view.bands[i].barWidth * 0.5f), i) << n << " bands";
    }
}

//==============================================================================
TEST (SpectrumGeometry, LabelRowsAlternateAndHideLabelsThatCrowdTheirRow)
{
    // Bars 1 px wide centred at 10, 20, ... 80; labels 14 px wide: each row's labels sit 20 px
    // apart, so a label starts 6 px after the last one of its row ends.
    BandGeometry bands[8];
    float widths[8];
    for (int i = 0; i < 8; ++i)
    {
        bands[i].barX = 9.5f + 10.0f * (float) i;
        bands[i].barWidth = 1.0f;
        widths[i] = 14.0f;
    }
    widths[2] = 22.0f; // starts 2 px after label 0's end: hidden; label 4 is then measured against label 0
    widths[5] = 28.0f; // starts 1 px after label 3's end: hidden

    // The font height is 10. With 200 as the next argument, the first row sits at 223, and the
    // last argument is the 100 px view width.
    layoutLabels (bands, widths, 8, 10.0f, 200.0f, 100.0f);

    const bool visible[] = { true, true, false, true, true, false, true, true };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (bands[i].labelVisible, visible[i]) << i;

    // The centre, 10, less half of the width, 14.
    EXPECT_FLOAT_EQ (bands[0].labelX, 3.0f);
    EXPECT_FLOAT_EQ (bands[0].labelY, 223.0f); // one pixel below the plot
    EXPECT_FLOAT_EQ (bands[1].labelY, 234.0f); // 1.1 label heights lower
    EXPECT_FLOAT_EQ (bands[2].labelY, 0.0f) << "a hidden label keeps its former place";
}

TEST (SpectrumGeometry, LabelsCrossingTheViewsEdgesMoveInsideOrAreLeftOut)
{
    // One label, 14 px wide unless stated, under a bar 1 px wide, in a view 100 px wide.
    const struct
    {
        const char* name;
        float centre, width;
        bool visible;
        float left;
    } cases[] = {
        { "fits: stays centred", 50.0f, 14.0f, true, 43.0f },
        { "crosses the left edge", 3.0f, 14.0f, true, 0.0f },
        { "bar far left of the view", -90.0f, 14.0f, true, 0.0f },
        { "crosses the right edge", 96.0f, 14.0f, true, 86.0f },
        { "centre just inside", 99.5f, 14.0f, true, 86.0f },
        { "centre on the right edge", 100.0f, 14.0f, false, 0.0f },
        { "centre past the right edge", 120.0f, 14.0f, false, 0.0f },
        { "as wide as the view", 50.0f, 100.0f, true, 0.0f },
        { "wider than the view", 50.0f, 101.0f, false, 0.0f },
    };

    // A centre of 99.5 moves the label to 86 = 100 - 14, while a centre on or past the right edge
    // drops it. A label exactly as wide as the view sits at 0, but one a pixel wider is left out.
    for (const auto& c : cases)
    {
        // A bar 1 px wide, starting half a pixel left of the case's centre.
        BandGeometry band { c.centre - 0.5f, 1.0f };
        layoutLabels (&band, &c.width, 1, 8.0f, 100.0f, 100.0f);
        EXPECT_EQ (band.labelVisible, c.visible) << c.name;
        if (c.visible)
        {
            EXPECT_FLOAT_EQ (band.labelX, c.left) << c.name;
        }
    }
}

TEST (SpectrumGeometry, ALabelMovedInsideTheViewStillKeepsClearOfItsRow)
{
    // Labels 0 and 2 share the upper row; label 2 crosses the right edge of a 100 px view
    // and moves to x 86.
    const struct
    {
        float firstCentre;
        bool secondVisible;
    } cases[] = { { 80.0f, false }, { 70.0f, true } }; // first label ends at 87 or 77

    for (const auto& c : cases)
    {
        // Band 1 sits in the lower row between the other two. Band 2's centre of 98 makes its
        // label cross the right edge.
        BandGeometry bands[3] = { { c.firstCentre - 0.5f, 1.0f }, { 60.0f, 1.0f }, { 97.5f, 1.0f } };
        const float widths[3] = { 14.0f, 14.0f, 14.0f };
        layoutLabels (bands, widths, 3, 8.0f, 100.0f, 100.0f);
        EXPECT_TRUE (bands[0].labelVisible) << c.firstCentre;
        // Moved to 86, label 2 overlaps a first label that ends at 87 and is hidden. After a first
        // label that ends at 77, it stays visible.
        EXPECT_EQ (bands[2].labelVisible, c.secondVisible) << c.firstCentre;
        if (c.secondVisible)
        {
            EXPECT_FLOAT_EQ (bands[2].labelX, 86.0f);
        }
    }
}

// At every editor size, with the controls and the meter unfolded, each label shown lies
// whole inside the spectrum view: its laid-out box and the glyphs paint draws from it.
TEST (SpectrumGeometry, ShownLabelsLieWhollyInsideTheViewAtEveryEditorSize)
{
    const juce::Point<int> editorSizes[] = { { 480, 220 }, { 640, 300 }, { 820, 380 }, { 1200, 700 }, { 2400, 1200 } };
    NalvoAudioProcessor processor;
    SpectrumDisplay view (processor);

    for (const auto editor : editorSizes)
    {
        // Sizes the view to the spectrum bounds that the editor layout gives for each editor size.
        const auto bounds = NalvoEditor::computeLayout (editor.x, editor.y, 1.0f, 1.0f).spectrum;
        view.setSize (bounds.getWidth(), bounds.getHeight());
        const auto inside = view.getLocalBounds().toFloat();
        const auto insideLaidOut = inside.expanded (1.0e-3f); // a moved label's right end, rounded

        for (const auto n : { 15, 31, 62 })
        {
            SCOPED_TRACE (testing::Message() << "editor " << editor.x << " x " << editor.y << ", " << n << " bands");
            view.setNumBands (n);
            const auto* labels = bandLabelsFor (n);
            // The first label is expected to show at every size and band count.
            EXPECT_TRUE (view.bands[0].labelVisible);

            for (int i = 0; i < n; ++i)
            {
                const auto& b = view.bands[i];
                if (! b.labelVisible)
                    continue;

                juce::GlyphArrangement drawn;
                // Places the glyphs with the left edge and the baseline truncated to whole pixels,
                // the baseline being one label height below the label's top.
                drawn.addLineOfText (view.labelFont, labels[i], (float) (int) b.labelX, (float) (int) (b.labelY + view.labelFontHeight));
                const auto drawnBox = drawn.getBoundingBox (0, -1, true);
                // The box the layout reserved: the label's top-left corner, its measured text
                // width and one label height.
                const juce::Rectangle<float> laidOut (b.labelX, b.labelY, textWidth (view.labelFont, labels[i]), view.labelFontHeight);

                EXPECT_TRUE (insideLaidOut.contains (laidOut)) << labels[i] << " laid out at " << laidOut.toString() << " in " << inside.toString();
                EXPECT_TRUE (inside.contains (drawnBox)) << labels[i] << " drawn at " << drawnBox.toString() << " in " << inside.toString();
            }
        }
    }
}

TEST (SpectrumGeometry, LabelTablesNameTheirCentreFrequencies)
{
    // "1k25" is 1.25 kHz, "12k5" 12.5 kHz, "31.5" 31.5 Hz.
    auto labelHz = [] (juce::String text)
    {
        // Replacing k with a point turns "1k25" into 1.25, which is then scaled by 1000.
        return text.containsChar ('k') ? text.replaceCharacter ('k', '.').getFloatValue() * 1000.0f : text.getFloatValue();
    };

    for (const auto n : { 15, 31, 62 })
    {
        const auto* labels = bandLabelsFor (n);
        const auto* centres = NalvoAudioProcessor::getBandFrequencies (n);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR (labelHz (labels[i]), centres[i], centres[i] * 0.02f) << n << " bands: " << labels[i];
    }

    // A band count other than 15, 31 or 62 still yields a table; here its third label is "31.5".
    EXPECT_STREQ (bandLabelsFor (40)[2], "31.5");
    // The 62-band table ends with the 22 kHz label of the band that lies past the axis.
    EXPECT_STREQ (bandLabels62[61], "22k");
}

//==============================================================================
struct GridCase
{
    float range;
    int db;
    bool drawn;
};

TEST (SpectrumBackground, DbGridFollowsTheRange)
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view (processor);
    view.setSize (700, 306); // plot 250 high

    // Lines appear every 10 dB down to -range, including the bottom edge at -30 of 30 and -70 of
    // 70. -25 lies between lines and shows bare background.
    const GridCase cases[] = { { 50.0f, 0, true }, { 50.0f, -10, true }, { 50.0f, -40, true }, { 30.0f, -30, true }, { 30.0f, -20, true }, { 70.0f, -70, true }, { 70.0f, -60, true }, { 30.0f, -25, false } };
    for (const auto& c : cases)
    {
        view.rangeDb = c.range;
        // Invalidates and re-renders, so the image reflects the range just set.
        view.invalidateBackground();
        view.renderBackground();

        const auto y = (int) std::round (view.dbToY ((float) c.db));
        const auto x = (int) view.frequencyToX (300.0f); // clear of the frequency grid
        // 0 dB uses the gridZero colour and every other line uses grid.
        const auto expected = ! c.drawn ? Palette::background : (c.db == 0 ? Palette::gridZero : Palette::grid);
        EXPECT_EQ (uitest::hex (uitest::pixel (view.backgroundImage, x, y)), uitest::hex (expected))
            << c.db << " dB of " << c.range;
    }
}

TEST (SpectrumBackground, FrequencyGridAndGradientColumns)
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view (processor);
    view.setSize (700, 306);

    for (const auto hz : { 20.0f, 100.0f, 1000.0f, 10000.0f })
    {
        // Decade lines at 20 Hz, 100 Hz, 1 kHz and 10 kHz are drawn in the grid colour; three
        // pixels to the right is background again.
        const auto x = (int) std::round (view.frequencyToX (hz));
        EXPECT_EQ (uitest::hex (uitest::pixel (view.backgroundImage, x, 100)), uitest::hex (Palette::grid)) << hz;
        EXPECT_EQ (uitest::hex (uitest::pixel (view.backgroundImage, x + 3, 100)), uitest::hex (Palette::background));
    }

    // Samples the top, middle and bottom of the one-column main bar gradient, then the side
    // gradient, whose bottom is almost transparent.
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (view.mainBarImage, 0, 0), juce::Colour (0xf2ff1500), 4));
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (view.mainBarImage, 0, 130), juce::Colour (0xd100ff55), 12));
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (view.mainBarImage, 0, 249), juce::Colour (0x1a00ffb2), 6));
    EXPECT_TRUE (uitest::closeTo (uitest::pixel (view.sideBarImage, 0, 0), Palette::side.withAlpha ((juce::uint8) 0xb8), 4));
    EXPECT_LT (uitest::pixel (view.sideBarImage, 0, 249).getAlpha(), 4);

    // The fills the bars are copied from repeat their column across every bar's width.
    for (int b = 0; b < view.numBands; ++b)
        ASSERT_GE ((float) view.mainBarFill.getWidth(), view.bands[b].barWidth) << b;
    // Each fill is compared with its one-column image at every seventh row, in the fill's first,
    // middle and last columns.
    for (const auto* pair : { &view.mainBarImage, &view.sideBarImage })
    {
        const auto& fill = pair == &view.mainBarImage ? view.mainBarFill : view.sideBarFill;
        ASSERT_EQ (fill.getHeight(), pair->getHeight());
        for (int y = 0; y < fill.getHeight(); y += 7)
            for (const auto x : { 0, fill.getWidth() / 2, fill.getWidth() - 1 })
                EXPECT_EQ (uitest::hex (uitest::pixel (fill, x, y)), uitest::hex (uitest::pixel (*pair, 0, y))) << x << "," << y;
    }
}

TEST (SpectrumBackground, TinyViewsLeaveTheCacheAloneAndOddOnesStayInRange)
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view (processor);

    // A 9 px wide view leaves the background cache unbuilt, while its plot left and label font
    // read 38 and 8.
    view.setSize (9, 300);
    EXPECT_FALSE (view.backgroundValid);
    EXPECT_FLOAT_EQ (view.plotLeft, 38.0f);
    EXPECT_EQ (view.labelFont.getHeight(), 8.0f);

    for (const auto n : { 15, 31, 62 })
    {
        // The band count is set first, so each count meets the tiny size.
        view.setNumBands (n);
        // Even so, the background is built with a one-row bar image, and rendering the view must
        // complete.
        view.setSize (20, 30); // negative plot width and height
        EXPECT_TRUE (view.backgroundValid);
        EXPECT_EQ (view.mainBarImage.getHeight(), 1);
        uitest::render (view, 20, 30);
    }
}
} // namespace
