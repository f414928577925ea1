/*
 * Checks how ConsoleFader maps between pointer x and value, how it sizes its cap and track, and
 * how it behaves as a live control. The parameterised suites pin the static geometry helpers to
 * hand-worked numbers. On a 200 px fader the 20 px cap leaves 12 px insets and a 176 px track. The
 * ReleaseFader fixture sets up a 0.1 to 5.0 fader with a 0.05 step and counts onValueChange calls.
 * It then drives the fader through the uitest mouse, wheel and render helpers, checking which
 * gestures change the value, which ones notify, and what is painted where.
 */
#include "ui/controls/ConsoleFader.h"
#include "UiFixture.h"
#include "ui/shared/Palette.h"

#include <gtest/gtest.h>

namespace
{
using uitest::hex;

// One pointer position, with the fader width, range and step, and the value xToValue must return
// for it.
struct XCase
{
    float x;
    int width;
    double minValue, maxValue, interval, expected;
};

class XToValue : public ::testing::TestWithParam<XCase>
{
};

TEST_P (XToValue, SnapsToWholeMultiplesOfTheIntervalWithinTheRange)
{
    const auto& c = GetParam();
    // Example: x 100 on 200 px is (100 − 12) / 176 = 0.5 of the track, so 0.1 + 0.5 × 4.9 = 2.55,
    // which is already 51 steps of 0.05; the 1e-12 tolerance absorbs binary rounding of such grid
    // values.
    EXPECT_NEAR (ConsoleFader::xToValue (c.x, c.width, c.minValue, c.maxValue, c.interval), c.expected, 1e-12)
        << "x " << c.x << " width " << c.width << " range " << c.minValue << ".." << c.maxValue << " step "
        << c.interval;
}

// More traces: x 13 gives ≈ 0.128, which rounds to 0.15; x 187 gives ≈ 4.972, which rounds to
// 4.95. In the grid rows 0.27 snaps to 0.3, not 0.23, while ≈ 0.135 snaps to 0.1 and is then
// raised to 0.13, so snapping comes before clamping. On 124 px the track is 100 px, so x 37 and x
// 49.5 land on exactly 2.5 and −2.5.
INSTANTIATE_TEST_SUITE_P (
    ConsoleFader,
    XToValue,
    ::testing::Values (
        // The release fader: 0.1 to 5.0 in steps of 0.05 on 200 px.
        XCase { -40.0f, 200, 0.1, 5.0, 0.05, 0.1 },
        XCase { 12.0f, 200, 0.1, 5.0, 0.05, 0.1 },
        XCase { 13.0f, 200, 0.1, 5.0, 0.05, 0.15 },
        XCase { 100.0f, 200, 0.1, 5.0, 0.05, 2.55 },
        XCase { 187.0f, 200, 0.1, 5.0, 0.05, 4.95 },
        XCase { 188.0f, 200, 0.1, 5.0, 0.05, 5.0 },
        XCase { 500.0f, 200, 0.1, 5.0, 0.05, 5.0 },
        // No snapping with a zero or negative interval.
        XCase { 13.0f, 200, 0.1, 5.0, 0.0, 0.1 + 4.9 / 176.0 },
        XCase { 13.0f, 200, 0.1, 5.0, -1.0, 0.1 + 4.9 / 176.0 },
        // The grid counts from zero, not from the lower end.
        XCase { 12.0f + 176.0f * 0.14f / 0.87f, 200, 0.13, 1.0, 0.1, 0.3 },
        XCase { 13.0f, 200, 0.13, 1.0, 0.1, 0.13 },
        // Exact halves go away from zero.
        XCase { 37.0f, 124, 0.0, 10.0, 1.0, 3.0 },
        XCase { 49.5f, 124, -10.0, 10.0, 1.0, -3.0 },
        // A narrow fader keeps a track as long as its narrower cap: 25 px gives 10.5 px from 7.25.
        XCase { 7.0f, 25, 0.1, 5.0, 0.05, 0.1 },
        XCase { 12.5f, 25, 0.1, 5.0, 0.05, 2.55 },
        XCase { 18.0f, 25, 0.1, 5.0, 0.05, 5.0 },
        // No track left: always the lower end.
        XCase { 20.0f, 4, 0.1, 5.0, 0.05, 0.1 },
        XCase { 20.0f, 0, 0.1, 5.0, 0.05, 0.1 }));

// One value, with the fader width and range, and the x position valueToX must return for it.
struct VCase
{
    double v;
    int width;
    double minValue, maxValue;
    float expected;
};

class ValueToX : public ::testing::TestWithParam<VCase>
{
};

TEST_P (ValueToX, MapsTheRangeOntoTheTrack)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ (ConsoleFader::valueToX (c.v, c.width, c.minValue, c.maxValue), c.expected) << "v " << c.v;
}

