/*
 * Pins down how the meter's members move as processor snapshots arrive, how its strip reacts to
 * the pointer, and what mode, release time and size changes do. Most tests run in
 * vutest::MeterTest. As used here, feedLevels and feedLoudness each deliver one snapshot update,
 * and takeRepaint reports whether a repaint was asked for since it was last called. Tests read the
 * members directly and compare them with values worked out from the smoothing weights. Looped
 * cases share one meter, so each sets its mode before feeding.
 */
#include "UiFixture.h"
#include "VuMeterTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
using vutest::MeterTest;

// Every member of the meter's state, in one comparable list.
std::vector<float> stateOf (const VuMeter& m)
{
    // Ten scalars, then the arrays, 36 floats in all. Bools become 0 or 1, so a single vector
    // equality covers the whole state.
    std::vector<float> v { (float) m.loudnessMode, m.collapsed ? 1.0f : 0.0f, m.stripHovered ? 1.0f : 0.0f, m.momentary, m.shortTerm, m.integrated, m.targetLufs, m.releaseTime, m.releaseCoef, m.slowCoef };
    const auto add = [&v] (const float* values, int n)
    { v.insert (v.end(), values, values + n); };
    add (m.peakDisplay, 2);
    add (m.rmsDisplay, 2);
    add (m.peakHold, 2);
    add (m.loudnessHold, 3);
    add (m.loudnessHoldTimer, 3);
    add (m.rmsSlow, 2);
    add (m.peakSlow, 2);
    add (m.readout, 3);
    add (m.clipHold, 2);
    add (m.previousValues, 5);
    return v;
}

//==============================================================================
struct CoefficientCase
{
    // requested goes to setReleaseTime; stored is what releaseTime should read back.
    float requested, stored, release, slow;
};

class VuMeterCoefficients : public ::testing::TestWithParam<CoefficientCase>
{
};

TEST_P (VuMeterCoefficients, FollowTheReleaseTime)
{
    const auto& c = GetParam();
    NalvoAudioProcessor processor;
    VuMeter meter (processor);

    meter.setReleaseTime (c.requested);

    EXPECT_FLOAT_EQ (meter.releaseTime, c.stored);
    EXPECT_FLOAT_EQ (meter.releaseCoef, c.release);
    EXPECT_FLOAT_EQ (meter.slowCoef, c.slow);
}

// The expected values match 1 - exp(-1 / (60 x T)) for release and 1 - exp(-1 / (180 x T)) for
// slow; at T = 0.8, 1 - exp(-1/48) = 0.020618. Requests below 0.05, negative ones included, store
// 0.05.
INSTANTIATE_TEST_SUITE_P (Times, VuMeterCoefficients, ::testing::Values (CoefficientCase { 0.8f, 0.8f, 0.020617843f, 0.0069203973f }, CoefficientCase { 0.05f, 0.05f, 0.2834687f, 0.1051607f }, CoefficientCase { 5.0f, 5.0f, 0.0033277869f, 0.0011104941f }, CoefficientCase { 0.01f, 0.05f, 0.2834687f, 0.1051607f }, CoefficientCase { -1.0f, 0.05f, 0.2834687f, 0.1051607f }));

TEST (VuMeterConstruction, StartsSilentInPeakRmsModeWithTheDefaultRelease)
{
    NalvoAudioProcessor processor;
    VuMeter meter (processor);

    EXPECT_EQ (meter.loudnessMode, 0);
    EXPECT_FALSE (meter.collapsed);
    EXPECT_FLOAT_EQ (meter.targetLufs, -14.0f);
    // These equal the 0.8 s coefficients above.
    EXPECT_FLOAT_EQ (meter.releaseCoef, 0.020617843f);
    EXPECT_FLOAT_EQ (meter.slowCoef, 0.0069203973f);
    EXPECT_FLOAT_EQ (meter.scaleFont.getHeight(), 7.0f);
    EXPECT_EQ (meter.getNumChildComponents(), 0);

    // -120 marks silence across the display, slow, readout, hold and previous-value members.
    for (auto v : { meter.peakDisplay[1], meter.rmsSlow[0], meter.readout[2], meter.loudnessHold[1], meter.previousValues[4] })
        EXPECT_EQ (v, -120.0f);
}

