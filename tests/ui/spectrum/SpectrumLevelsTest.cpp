/*
 * Unit tests for SpectrumDisplay's per-band level smoothing, peak hold, clip lights, repaint
 * decisions, setters and timer. Most tests set the view's public arrays directly and call
 * stepLevels or timerCallback to advance one tick. The SpectrumLevels fixture pairs a view with a
 * processor that is never prepared. The expected numbers follow the one-step rule bar += coef *
 * (target - bar), with attack at the constant below and release at the coefficient for the current
 * release time. A last suite feeds a sine through a prepared processor and checks which labelled
 * band reads loudest.
 */
#include "RepaintRecorder.h"
#include "UiFixture.h"
#include "ui/spectrum/SpectrumDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Attack coefficient the view should hold for every release time; the step cases multiply it by
// the gap between the target and the bar.
constexpr float attack = 0.964326f;

// holdBand gives a band the same bar, target and last-repainted level, so a step leaves that bar
// still and triggers no repaint from it.
struct SpectrumLevels : ::testing::Test
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view { processor };

    // One band held at a level, both as the bar and as its input.
    void holdBand (int band, float db)
    {
        view.mainDisplay[band] = db;
        view.incomingMain[band] = db;
        view.lastRepaintedMain[band] = db;
    }
};

//==============================================================================
struct CoefficientCase
{
    // requested goes to setReleaseTime; the other three are what the view should then hold, and
    // releaseTime shows any clamping of the request.
    float requested, releaseTime, releaseCoef, peakFallCoef;
};

struct SpectrumCoefficients : ::testing::TestWithParam<CoefficientCase>
{
};

TEST_P (SpectrumCoefficients, FollowTheReleaseTime)
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view (processor);
    const auto c = GetParam();

    view.setReleaseTime (c.requested);

    EXPECT_FLOAT_EQ (view.releaseTime, c.releaseTime);
    // The tolerance is relative, one part in 100000, because the coefficients range from about 0.8
    // down to about 0.0017.
    EXPECT_NEAR (view.releaseCoef, c.releaseCoef, c.releaseCoef * 1.0e-5f);
    EXPECT_NEAR (view.peakFallCoef, c.peakFallCoef, c.peakFallCoef * 1.0e-5f);
    EXPECT_NEAR (view.attackCoef, attack, 1.0e-6f);
}

// The zero and negative requests are clamped up to 0.01 s and give the 0.01 s coefficients.
// peakFallCoef is the same for 0.01 s and 0.1 s, and that value equals releaseCoef at 1 s.
INSTANTIATE_TEST_SUITE_P (ReleaseTimes, SpectrumCoefficients, ::testing::Values (CoefficientCase { 0.01f, 0.01f, 0.811124f, 0.0165285f }, CoefficientCase { 0.1f, 0.1f, 0.153518f, 0.0165285f }, CoefficientCase { 0.8f, 0.8f, 0.0206178f, 0.0103626f }, CoefficientCase { 1.0f, 1.0f, 0.0165285f, 0.00829870f }, CoefficientCase { 5.0f, 5.0f, 0.00332779f, 0.00166529f }, CoefficientCase { 0.0f, 0.01f, 0.811124f, 0.0165285f }, CoefficientCase { -3.0f, 0.01f, 0.811124f, 0.0165285f }));

// A new view starts its timer, uses the 1 s release coefficient and fills the first 62 slots of
// its level, side-peak and last-repainted arrays with the -120 dB floor.
TEST_F (SpectrumLevels, ConstructionStartsSilentWithTheOneSecondRelease)
{
    EXPECT_TRUE (view.isTimerRunning());
    EXPECT_NEAR (view.releaseCoef, 0.0165285f, 1.0e-6f);
    for (int i = 0; i < 62; ++i)
    {
        EXPECT_EQ (view.mainDisplay[i], -120.0f);
        EXPECT_EQ (view.sidePeak[i], -120.0f);
        EXPECT_EQ (view.lastRepaintedSide[i], -120.0f);
    }
}

