/*
 * Mouse tests for SpectrumDisplay on a 700 x 300 view over a prepared processor, driven by
 * uitest's synthetic mouse events. A press inside the plot solos a band in both the view and the
 * processor's soloBand, and a release or an exit ends the solo. Moves set hoveredBand. A
 * RepaintRecorder captures repaint requests and is cleared before each step, so each step's
 * requests are checked on their own. A change of band repaints the whole view, while a move inside
 * one band repaints only a strip around the hover line and its readout box.
 */
#include "RepaintRecorder.h"
#include "UiFixture.h"
#include "ui/spectrum/SpectrumDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A 700 x 300 view on a real processor: plot from x 40.6 (hit-tested from 40) to 696, y 22 to 266.
struct SpectrumMouse : ::testing::Test
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view { processor };
    uitest::RepaintRecorder* repaints = nullptr;

    SpectrumMouse()
    {
        processor.prepareToPlay (48000.0, 512);
        uitest::render (view, 700, 300);
        repaints = &uitest::RepaintRecorder::attachTo (view);
    }

    // The floor of a bar's midpoint, so events land on a whole-pixel column inside that band.
    float centreX (int band) const { return std::floor (view.bands[band].barX + view.bands[band].barWidth * 0.5f); }
    int solo() const { return processor.soloBand.load(); }
};