//==============================================================================
struct FallCase
{
    const char* name;
    float first, second, expected; // displayed level after feeding first, then second
};

TEST_F (MeterTest, PeakAndRmsRiseAtOnceAndFallByTheReleaseWeight)
{
    // A fall moves the display by releaseCoef of the gap, so going from 0 to -120 gives 0 - 120 x
    // 0.020618 = -2.474. A rise jumps straight to the new value.
    const FallCase cases[] {
        { "silence after full scale", 0.0f, -120.0f, 0.0f + (-120.0f - 0.0f) * 0.020617843f },
        { "rise", -40.0f, -10.0f, -10.0f },
        { "small fall", -10.0f, -12.0f, -10.0f - 2.0f * 0.020617843f },
        { "steady", -6.0f, -6.0f, -6.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setLoudnessMode (0);
        // Channels and kinds get distinct levels, so a swap shows.
        feedLevels (c.first, c.first - 3.0f, c.first - 6.0f, c.first - 9.0f);
        feedLevels (c.second, c.second - 3.0f, c.second - 6.0f, c.second - 9.0f);

        // The same rise-or-fall rule for the other three values, each offset from the first.
        const auto fallOf = [&c] (float offset)
        {
            const auto from = c.first - offset, to = c.second - offset;
            return to > from ? to : from + (to - from) * 0.020617843f;
        };
        EXPECT_NEAR (meter.peakDisplay[0], c.expected, 1.0e-4f);
        EXPECT_NEAR (meter.peakDisplay[1], fallOf (3.0f), 1.0e-4f);
        EXPECT_NEAR (meter.rmsDisplay[0], fallOf (6.0f), 1.0e-4f);
        EXPECT_NEAR (meter.rmsDisplay[1], fallOf (9.0f), 1.0e-4f);
    }

    // The literal -2.47414 pins the first case's formula as a number.
    meter.setLoudnessMode (0);
    feedLevels (0.0f, 0.0f);
    feedLevels (-120.0f, -120.0f);
    EXPECT_NEAR (meter.peakDisplay[0], -2.47414f, 1.0e-4f);
}

struct SlowCase
{
    const char* name;
    float start, next, expected; // peakSlow after a first peak of start, then next
};

TEST_F (MeterTest, PeakSlowJumpsAboveHalfADecibelAndFollowsBelow)
{
    // slowCoef at the default 0.8 s release.
    const float sc = 0.0069203973f;
    // A rise of more than 0.5 dB jumps; 0.5 dB or less moves by slowCoef. On a fall, the slow
    // value follows the displayed peak, which has itself only fallen to -20 - 10 x 0.020618.
    const SlowCase cases[] {
        { "rise of 0.4 dB", -20.0f, -19.6f, -20.0f + 0.4f * sc },
        { "rise of 0.6 dB", -20.0f, -19.4f, -19.4f },
        { "rise of exactly 0.5 dB", -20.0f, -19.5f, -20.0f + 0.5f * sc },
        { "fall", -20.0f, -30.0f, -20.0f + (-20.0f - 10.0f * 0.020617843f + 20.0f) * sc },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setLoudnessMode (0);
        feedLevels (c.start, c.start);
        ASSERT_FLOAT_EQ (meter.peakSlow[0], c.start); // from -120, a jump
        feedLevels (c.next, c.next);
        EXPECT_NEAR (meter.peakSlow[0], c.expected, 1.0e-5f);
        EXPECT_NEAR (meter.peakSlow[1], c.expected, 1.0e-5f);
    }
}

TEST_F (MeterTest, RmsSlowNeverJumps)
{
    // Arguments as used here: peak L, peak R, RMS L, RMS R. The RMS display jumps to -20, while
    // rmsSlow moves only 100 x slowCoef = 0.69 dB up from -120.
    feedLevels (-120.0f, -120.0f, -20.0f, -30.0f);

    EXPECT_FLOAT_EQ (meter.rmsDisplay[0], -20.0f);
    EXPECT_NEAR (meter.rmsSlow[0], -120.0f + 100.0f * 0.0069203973f, 1.0e-4f);
    EXPECT_NEAR (meter.rmsSlow[1], -120.0f + 90.0f * 0.0069203973f, 1.0e-4f);
}

struct HoldCase
{
    const char* name;
    float peak, hold, expected; // one update from silence
};

TEST_F (MeterTest, PeakHoldTakesLargerHoldsAndFallsWhenFarAboveThePeak)
{
    // The meter keeps the larger of its own hold and the snapshot's. A hold more than 0.5 dB above
    // the peak drops 0.08 dB per update; one within 0.5 dB stays put.
    const HoldCase cases[] {
        { "hold 0.4 dB above the peak stays", -20.0f, -19.6f, -19.6f },
        { "hold exactly 0.5 dB above stays", -20.0f, -19.5f, -19.5f },
        { "hold far above drops one step", -20.0f, -10.0f, -10.08f },
        { "hold below the peak", -20.0f, -25.0f, -25.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setLoudnessMode (0);
        // The fifth and sixth arguments are the snapshot's holds. The right one is 1 dB lower, so
        // its expected value applies the same rule to hold - 1.
        feedLevels (c.peak, c.peak, -120.0f, -120.0f, c.hold, c.hold - 1.0f);
        EXPECT_NEAR (meter.peakHold[0], c.expected, 1.0e-5f);
        EXPECT_NEAR (meter.peakHold[1], c.hold - 1.0f > c.peak + 0.5f ? c.hold - 1.08f : c.hold - 1.0f, 1.0e-5f);
    }

    // A hold far above keeps falling while the snapshot's hold stays lower.
    meter.setLoudnessMode (0);
    feedLevels (-20.0f, -20.0f, -120.0f, -120.0f, -10.0f, -10.0f);
    feedLevels (-20.0f, -20.0f, -120.0f, -120.0f, -30.0f, -30.0f);
    // Two updates give two steps: -10 - 2 x 0.08 = -10.16, regardless of the snapshot's lower -30.
    EXPECT_NEAR (meter.peakHold[0], -10.16f, 1.0e-5f);
}

struct ClipCase
{
    float peak, clipHold;
};

TEST_F (MeterTest, ClipWarningStartsAtFullScale)
{
    // Only peaks at or above 0 dB set clipHold to 2; -0.001 does not, and the silent left channel
    // stays at 0.
    const ClipCase cases[] { { 0.0f, 2.0f }, { -0.001f, 0.0f }, { 3.0f, 2.0f }, { -120.0f, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.peak);
        meter.setLoudnessMode (0);
        feedLevels (-120.0f, c.peak);
        EXPECT_EQ (meter.clipHold[0], 0.0f);
        EXPECT_EQ (meter.clipHold[1], c.clipHold);
    }
}

TEST_F (MeterTest, ClipWarningCountsDownOverOneHundredAndTwentyOneUpdatesAndRepaintsUntilThen)
{
    // Left channel at full scale starts the warning; the right stays silent.
    feedLevels (0.0f, -120.0f);
    ASSERT_EQ (meter.clipHold[0], 2.0f);
    takeRepaint();

    // Levels held nearly still, so only the warning asks for repaints.
    for (int update = 1; update <= 120; ++update)
    {
        // -0.001 is just below the clip threshold, so only the countdown changes.
        feedLevels (-0.001f, -120.0f);
        ASSERT_GT (meter.clipHold[0], 0.0f) << "update " << update;
        ASSERT_TRUE (takeRepaint()) << "update " << update;
    }

    // The 121st update brings the warning to zero, and with nothing moving no repaint is asked
    // for.
    feedLevels (-0.001f, -120.0f);
    EXPECT_EQ (meter.clipHold[0], 0.0f);
    EXPECT_FALSE (takeRepaint());
}

//==============================================================================
TEST_F (MeterTest, LoudnessReadingsRiseAtOnceAndFallByTheirWeights)
{
    meter.setLoudnessMode (1);
    // Arguments are momentary, short-term and integrated; from silence, all three and the readouts
    // jump.
    feedLoudness (-10.0f, -12.0f, -14.0f);

    EXPECT_FLOAT_EQ (meter.momentary, -10.0f);
    EXPECT_FLOAT_EQ (meter.shortTerm, -12.0f);
    EXPECT_FLOAT_EQ (meter.integrated, -14.0f);
    EXPECT_FLOAT_EQ (meter.readout[0], -10.0f);

    feedLoudness (-20.0f, -22.0f, -30.0f);

    // On a fall, momentary weighs the new value by 0.12 and short-term by 0.08. The readouts then
    // follow momentary and short-term, and the raw integrated value, by 0.07, 0.035 and 0.018.
    const float m = 0.12f * -20.0f + 0.88f * -10.0f;
    const float s = 0.08f * -22.0f + 0.92f * -12.0f;
    EXPECT_NEAR (meter.momentary, m, 1.0e-5f);
    EXPECT_NEAR (meter.shortTerm, s, 1.0e-5f);
    EXPECT_FLOAT_EQ (meter.integrated, -30.0f); // unsmoothed
    EXPECT_NEAR (meter.readout[0], -10.0f + (m + 10.0f) * 0.07f, 1.0e-5f);
    EXPECT_NEAR (meter.readout[1], -12.0f + (s + 12.0f) * 0.035f, 1.0e-5f);
    EXPECT_NEAR (meter.readout[2], -14.0f + (-30.0f + 14.0f) * 0.018f, 1.0e-5f);

    for (auto v : { meter.peakDisplay[0], meter.rmsDisplay[1], meter.peakSlow[0], meter.rmsSlow[1] })
        EXPECT_EQ (v, -120.0f); // the other mode's members stay put
}

TEST_F (MeterTest, LoudnessHoldsStayTwoSecondsThenFall)
{
    meter.setLoudnessMode (1);
    feedLoudness (-20.0f, -21.0f, -22.0f);
    // A new loudness hold sets its timer to 2.0.
    ASSERT_EQ (meter.loudnessHoldTimer[0], 2.0f);

    // The holds follow the raw snapshot, not the smoothed readings.
    for (int update = 1; update <= 121; ++update)
    {
        feedLoudness (-30.0f, -30.0f, -30.0f);
        ASSERT_EQ (meter.loudnessHold[0], -20.0f) << "update " << update;
        ASSERT_EQ (meter.loudnessHold[2], -22.0f) << "update " << update;
    }

    // After 121 held updates, the holds fall 0.08 dB per update.
    feedLoudness (-30.0f, -30.0f, -30.0f);
    EXPECT_FLOAT_EQ (meter.loudnessHold[0], -20.08f);
    EXPECT_FLOAT_EQ (meter.loudnessHold[1], -21.08f);
    feedLoudness (-30.0f, -30.0f, -30.0f);
    EXPECT_FLOAT_EQ (meter.loudnessHold[0], -20.16f);

    // Only a strictly larger value restarts the timer.
    feedLoudness (-25.0f, -30.0f, -30.0f);
    // -25 is below the falling hold, so the fall continues and the spent timer does not restart.
    EXPECT_FLOAT_EQ (meter.loudnessHold[0], -20.24f);
    EXPECT_LE (meter.loudnessHoldTimer[0], 0.0f);
    feedLoudness (-5.0f, -30.0f, -30.0f);
    EXPECT_EQ (meter.loudnessHold[0], -5.0f);
    EXPECT_EQ (meter.loudnessHoldTimer[0], 2.0f);
}

TEST_F (MeterTest, EqualLoudnessValueDoesNotRestartTheHoldTimer)
{
    meter.setLoudnessMode (1);
    feedLoudness (-20.0f, -20.0f, -20.0f);
    feedLoudness (-30.0f, -30.0f, -30.0f);
    // After one falling update, the timer has already counted down below 2.
    const auto timer = meter.loudnessHoldTimer[0];
    ASSERT_LT (timer, 2.0f);

    // Equal to the current hold: the hold stays at -20 and the timer keeps counting down.
    feedLoudness (-20.0f, -30.0f, -30.0f);
    EXPECT_LT (meter.loudnessHoldTimer[0], timer);
    EXPECT_EQ (meter.loudnessHold[0], -20.0f);
}

//==============================================================================
struct RepaintCase
{
    const char* name;
    int mode;
    float step; // dB added per update to the chosen value
    int valueKind; // 0 peak L, 1 RMS R, 2 momentary, 3 short-term, 4 integrated
    bool repaints;
};

TEST_F (MeterTest, RepaintsOnlyWhenAWatchedValueMovesMoreThanAFiftiethOfADecibel)
{
    // A step of 0.1 dB per update repaints every time. A step of 0.04 dB never does, though 20 of
    // them add up to 0.8 dB. Short-term and integrated moves in loudness mode ask for no repaint.
    const RepaintCase cases[] {
        { "peak rising 0.1 dB", 0, 0.1f, 0, true },
        { "peak drifting 0.04 dB", 0, 0.04f, 0, false },
        { "RMS rising 0.1 dB", 0, 0.1f, 1, true },
        { "RMS drifting 0.04 dB", 0, 0.04f, 1, false },
        { "momentary rising 0.1 dB", 1, 0.1f, 2, true },
        { "momentary drifting 0.04 dB", 1, 0.04f, 2, false },
        { "short-term rising 3 dB", 1, 3.0f, 3, false },
        { "integrated rising 3 dB", 1, 3.0f, 4, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setLoudnessMode (c.mode);
        // Indexed by valueKind: v[0] and v[1] feed peak L and RMS R, and v[2..4] feed the loudness
        // snapshot.
        float v[5] { -30.0f, -30.0f, -30.0f, -30.0f, -30.0f };
        const auto feed = [&]
        {
            if (c.mode == 0)
                feedLevels (v[0], -30.0f, -30.0f, v[1]);
            else
                feedLoudness (v[2], v[3], v[4]);
        };

        feed();
        feed(); // settled
        // Clears the repaint that the settling feeds asked for.
        takeRepaint();

        // Many small steps add up to far more than 0.05 dB.
        for (int update = 0; update < 20; ++update)
        {
            v[c.valueKind] += c.step;
            feed();
            ASSERT_EQ (takeRepaint(), c.repaints) << "update " << update;
        }
    }
}

//==============================================================================
TEST_F (MeterTest, BusyLockLeavesEverythingAsItWasInBothModes)
{
    for (int mode : { 0, 1 })
    {
        SCOPED_TRACE (mode);
        meter.setLoudnessMode (mode);
        // Six-value feed of peaks, RMS and holds; the 0 dB left peak starts the clip warning.
        feedLevels (0.0f, -6.0f, -10.0f, -12.0f, -1.0f, -3.0f); // clip warning running
        feedLoudness (-8.0f, -10.0f, -12.0f); // hold timers running
        feedLevels (-40.0f, -40.0f, -40.0f, -40.0f, -40.0f, -40.0f);
        feedLoudness (-40.0f, -40.0f, -40.0f);
        const auto before = stateOf (meter);
        takeRepaint();

        processor.snapshotLock.store (1); // the audio thread is mid-step
        processor.levelSnapshot = { 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f };
        processor.loudnessSnapshot.momentary = 3.0f;
        // While the lock is taken, this update must change nothing, ask for no repaint, and leave
        // the lock set.
        meter.updateFromProcessor();

        EXPECT_EQ (stateOf (meter), before);
        EXPECT_FALSE (takeRepaint());
        EXPECT_EQ (processor.snapshotLock.load(), 1); // not released on someone else's behalf

        // Once the lock is released, the same call takes the 3 dB snapshot and repaints.
        processor.snapshotLock.store (0);
        meter.updateFromProcessor();
        EXPECT_NE (stateOf (meter), before);
        EXPECT_TRUE (takeRepaint());
        EXPECT_EQ (processor.snapshotLock.load(), 0);
    }
}

TEST_F (MeterTest, PeakRmsUpdatesLeaveLoudnessMembersAlone)
{
    processor.loudnessSnapshot.momentary = -5.0f;
    feedLevels (-10.0f, -10.0f, -10.0f, -10.0f);

    EXPECT_EQ (meter.momentary, -120.0f);
    EXPECT_EQ (meter.readout[0], -120.0f);
    EXPECT_EQ (meter.loudnessHold[0], -120.0f);
    EXPECT_EQ (meter.loudnessHoldTimer[0], 0.0f);
}

TEST_F (MeterTest, ModeChangeClearsReadingsAndKeepsTargetReleaseAndFold)
{
    // The repeated entries also cover switching to the mode already set.
    for (int newMode : { 1, 1, 0, 0 })
    {
        SCOPED_TRACE (newMode);
        feedLevels (0.0f, -3.0f, -6.0f, -9.0f, -1.0f, -2.0f);
        feedLoudness (-10.0f, -12.0f, -14.0f);
        meter.targetLufs = -23.0f;
        meter.setReleaseTime (2.0f);
        meter.collapsed = true;
        // Hovering the strip sets stripHovered, which the mode change must keep.
        uitest::mouseMove (meter, { 5.0f, 50.0f });
        const float previous[5] { meter.previousValues[0], meter.previousValues[1], meter.previousValues[2], meter.previousValues[3], meter.previousValues[4] };
        takeRepaint();

        meter.setLoudnessMode (newMode);

        EXPECT_TRUE (takeRepaint());
        EXPECT_EQ (meter.loudnessMode, newMode);
        EXPECT_FLOAT_EQ (meter.targetLufs, -23.0f);
        EXPECT_FLOAT_EQ (meter.releaseTime, 2.0f);
        // At 2 s, releaseCoef is 1 - exp(-1/120), the same formula as in the coefficient cases.
        EXPECT_FLOAT_EQ (meter.releaseCoef, 1.0f - std::exp (-1.0f / 120.0f));
        EXPECT_TRUE (meter.collapsed);
        EXPECT_TRUE (meter.stripHovered);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ (meter.previousValues[k], previous[k]);

        for (auto v : { meter.peakDisplay[0], meter.peakDisplay[1], meter.rmsDisplay[0], meter.rmsDisplay[1], meter.peakHold[0], meter.peakHold[1], meter.momentary, meter.shortTerm, meter.integrated, meter.loudnessHold[0], meter.loudnessHold[1], meter.loudnessHold[2], meter.rmsSlow[0], meter.rmsSlow[1], meter.peakSlow[0], meter.peakSlow[1], meter.readout[0], meter.readout[1], meter.readout[2] })
            EXPECT_EQ (v, -120.0f);

        for (auto v : { meter.loudnessHoldTimer[0], meter.loudnessHoldTimer[1], meter.loudnessHoldTimer[2], meter.clipHold[0], meter.clipHold[1] })
            EXPECT_EQ (v, 0.0f);

        // Undoes fold and hover so the next pass starts from the same state.
        meter.collapsed = false;
        uitest::mouseExit (meter, { 50.0f, 50.0f });
    }
}

//==============================================================================
struct StripCase
{
    float x, y;
    bool inside;
};

TEST_F (MeterTest, StripHitTestHoverAndPress)
{
    // The strip covers x 0..11 over the full 338 px height, so x 12 and y 338 fall outside it.
    const StripCase cases[] {
        { 11.0f, 100.0f, true },
        { 12.0f, 100.0f, false },
        { 0.0f, 0.0f, true },
        { 11.0f, 337.0f, true },
        { 5.0f, 338.0f, false },
        { 60.0f, 100.0f, false },
    };

    EXPECT_EQ (meter.getStripBounds(), juce::Rectangle<int> (0, 0, 12, 338));

    int clicks = 0;
    meter.onClick = [&clicks]
    { ++clicks; };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.x << ", " << c.y);
        // Each case starts off the strip with its repaint cleared, so entering is the only change.
        uitest::mouseExit (meter, { 60.0f, 100.0f });
        takeRepaint();

        uitest::mouseMove (meter, { c.x, c.y });
        EXPECT_EQ (meter.stripHovered, c.inside);
        EXPECT_EQ (takeRepaint(), c.inside);

        const int before = clicks;
        uitest::mouseDown (meter, { c.x, c.y });
        // A press inside calls onClick once; a press outside calls nothing.
        EXPECT_EQ (clicks - before, c.inside ? 1 : 0);
        EXPECT_FALSE (meter.collapsed); // folding is the editor's job
    }
}

TEST_F (MeterTest, StripRepaintsOnlyWhenThePointerCrossesItsEdge)
{
    const struct
    {
        // Moves that stay inside or stay outside ask for no repaint; only crossing the edge does.
        juce::Point<float> pos;
        bool hovered, repaints;
    } moves[] {
        { { 5.0f, 50.0f }, true, true },
        { { 6.0f, 60.0f }, true, false },
        { { 50.0f, 60.0f }, false, true },
        { { 60.0f, 70.0f }, false, false },
        { { 11.0f, 70.0f }, true, true },
    };

    for (const auto& m : moves)
    {
        uitest::mouseMove (meter, m.pos);
        EXPECT_EQ (meter.stripHovered, m.hovered);
        EXPECT_EQ (takeRepaint(), m.repaints);
    }

    uitest::mouseExit (meter, { 200.0f, 70.0f });
    EXPECT_FALSE (meter.stripHovered);
    EXPECT_TRUE (takeRepaint());
    // A second exit finds the strip already unhovered and repaints nothing.
    uitest::mouseExit (meter, { 200.0f, 70.0f });
    EXPECT_FALSE (takeRepaint());
}

TEST_F (MeterTest, AnyButtonAndModifierPressesTheStrip)
{
    // Right and middle buttons, and a left press with Shift and Ctrl, each count as a strip press.
    const juce::ModifierKeys presses[] { juce::ModifierKeys::rightButtonModifier,
                                         juce::ModifierKeys::middleButtonModifier,
                                         juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier
                                                             | juce::ModifierKeys::shiftModifier
                                                             | juce::ModifierKeys::ctrlModifier) };

    for (const auto& mods : presses)
    {
        bool called = false;
        meter.onClick = [&called]
        { called = true; };
        uitest::mouseDown (meter, { 4.0f, 200.0f }, mods);
        EXPECT_TRUE (called);
        uitest::mouseUp (meter, { 4.0f, 200.0f }, mods);
    }

    meter.onClick = nullptr;
    uitest::mouseDown (meter, { 4.0f, 200.0f }); // no target: nothing happens
}

TEST_F (MeterTest, ScaleFontFollowsTheHeight)
{
    const struct
    {
        int height;
        // A height of 338 gives 11 and 250 gives 8.5; smaller heights, down to 0, stay at 6.
        // Before any size is set, the font is 7.
        float font;
    } cases[] { { 338, 11.0f }, { 250, 8.5f }, { 100, 6.0f }, { 0, 6.0f } };

    for (const auto& c : cases)
    {
        meter.setSize (123, c.height);
        EXPECT_FLOAT_EQ (meter.scaleFont.getHeight(), c.font) << c.height;
    }
}
} // namespace