//==============================================================================
struct StepCase
{
    const char* name;
    float display, incoming, expected;
};

TEST_F (SpectrumLevels, OneStepRisesFastFallsSlowlyAndClampsTheTarget)
{
    const auto release = 0.0165285f;
    // Worked values: one step from -120 toward 0 lands near -4.28 (-120 + 0.964326 * 120). From 0
    // toward -60 it lands near -0.99. A +12 target is clamped to +6, so the bar reaches about
    // 5.79. A -200 target is clamped to -120, so a bar at -50 falls by 0.0165285 * 70, about 1.16
    // dB.
    const StepCase cases[] = {
        { "attack from silence", -120.0f, 0.0f, -120.0f + attack * 120.0f },
        { "release", 0.0f, -60.0f, release * -60.0f },
        { "above +6 aims at +6", 0.0f, 12.0f, attack * 6.0f },
        { "below -120 aims at -120", -50.0f, -200.0f, -50.0f + release * -70.0f },
        { "steady", -30.0f, -30.0f, -30.0f },
    };

    for (const auto& c : cases)
    {
        view.mainDisplay[3] = c.display;
        view.incomingMain[3] = c.incoming;
        // Every case reuses band 3, so its bar and target are written again before each step.
        view.stepLevels();
        EXPECT_NEAR (view.mainDisplay[3], c.expected, 1.0e-3f) << c.name;
    }
}

TEST_F (SpectrumLevels, SideBandsMoveOnlyInMidSide)
{
    for (const auto mode : { 0, 1, 2, 3 })
    {
        view.setAnalysisMode (mode);
        view.sideDisplay[4] = -120.0f;
        view.incomingSide[4] = 0.0f;
        view.stepLevels();
        // Only mode 3 moves the side bar. One attack step from -120 toward 0 reaches about -4.28,
        // above the -10 line, and modes 0 to 2 must leave it at or below that line.
        EXPECT_EQ (view.sideDisplay[4] > -10.0f, mode == 3) << "mode " << mode;
    }
}

//==============================================================================
TEST_F (SpectrumLevels, PeakFollowsHoldsTwoSecondsThenFalls)
{
    // A steady bar at -10 sets the peak to that level and arms its timer with the 2 s hold.
    holdBand (2, -10.0f);
    view.stepLevels();
    EXPECT_EQ (view.mainPeak[2], -10.0f);
    EXPECT_FLOAT_EQ (view.mainPeakTimer[2], 2.0f);

    view.incomingMain[2] = -120.0f;
    // With the target dropped to -120, the peak must still read -10 after 121 more ticks, and by
    // then its timer is at or below zero.
    for (int tick = 1; tick <= 121; ++tick)
        view.stepLevels();
    EXPECT_EQ (view.mainPeak[2], -10.0f) << "the hold runs out on the 121st tick";
    EXPECT_LE (view.mainPeakTimer[2], 0.0f);

    view.stepLevels();
    // The first falling step uses peakFallCoef for the 1 s release: -10 + 0.0082987 * -110, about
    // -10.91.
    EXPECT_NEAR (view.mainPeak[2], -10.0f + 0.00829870f * -110.0f, 1.0e-4f) << "and falls from the next";
}

struct HoldCase
{
    float holdTime, timerLeft;
    bool enabled, falls;
};