TEST_F (SpectrumMouse, PressSolosTheBandInTheProcessorAndReleaseEndsIt)
{
    // Left and right buttons both solo. A press sets soloBand but leaves hoveredBand at -1.
    for (const auto mods : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
    {
        uitest::mouseDown (view, { centreX (12), 150.0f }, mods);
        EXPECT_EQ (view.soloBand, 12);
        EXPECT_EQ (solo(), 12);
        EXPECT_TRUE (repaints->whole);
        EXPECT_EQ (view.hoveredBand, -1) << "a press does not hover";

        repaints->clear();
        uitest::mouseUp (view, { centreX (12), 150.0f }, mods);
        EXPECT_EQ (view.soloBand, -1);
        EXPECT_EQ (solo(), -1);
        EXPECT_TRUE (repaints->whole);
        repaints->clear();
    }
}

TEST_F (SpectrumMouse, PressesOnThePlotEdgesCountAndOnePixelOutDoesNothing)
{
    // Each inside point is a plot edge and each outside point lies one pixel beyond it, so the hit
    // test includes x 40 and 696 and y 22 and 266.
    const std::pair<juce::Point<float>, bool> cases[] = {
        { { 40.0f, 150.0f }, true },
        { { 39.0f, 150.0f }, false },
        { { 696.0f, 150.0f }, true },
        { { 697.0f, 150.0f }, false },
        { { 300.0f, 22.0f }, true },
        { { 300.0f, 21.0f }, false },
        { { 300.0f, 266.0f }, true },
        { { 300.0f, 267.0f }, false },
    };

    for (const auto& [pos, inside] : cases)
    {
        repaints->clear();
        uitest::mouseDown (view, pos);
        EXPECT_EQ (view.soloBand >= 0, inside) << pos.toString();
        EXPECT_EQ (solo() >= 0, inside) << pos.toString();
        EXPECT_EQ (view.soloBand, inside ? view.bandAtX (pos.x) : -1);

        repaints->clear();
        uitest::mouseUp (view, pos);
        EXPECT_EQ (solo(), -1);
        // A release repaints only when it ends a solo, so a press outside the plot leaves its
        // release with no repaint.
        EXPECT_EQ (repaints->whole, inside) << "a release with no solo does nothing";
    }
}

TEST_F (SpectrumMouse, PressInAGapSolosTheNearerBand)
{
    // The floor of bar 5's right edge falls in the gap before bar 6, which the assertion checks;
    // the band that gets the solo must match bandAtX for that x.
    const auto gapX = std::floor (view.bands[5].barX + view.bands[5].barWidth) + 0.0f;
    ASSERT_LT (gapX, view.bands[6].barX);
    uitest::mouseDown (view, { gapX, 100.0f });
    EXPECT_EQ (solo(), view.bandAtX (gapX));
    uitest::mouseUp (view, { gapX, 100.0f });
}

TEST_F (SpectrumMouse, LeavingTheViewEndsHoverAndSolo)
{
    uitest::mouseMove (view, { centreX (3), 120.0f });
    uitest::mouseDown (view, { centreX (3), 120.0f });
    ASSERT_EQ (view.hoveredBand, 3);
    ASSERT_EQ (solo(), 3);

    repaints->clear();
    // An exit at x 750, outside the view, clears hover and solo together, ends the processor's
    // solo and repaints the whole view.
    uitest::mouseExit (view, { 750.0f, 120.0f });
    EXPECT_EQ (view.hoveredBand, -1);
    EXPECT_EQ (view.soloBand, -1);
    EXPECT_EQ (solo(), -1);
    EXPECT_TRUE (repaints->whole);
}

TEST_F (SpectrumMouse, DraggingChangesNeitherHoverNorSolo)
{
    uitest::mouseMove (view, { centreX (3), 120.0f });
    uitest::mouseDown (view, { centreX (3), 120.0f });
    // Dragging to band 20 with the button held leaves both hover and solo on band 3.
    uitest::mouseDrag (view, { centreX (20), 120.0f });
    EXPECT_EQ (view.hoveredBand, 3);
    EXPECT_EQ (solo(), 3);
    uitest::mouseUp (view, { centreX (20), 120.0f });
}

//==============================================================================
TEST_F (SpectrumMouse, MovesBetweenBandsAndOutOfThePlotRepaintTheWholeView)
{
    struct Step
    {
        juce::Point<float> pos;
        int hovered;
        bool whole;
    };
    // A move from the plot to x 20 clears the hover with a repaint. A further move to x 10, with
    // nothing hovered, requests none. The same holds below the plot at y 280 and then 290.
    const Step steps[] = {
        { { centreX (4), 100.0f }, 4, true },
        { { centreX (9), 100.0f }, 9, true },
        { { 20.0f, 100.0f }, -1, true },
        { { 10.0f, 100.0f }, -1, false }, // left margin, then still outside
        { { centreX (9), 100.0f }, 9, true },
        { { centreX (9), 280.0f }, -1, true }, // below the plot
        { { centreX (9), 290.0f }, -1, false },
    };

    for (const auto& s : steps)
    {
        repaints->clear();
        uitest::mouseMove (view, s.pos);
        EXPECT_EQ (view.hoveredBand, s.hovered) << s.pos.toString();
        EXPECT_EQ (repaints->whole, s.whole) << s.pos.toString();
        if (! s.whole)
        {
            EXPECT_TRUE (repaints->areas.empty()) << s.pos.toString();
        }
    }
}

TEST_F (SpectrumMouse, MoveWithinOneBandRepaintsOnlyTheHoverStrip)
{
    // The readout box sits 10 px right of the line, or flips left of it when it would pass x 696.
    const auto band = 30; // the widest, last band of 31
    const auto& b = view.bands[band];
    const auto left = std::ceil (b.barX), right = std::floor (b.barX + b.barWidth);

    uitest::mouseMove (view, { left, 100.0f });
    uitest::render (view, 700, 300); // measures the readout
    ASSERT_EQ (view.hoveredBand, band);
    const auto w = view.readoutWidth;
    ASSERT_GT (w, 14.0f);

    // boxX puts the readout 10 px right of pointer p, or w + 10 px left of it when its right side
    // would pass 696.
    auto boxX = [w] (float p)
    { return p + 10.0f + w > 696.0f ? p - w - 10.0f : p + 10.0f; };
    // The expected strip spans both pointer positions and both box positions, rounded out to whole
    // pixels. It is widened by 2 px on each side, covers the plot height from 22 to 266 and is
    // clipped to the view.
    auto expected = [&] (float from, float to)
    {
        const auto l = std::floor (std::min ({ from, to, boxX (from), boxX (to) }));
        const auto r = std::ceil (std::max ({ from, to, boxX (from) + w, boxX (to) + w }));
        return juce::Rectangle<int> ((int) l - 2, 22, (int) (r - l) + 4, 244).getIntersection ({ 0, 0, 700, 300 });
    };

    auto previous = left;
    // Every move stays between the band's rounded-in edges, so the hovered band never changes and
    // only the strip is repainted.
    for (const auto x : { left + 2.0f, right, left + 1.0f, right - 1.0f })
    {
        repaints->clear();
        uitest::mouseMove (view, { x, 180.0f });
        ASSERT_EQ (view.hoveredBand, band);
        EXPECT_FALSE (repaints->whole) << x;
        ASSERT_EQ (repaints->areas.size(), 1u) << x;
        EXPECT_EQ (repaints->areas[0], expected (previous, x)) << x << " from " << previous;
        previous = x;
    }
}

// Worked: in the first case the strip spans 580 to 670, which widens to x 578 and width 94. In the
// second it spans 100 to ceil(190.5) = 191, which gives x 98 and width 95.
TEST_F (SpectrumMouse, StripCoversTheBoxWhereverItFlips)
{
    // Pointer 600 -> 650 with a 60 px box in a 700 px view: box 610..670, then flipped to 580..640.
    EXPECT_EQ (SpectrumGeometry::hoverStrip (600.0f, 60.0f, 650.0f, 60.0f, 700, 244.0f),
               juce::Rectangle<int> (578, 22, 94, 244));
    // The reading grew while the pointer moved: box 110..170 as drawn, 110.5..190.5 as it will be.
    EXPECT_EQ (SpectrumGeometry::hoverStrip (100.0f, 60.0f, 100.5f, 80.0f, 700, 244.0f),
               juce::Rectangle<int> (98, 22, 95, 244));
}

TEST_F (SpectrumMouse, MovingAfterTheBandCountDropsPicksUpTheHoverAgain)
{
    view.setNumBands (62);
    uitest::mouseMove (view, { centreX (50), 100.0f });
    ASSERT_EQ (view.hoveredBand, 50);

    // setNumBands clears the hover. After a re-render lays out the 15 bars, the next move into
    // band 10 counts as a new hover and repaints the whole view.
    view.setNumBands (15);
    EXPECT_EQ (view.hoveredBand, -1);
    uitest::render (view, 700, 300);

    repaints->clear();
    uitest::mouseMove (view, { centreX (10), 101.0f });
    EXPECT_EQ (view.hoveredBand, 10);
    EXPECT_TRUE (repaints->whole);
}
} // namespace