// A 100 px fader still keeps 12 px insets, leaving a 76 px track, so 0.8 sits (0.8 − 0.1) / 4.9 =
// 1/7 along it, at 12 + 76/7. Values outside the range land on the track's ends, and an empty
// range lands on its start.
INSTANTIATE_TEST_SUITE_P (ConsoleFader, ValueToX, ::testing::Values (VCase { 0.1, 200, 0.1, 5.0, 12.0f }, VCase { 5.0, 200, 0.1, 5.0, 188.0f }, VCase { 2.55, 200, 0.1, 5.0, 100.0f }, VCase { -3.0, 200, 0.1, 5.0, 12.0f }, VCase { 9.0, 200, 0.1, 5.0, 188.0f }, VCase { 0.8, 100, 0.1, 5.0, 12.0f + 76.0f / 7.0f }, VCase { 1.0, 200, 1.0, 1.0, 12.0f })); // empty range: track start

// The expected caps equal (width − 4) / 2 up to 20, so the margin cap/2 + 2 leaves a track of
// exactly the cap's width below 44 px: 25 px gives a 10.5 cap, a 7.25 margin and a 10.5 track.
TEST (ConsoleFader, NarrowFadersShrinkTheCapSoItsTrackIsNeverShorterThanTheCap)
{
    struct Case
    {
        int width;
        float cap;
    };
    // 44 px and up keep the 20 px cap and the 12 px insets.
    for (auto c : { Case { 25, 10.5f }, Case { 43, 19.5f }, Case { 44, 20.0f }, Case { 57, 20.0f }, Case { 200, 20.0f } })
    {
        const auto margin = ConsoleFader::trackMargin (c.width);
        EXPECT_FLOAT_EQ (ConsoleFader::capWidth (c.width), c.cap) << c.width;
        EXPECT_FLOAT_EQ (margin, c.cap * 0.5f + 2.0f) << c.width;
        // From 44 px up the cap stays at 20, so the track grows longer than the cap instead of
        // equal to it.
        EXPECT_GE ((float) c.width - 2.0f * margin, c.cap) << "track of a fader " << c.width << " px wide";
    }
}

TEST (ConsoleFader, TrackHeightIsLimitedToFourToSeven)
{
    // The expected heights match 0.22 × height held to 4..7: 25 gives 5.5, 31 gives 6.82, 32 gives
    // 7.04, held to 7, and 18 gives 3.96, raised to 4.
    const std::pair<int, float> table[] = { { 10, 4.0f }, { 18, 4.0f }, { 25, 5.5f }, { 31, 6.82f }, { 32, 7.0f }, { 60, 7.0f } };
    for (auto [height, expected] : table)
        EXPECT_NEAR (ConsoleFader::trackHeight (height), expected, 1e-5f) << height;
}

// The controls bar's release fader: 0.1 to 5.0, step 0.05, starting at 0.8.
struct ReleaseFader : ::testing::Test
{
    ConsoleFader fader;
    // Counts onValueChange calls, so each test can tell which operations notify and which change
    // the value silently.
    int calls = 0;

    ReleaseFader()
    {
        fader.minValue = 0.1;
        fader.maxValue = 5.0;
        fader.interval = 0.05;
        fader.onValueChange = [this]
        { ++calls; };
        // Passing false keeps the starting value out of the count, so every test starts with calls
        // at 0.
        fader.setValue (0.8, false);
        // Rendering at 200 × 30 gives the fader its size, so the mouse positions below map onto
        // the 12..188 track.
        uitest::render (fader, 200, 30);
    }
};

TEST_F (ReleaseFader, DragFollowsThePointerNotTheDistanceMoved)
{
    struct Step
    {
        float x, y;
        double expected;
    };
    // A press alone leaves the value at 0.8; only the drags that follow move it.
    uitest::mouseDown (fader, { 150.0f, 15.0f });
    EXPECT_DOUBLE_EQ (fader.value, 0.8);
    // Each step sets the value under the pointer rather than adding the distance moved from the
    // press at 150. The y values 40 and −20 lie outside the fader and are ignored, and 300 and 0
    // clamp to the ends. Every step changes the value, hence five calls.
    for (auto s : { Step { 100.0f, 15.0f, 2.55 }, Step { 13.0f, 40.0f, 0.15 }, Step { 187.4f, -20.0f, 4.95 }, Step { 300.0f, 15.0f, 5.0 }, Step { 0.0f, 15.0f, 0.1 } })
    {
        uitest::mouseDrag (fader, { s.x, s.y });
        EXPECT_NEAR (fader.value, s.expected, 1e-12) << "drag to " << s.x << "," << s.y;
    }
    EXPECT_EQ (calls, 5);
    uitest::mouseUp (fader, { 0.0f, 15.0f });
}