TEST_F (SpectrumLevels, PeakBelowTheBarFallsOnlyWhenItsHoldHasRunOut)
{
    // Each case sets the hold time, the enable flag and the time left, then checks whether a peak
    // 20 dB above a steady -40 bar drops in one step. Time left on the timer, a disabled hold or a
    // 99999 hold keep the peak; a 9000 hold with a spent timer does not.
    const HoldCase cases[] = {
        { 2.0f, 0.0f, true, true },
        { 2.0f, 0.5f, true, false },
        { 9000.0f, 0.0f, true, true },
        { 99999.0f, 0.0f, true, false },
        { 2.0f, 0.0f, false, false },
    };

    for (const auto& c : cases)
    {
        view.holdTime = c.holdTime;
        view.peakHoldEnabled = c.enabled;
        holdBand (6, -40.0f);
        view.mainPeak[6] = -20.0f;
        view.mainPeakTimer[6] = c.timerLeft;

        view.stepLevels();

        EXPECT_EQ (view.mainPeak[6] < -20.0f, c.falls) << "hold " << c.holdTime << " timer " << c.timerLeft;
        // With the hold disabled, the step must not touch the timer.
        if (! c.enabled)
        {
            EXPECT_EQ (view.mainPeakTimer[6], c.timerLeft);
        }
    }
}

// In mid-side mode a steady side bar sets its own peak and arms the side timer with the same 2 s
// hold.
TEST_F (SpectrumLevels, SidePeaksAreHeldInMidSide)
{
    view.setAnalysisMode (3);
    view.sideDisplay[1] = -8.0f;
    view.incomingSide[1] = -8.0f;
    view.stepLevels();
    EXPECT_EQ (view.sidePeak[1], -8.0f);
    EXPECT_FLOAT_EQ (view.sidePeakTimer[1], 2.0f);
}

//==============================================================================
TEST_F (SpectrumLevels, ClipLightsAboveMinusPointThreeOnly)
{
    // -0.3 itself stays dark, so the light needs a level strictly above -0.3 dB.
    const std::pair<float, bool> cases[] = { { -0.3f, false }, { -0.29f, true }, { 3.0f, true }, { -6.0f, false } };

    for (const auto& [db, lit] : cases)
    {
        // reset clears the clip state left by the previous case, so each case starts dark.
        view.reset();
        holdBand (9, db);
        view.stepLevels();
        EXPECT_EQ (view.clipping[9], lit) << db;
        EXPECT_EQ (view.anyClip, lit) << db;
    }
}

TEST_F (SpectrumLevels, ClipBoxStaysLitFiftyFiveTicksAndGoesDarkOnTheFiftySixth)
{
    holdBand (0, 0.0f);
    view.stepLevels();
    // Dropping the target after the first lit tick shows that a countdown holds the light, not the
    // level: 55 more ticks stay lit and the 56th goes dark.
    view.incomingMain[0] = -120.0f;

    for (int tick = 1; tick <= 55; ++tick)
    {
        view.stepLevels();
        ASSERT_TRUE (view.clipping[0]) << "tick " << tick;
        ASSERT_TRUE (view.anyClip) << "tick " << tick;
    }

    view.stepLevels();
    EXPECT_FALSE (view.clipping[0]);
    EXPECT_FALSE (view.anyClip);
}

TEST_F (SpectrumLevels, ClipFlagsAboveTheBandCountNeitherCountNorRunDown)
{
    view.setNumBands (62);
    holdBand (40, 1.0f);
    view.stepLevels();
    ASSERT_TRUE (view.anyClip);

    // With 15 bands, band 40 lies outside the counted range. anyClip drops, but the band's flag
    // stays set and its countdown stays at 55.
    view.setNumBands (15);
    view.stepLevels();
    EXPECT_FALSE (view.anyClip);
    EXPECT_TRUE (view.clipping[40]);
    EXPECT_EQ (view.clipHoldTicks[40], 55);

    // Back at 62 bands the band counts again, and the same step runs its countdown on to 54.
    view.setNumBands (62);
    view.stepLevels();
    EXPECT_TRUE (view.anyClip) << "the flag comes back with 62 bands";
    EXPECT_EQ (view.clipHoldTicks[40], 54);
}

//==============================================================================
TEST_F (SpectrumLevels, RepaintsWholeViewOnlyWhenABarMovesMoreThanPointTwoDb)
{
    uitest::render (view, 700, 300);
    auto& repaints = uitest::RepaintRecorder::attachTo (view);

    struct MoveCase
    {
        float move;
        bool repaints;
    };
    const MoveCase cases[] = { { 0.19f, false }, { 0.21f, true }, { -0.19f, false }, { -0.21f, true } };

    for (const auto midSide : { false, true })
    {
        view.setAnalysisMode (midSide ? 3 : 0);
        for (const auto& c : cases)
        {
            holdBand (12, -40.0f);
            view.sideDisplay[12] = view.incomingSide[12] = view.lastRepaintedSide[12] = -40.0f;
            auto& display = midSide ? view.sideDisplay[12] : view.mainDisplay[12];
            auto& incoming = midSide ? view.incomingSide[12] : view.incomingMain[12];
            const auto& last = midSide ? view.lastRepaintedSide[12] : view.lastRepaintedMain[12];
            // Picks a target so one step moves the bar by exactly c.move, since incoming = -40 +
            // move / coef. For +0.21 with attack that is about -39.78; for -0.21 with the 1 s
            // release it is about -52.71.
            incoming = -40.0f + c.move / (c.move > 0.0f ? attack : view.releaseCoef);

            repaints.clear();
            view.stepLevels();

            ASSERT_NEAR (display, -40.0f + c.move, 1.0e-3f);
            EXPECT_EQ (repaints.whole, c.repaints) << "move " << c.move << (midSide ? " side" : " main");
            EXPECT_TRUE (repaints.areas.empty());
            // The last-repainted level is updated to the new bar only when a whole repaint
            // happens; otherwise it stays at -40.
            EXPECT_EQ (last, c.repaints ? display : -40.0f);
        }
    }
}

// A lit clip on band 0 and a falling peak on band 1 change state without moving any bar, and the
// view must request no repaint for them.
TEST_F (SpectrumLevels, PeaksAndClipFlagsAloneDoNotRepaint)
{
    uitest::render (view, 700, 300);
    auto& repaints = uitest::RepaintRecorder::attachTo (view);

    holdBand (0, 0.0f);
    view.mainPeak[1] = -10.0f;
    view.stepLevels();
    ASSERT_TRUE (view.clipping[0]);
    ASSERT_LT (view.mainPeak[1], -10.0f);
    EXPECT_TRUE (repaints.nothing());
}

//==============================================================================
TEST_F (SpectrumLevels, TimerCopiesOnlyTheProcessorsBandCount)
{
    processor.setNumBands (15);
    view.setNumBands (31);
    view.incomingMain[5] = 0.0f;
    view.incomingMain[20] = 0.0f;

    view.timerCallback();

    EXPECT_EQ (view.incomingMain[5], -120.0f) << "copied from the processor";
    EXPECT_EQ (view.incomingMain[20], 0.0f) << "above the processor's count: kept";
    EXPECT_GT (view.mainDisplay[20], -10.0f);
}

// After invalidateBackground, one timer tick on a sized view rebuilds the cached background image.
TEST_F (SpectrumLevels, TimerBuildsAStaleBackground)
{
    view.setSize (700, 300);
    view.invalidateBackground();
    view.timerCallback();
    EXPECT_TRUE (view.backgroundValid);
    EXPECT_TRUE (view.hasBackgroundImage);
}