TEST_F (ReleaseFader, PressAndReleaseWithoutMovementChangeNothing)
{
    uitest::click (fader, { 100.0f, 15.0f });
    // A right-button click, like a left one, changes nothing when the pointer does not move
    // between press and release.
    uitest::click (fader, { 20.0f, 15.0f }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_DOUBLE_EQ (fader.value, 0.8);
    EXPECT_EQ (calls, 0);
}

TEST_F (ReleaseFader, DragsOutsideAPressChangeNothing)
{
    // With no press before it, this drag is ignored, and so is the one at 120 after the click's
    // release.
    uitest::mouseDrag (fader, { 100.0f, 15.0f });
    uitest::click (fader, { 40.0f, 15.0f });
    uitest::mouseDrag (fader, { 120.0f, 15.0f });
    EXPECT_DOUBLE_EQ (fader.value, 0.8);
    EXPECT_EQ (calls, 0);
}

TEST_F (ReleaseFader, DoubleClickSetsTheDefaultNotTheStartingValue)
{
    // Goes to defaultValue, 1.0, whatever the position and even though the fader started at 0.8.
    uitest::mouseDoubleClick (fader, { 170.0f, 15.0f });
    EXPECT_DOUBLE_EQ (fader.value, 1.0);
    EXPECT_EQ (calls, 1);

    fader.defaultValue = 0.33;
    uitest::mouseDoubleClick (fader, { 170.0f, 15.0f });
    // 0.33 is not a multiple of 0.05, so the default is applied without snapping.
    EXPECT_DOUBLE_EQ (fader.value, 0.33); // unsnapped
    uitest::mouseDoubleClick (fader, { 20.0f, 15.0f });
    // The double-click at 0.33 leaves the value unchanged, so it adds no call.
    EXPECT_EQ (calls, 2);
}

TEST_F (ReleaseFader, WheelMovesFivePercentOfTheRangeUnsnapped)
{
    struct Step
    {
        float deltaY;
        double expected;
        int calls;
    };
    // Each unit of deltaY moves 5% of 4.9 = 0.245: 0.8 + 0.245 = 1.045, then − 0.49 = 0.555, then
    // + 0.06125 = 0.61625. At −40 the value clamps to 0.1, and the further −1 changes nothing and
    // is not counted; the same holds at 5.0.
    for (auto s : { Step { 1.0f, 1.045, 1 }, Step { -2.0f, 0.555, 2 }, Step { 0.25f, 0.61625, 3 }, Step { -40.0f, 0.1, 4 }, Step { -1.0f, 0.1, 4 }, Step { 100.0f, 5.0, 5 }, Step { 1.0f, 5.0, 5 } })
    {
        uitest::mouseWheel (fader, { 100.0f, 15.0f }, s.deltaY);
        EXPECT_NEAR (fader.value, s.expected, 1e-6) << "deltaY " << s.deltaY;
        EXPECT_EQ (calls, s.calls) << "deltaY " << s.deltaY;
    }
}

TEST_F (ReleaseFader, WheelIsNotPassedToTheParent)
{
    // Counts the wheel events that reach the parent, which must stay at zero while the fader takes
    // them.
    struct Parent final : juce::Component
    {
        int wheels = 0;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    } parent;
    parent.setSize (200, 30);
    parent.addAndMakeVisible (fader);
    fader.setBounds (0, 0, 200, 30);
    uitest::mouseWheel (parent, { 100.0f, 15.0f }, 1.0f);
    EXPECT_EQ (parent.wheels, 0);
    EXPECT_NEAR (fader.value, 1.045, 1e-9);
}

TEST_F (ReleaseFader, SetValueLimitsAndNotifiesOnlyOnChangeWhenAsked)
{
    struct Step
    {
        double newValue;
        bool notify;
        double expected;
        int calls;
    };
    for (auto s : { Step { 0.8, true, 0.8, 0 }, Step { 2.0, false, 2.0, 0 }, Step { 3.0, true, 3.0, 1 }, Step { 99.0, true, 5.0, 2 }, Step { 6.0, true, 5.0, 2 }, Step { -1.0, false, 0.1, 2 }, Step { 0.123, true, 0.123, 3 } })
    {
        // Notifies only when notify is true and the limited value differs: 0.8 twice and 6.0 after
        // 5.0 add no call, and 0.123 is kept unsnapped.
        fader.setValue (s.newValue, s.notify);
        EXPECT_DOUBLE_EQ (fader.value, s.expected) << s.newValue;
        EXPECT_EQ (calls, s.calls) << s.newValue;
    }
}

// Painting, on a 200 x 30 fader: track 6.6 px from y 11.7, cap 24.6 px high from y 2.7.
juce::Colour trackBody (int y)
{
    // The track body's expected colour at row y: a blend from the dark colour at the track's top
    // edge, 11.7, to Palette::control at its bottom edge, sampled at the pixel centre y + 0.5.
    return juce::Colour (0xff0c1313).interpolatedWith (Palette::control, ((float) y + 0.5f - 11.7f) / 6.6f);
}

TEST_F (ReleaseFader, PaintsTrackFillTicksAndCapAtTheThumb)
{
    // 2.55 is halfway along the track, which puts the thumb at x 100; fill should cover x 40 but
    // not x 170.
    fader.setValue (2.55, false); // thumb at x 100
    const auto image = uitest::render (fader, 200, 30);

    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 170, 14), trackBody (14), 3)) << "track body";
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 40, 14), trackBody (14).overlaidWith (juce::Colour (0x3300ffb2)), 3)) << "fill";
    EXPECT_EQ (uitest::pixel (image, 5, 15).getAlpha(), 0) << "left margin";
    EXPECT_EQ (uitest::pixel (image, 195, 15).getAlpha(), 0) << "right margin";
    EXPECT_EQ (uitest::pixel (image, 150, 5).getAlpha(), 0) << "above the track";

    // Ticks at 47.2, 82.4, 117.6 and 152.8, none at the track's ends.
    for (int x : { 47, 152 })
    {
        // The ticks sit at 12 + 35.2 × k for k = 1..4, dividing the 176 px track into fifths. Row
        // 8 lies above the track, so only a tick can make it opaque.
        const auto tick = uitest::pixel (image, x, 8);
        EXPECT_GT (tick.getAlpha(), 40) << "tick " << x;
        EXPECT_TRUE (uitest::colourNear (tick.withAlpha (1.0f), Palette::outline, 6)) << "tick colour";
    }
    for (int x : { 12, 187 })
        EXPECT_EQ (uitest::pixel (image, x, 8).getAlpha(), 0) << "no tick at " << x;

    // Radial cap body from the cap's top-left corner (90, 2.7), radius 20.
    const auto capAt = juce::Colour (0xff1a4040).interpolatedWith (juce::Colour (0xff0c2828), (0.907f - 0.55f) / 0.45f);
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 93, 20), capAt, 8)) << "cap body";
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 100, 3), juce::Colour (0xff556969), 40)) << "cap rim";
    // At x 100, the cap's centre, an accent line makes the green channel clearly higher than 7 px
    // to the left.
    EXPECT_GT (uitest::pixel (image, 100, 21).getGreen(), uitest::pixel (image, 93, 21).getGreen() + 40)
        << "accent centre line";
}

// At 0.1 the 10.5 px cap is centred on 7.25 and spans 2..12.5; at 5.0 it is centred on 17.75 and
// spans 12.5..23. Row 18 is below the track, so only the cap is opaque there.
TEST_F (ReleaseFader, NarrowFaderDrawsItsNarrowerCapOverItsTrack)
{
    // 25 x 22: cap 10.5 px wide over a track from 7.25 to 17.75.
    fader.setValue (0.1, false);
    auto image = uitest::render (fader, 25, 22);
    EXPECT_EQ (uitest::pixel (image, 4, 18).getAlpha(), 255) << "cap at the lower end";
    EXPECT_EQ (uitest::pixel (image, 14, 18).getAlpha(), 0) << "no cap past the lower end's cap";

    fader.setValue (5.0, false);
    image = uitest::render (fader, 25, 22);
    EXPECT_EQ (uitest::pixel (image, 20, 18).getAlpha(), 255) << "cap at the upper end";
    EXPECT_EQ (uitest::pixel (image, 10, 18).getAlpha(), 0) << "no cap before the upper end's cap";
}

TEST_F (ReleaseFader, CapFollowsTheValueAndFillStopsAtTheTrackStart)
{
    struct Case
    {
        double v;
        int capX, farX;
    };
    // Row 24 lies below the 11.7..18.3 track but inside the cap's 2.7..27.3. The 20 px cap centred
    // on 12, 100 and 188 therefore covers x 5, 95 and 193, and misses the far x.
    for (auto c : { Case { 0.1, 5, 60 }, Case { 2.55, 95, 150 }, Case { 5.0, 193, 140 } })
    {
        fader.setValue (c.v, false);
        const auto image = uitest::render (fader, 200, 30);
        EXPECT_EQ (uitest::pixel (image, c.capX, 24).getAlpha(), 255) << "cap at value " << c.v;
        EXPECT_EQ (uitest::pixel (image, c.farX, 24).getAlpha(), 0) << "no cap at " << c.farX;
    }

    fader.setValue (0.1, false);
    const auto image = uitest::render (fader, 200, 30);
    // At the lower end the thumb is at the track's start, so x 40 shows bare track body with no
    // fill overlay.
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 40, 14), trackBody (14), 3)) << "no fill at the lower end";
}
} // namespace