//==============================================================================
TEST_F (SpectrumLevels, SettersClearWhatTheyOwn)
{
    // light leaves band 7 with a lit clip, a peak and a timer with time left, so each setter can
    // be checked for what it resets and what it keeps.
    auto light = [this]
    {
        holdBand (7, 0.0f);
        view.sideDisplay[7] = -3.0f;
        view.stepLevels();
        view.mainPeakTimer[7] = 1.0f;
    };

    light();
    // Changing the analysis mode clears peaks and their timers but keeps the bar levels.
    view.setAnalysisMode (2);
    EXPECT_EQ (view.analysisMode, 2);
    EXPECT_EQ (view.mainPeak[7], -120.0f);
    EXPECT_EQ (view.mainPeakTimer[7], 0.0f);
    EXPECT_EQ (view.mainDisplay[7], 0.0f) << "levels stay";

    light();
    // Changing the band count resets the bar, target, last-repainted and peak arrays to -120 but
    // keeps the clip flags and anyClip.
    view.setNumBands (62);
    EXPECT_EQ (view.numBands, 62);
    EXPECT_EQ (view.mainDisplay[7], -120.0f);
    EXPECT_EQ (view.sideDisplay[7], -120.0f);
    EXPECT_EQ (view.incomingMain[7], -120.0f);
    EXPECT_EQ (view.lastRepaintedMain[7], -120.0f);
    EXPECT_EQ (view.mainPeak[7], -120.0f);
    EXPECT_TRUE (view.clipping[7]) << "clip state stays";
    EXPECT_TRUE (view.anyClip);

    light();
    // reset clears the levels and the whole clip state, including the hold countdown.
    view.reset();
    EXPECT_EQ (view.mainDisplay[7], -120.0f);
    EXPECT_EQ (view.mainPeak[7], -120.0f);
    EXPECT_FALSE (view.clipping[7]);
    EXPECT_EQ (view.clipHoldTicks[7], 0);
    EXPECT_FALSE (view.anyClip);
}

// A 10 px wide view leaves the background invalid after setNumBands. A 700 px view rebuilds it
// with the 62 bars laid out from left to right.
TEST_F (SpectrumLevels, BandCountChangeRebuildsOnlyAViewLargerThanTenPixels)
{
    view.setSize (10, 300);
    view.setNumBands (15);
    EXPECT_FALSE (view.backgroundValid);

    view.setSize (700, 300);
    view.setNumBands (62);
    EXPECT_TRUE (view.backgroundValid);
    EXPECT_GT (view.bands[61].barX, view.bands[60].barX);
}
} // namespace

namespace
{
// Band count, tone frequency and the label of the band that should read loudest.
struct ToneCase
{
    int bands;
    float hz;
    const char* label;
};

// A running processor fed a steady sine; the view's timer reads what it publishes.
TEST (SpectrumLevelsFromProcessor, AToneShowsUnderItsOwnLabel)
{
    const ToneCase cases[] = { { 31, 1000.0f, "1k" }, { 31, 125.0f, "125" }, { 15, 4000.0f, "4k" }, { 62, 5600.0f, "5k6" } };

    for (const auto& c : cases)
    {
        NalvoAudioProcessor processor;
        processor.setNumBands (c.bands);
        processor.prepareToPlay (48000.0, 512);
        SpectrumDisplay view (processor);
        view.setNumBands (c.bands);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        double phase = 0.0;
        // 48 blocks of 512 samples at 48 kHz give about 0.51 s of tone, with a timer tick after
        // each block so the bars can rise toward what the processor publishes.
        for (int block = 0; block < 48; ++block)
        {
            // The phase grows by 2π·hz/48000 per sample and carries on across blocks, so the sine
            // stays continuous; both channels get the same 0.5 amplitude signal.
            for (int i = 0; i < 512; ++i, phase += juce::MathConstants<double>::twoPi * c.hz / 48000.0)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.5f * (float) std::sin (phase));
            processor.processBlock (buffer, midi);
            view.timerCallback();
        }

        // Index of the highest bar among the first c.bands, looked up in the label table for that
        // band count.
        const auto loudest = (int) (std::max_element (view.mainDisplay, view.mainDisplay + c.bands) - view.mainDisplay);
        EXPECT_STREQ (SpectrumGeometry::bandLabelsFor (c.bands)[loudest], c.label) << c.hz << " Hz, " << c.bands;
        EXPECT_GT (view.mainDisplay[loudest], -20.0f);
    }
}
} // namespace
