/*
 * Checks the level and loudness meters of a processor prepared at 48 kHz with 512-sample blocks.
 * The tests cover the -120 dB silence floor, dB conversions of known amplitudes, and mirroring of
 * a one-channel block. They also cover snapshotLock: a busy lock makes a try fail and delays
 * publication or a loudness reset. Some cases build their own processor when they need another
 * block size or sample rate.
 */
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace TestSignals;

namespace
{
struct PreparedProcessor : public testing::Test
{
    // Each TEST_F gets a fresh processor that is already prepared, so the tests start with no
    // prior readings.
    PreparedProcessor() { processor.prepareToPlay (48000.0, 512); }
    NalvoAudioProcessor processor;
};

std::vector<float> impulse (int length, int position, float value)
{
    std::vector<float> s ((size_t) length, 0.0f);
    s[(size_t) position] = value;
    return s;
}
} // namespace

using ProcessorMeters = PreparedProcessor;

TEST_F (ProcessorMeters, SilenceReadsFloor)
{
    // One second of zeros.
    runMono (processor, std::vector<float> (48000, 0.0f));
    const auto l = levels (processor);
    for (float v : { l.peakL, l.peakR, l.rmsL, l.rmsR, l.holdL, l.holdR })
        EXPECT_EQ (v, -120.0f);
    const auto n = loudness (processor);
    EXPECT_EQ (n.momentary, -120.0f);
    EXPECT_EQ (n.shortTerm, -120.0f);
    EXPECT_EQ (n.integrated, -120.0f);
}

TEST_F (ProcessorMeters, FullScaleSine)
{
    runMono (processor, sine (997.0f, 48000.0, 48000 * 4));
    const auto l = levels (processor);
    // The RMS of a full-scale sine is 1/√2, and 20·log10(0.7071) = -3.0103 dB.
    EXPECT_NEAR (l.rmsL, -3.0103f, 0.02f);
    EXPECT_NEAR (l.rmsR, -3.0103f, 0.02f);
    EXPECT_LE (l.peakL, 0.0f);
    EXPECT_GT (l.peakL, -0.1f);
    const auto n = loudness (processor);
    EXPECT_NEAR (n.momentary, -3.0103f, 0.02f);
    EXPECT_LT (n.integrated, n.momentary) << "it started from the first, still rising readings";
    EXPECT_GT (n.integrated, -6.0f);
}

TEST_F (ProcessorMeters, OneChannelBlockReadsEqualChannels)
{
    juce::AudioBuffer<float> buffer (1, 256);
    buffer.clear();
    // A single 0.5 sample reads 20·log10(0.5) = -6.0206 dB. Only channel 0 exists, and the
    // right-channel readings must equal the left ones.
    buffer.setSample (0, 200, 0.5f);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    const auto l = levels (processor);
    EXPECT_NEAR (l.peakL, -6.0206f, 1.0e-3f);
    EXPECT_EQ (l.peakL, l.peakR);
    EXPECT_EQ (l.rmsL, l.rmsR);
    EXPECT_EQ (l.holdL, l.holdR);
}

TEST_F (ProcessorMeters, PeakAboveFullScale)
{
    // One 128-sample block. A value of 2.0 gives +6.0206 dB, showing peaks are not clipped at 0
    // dB, and -0.25 gives -12.0412 dB from its magnitude.
    run (processor, impulse (128, 3, 2.0f), impulse (128, 3, -0.25f), 128);
    EXPECT_NEAR (levels (processor).peakL, 6.0206f, 1.0e-3f);
    EXPECT_NEAR (levels (processor).peakR, -12.0412f, 1.0e-3f);
}

TEST_F (ProcessorMeters, BusyLockSkipsAStepAndThePeakCoversBothPeriods)
{
    struct Case
    {
        bool lockAtFirstStep;
        float expectedPeak;
    };
    // Without the lock, the second step publishes only its own peak, 0.3. With the lock held
    // during the first step, that step publishes nothing, so the 0.8 from the first period is
    // still in the peak published by the second step.
    const Case cases[] = { { false, 0.3f }, { true, 0.8f } };

    for (const auto& c : cases)
    {
        NalvoAudioProcessor p;
        p.prepareToPlay (48000.0, 128);
        const auto signal = impulse (128, 10, 0.8f);
        // A nonzero snapshotLock acts as if a reader held the lock while processBlock runs.
        p.snapshotLock = c.lockAtFirstStep ? 1 : 0;
        runMono (p, signal, 128);
        p.snapshotLock = 0;
        runMono (p, impulse (128, 70, 0.3f), 128);
        EXPECT_FLOAT_EQ (levels (p).peakL, NalvoAudioProcessor::gainToDecibels (c.expectedPeak)) << c.lockAtFirstStep;
    }
}

TEST_F (ProcessorMeters, FailedTryLeavesDestinationUntouched)
{
    runMono (processor, sine (1000.0f, 48000.0, 4800));
    processor.snapshotLock = 1;

    // The distinct values show that a failed try writes nothing into the destination. The checks
    // after that show the failed try does not change the lock either.
    LevelSnapshot level { 1, 2, 3, 4, 5, 6 };
    LoudnessSnapshot loud { 7, 8, 9 };
    EXPECT_FALSE (processor.tryGetLevelSnapshot (level));
    EXPECT_FALSE (processor.tryGetLoudnessSnapshot (loud));
    EXPECT_EQ (level.peakL, 1.0f);
    EXPECT_EQ (level.holdR, 6.0f);
    EXPECT_EQ (loud.momentary, 7.0f);
    EXPECT_EQ (loud.integrated, 9.0f);
    EXPECT_EQ (processor.snapshotLock.load(), 1);
    processor.snapshotLock = 0;
    EXPECT_TRUE (processor.tryGetLevelSnapshot (level));
    // A successful try releases the lock again.
    EXPECT_EQ (processor.snapshotLock.load(), 0);
}

TEST_F (ProcessorMeters, ResetWithTheLockFree)
{
    runMono (processor, sine (1000.0f, 48000.0, 48000, 0.5f));
    const auto before = levels (processor);
    // With the lock free, the reset clears all loudness readings and the slow ring at once. The
    // level readings are left as they were.
    processor.resetLoudness();

    const auto n = loudness (processor);
    EXPECT_EQ (n.momentary, -120.0f);
    EXPECT_EQ (n.shortTerm, -120.0f);
    EXPECT_EQ (n.integrated, -120.0f);
    EXPECT_EQ (levels (processor).rmsL, before.rmsL);
    EXPECT_EQ (processor.getLoudnessAverages().getSlowRing().getCount(), 0.0f);
}

TEST_F (ProcessorMeters, ResetMeetingABusyLockIsDoneByTheNextStep)
{
    runMono (processor, sine (1000.0f, 48000.0, 48000, 0.5f), 128);
    // 48000 samples in blocks of 128 make 375 steps, so the slow ring holds well over 100
    // readings.
    ASSERT_GT (processor.getLoudnessAverages().getSlowRing().getCount(), 100.0f);

    processor.snapshotLock = 1; // a snapshot step in progress
    // The lock is busy, so the reset is only requested here. The next step carries it out,
    // clearing both rings before adding its own reading, which leaves a count of 1 in each.
    processor.resetLoudness();
    processor.snapshotLock = 0;

    runMono (processor, sine (1000.0f, 48000.0, 128, 0.1f), 128);
    const auto& averages = processor.getLoudnessAverages();
    EXPECT_EQ (averages.getFastRing().getCount(), 1.0f);
    EXPECT_EQ (averages.getSlowRing().getCount(), 1.0f);
    const auto n = loudness (processor);
    const auto l = levels (processor);
    // Both channels carry the same signal, so the mean of the two RMS readings equals each one.
    // With a single reading in the ring, the integrated value equals the momentary value.
    EXPECT_FLOAT_EQ (n.momentary, (l.rmsL + l.rmsR) * 0.5f);
    EXPECT_FLOAT_EQ (n.integrated, n.momentary);

    // The request is used up: the step after that adds to the rings again.
    runMono (processor, sine (1000.0f, 48000.0, 128, 0.1f), 128);
    EXPECT_EQ (processor.getLoudnessAverages().getFastRing().getCount(), 2.0f);
}

TEST_F (ProcessorMeters, HoldAcrossSnapshots)
{
    NalvoAudioProcessor p;
    p.prepareToPlay (44100.0, 128);
    // The peak of 0.5 at sample 0 is held for holdSamples samples and then falls by release each
    // sample.
    runMono (p, impulse (128, 0, 0.5f), 128);
    float expected = 0.5f;
    int position = 128;
    // The decay factor per sample for a 0.8 s time constant at 44.1 kHz is exp(-1/35280).
    const float release = (float) std::exp (-1.0f / (44100.0f * 0.8f));

    // 250 steps of 128 samples trace the hold sample by sample over 32000 samples after the
    // impulse.
    for (int step = 0; step < 250; ++step)
    {
        runMono (p, std::vector<float> (128, 0.0f), 128);
        for (int i = 0; i < 128; ++i, ++position)
            if (position > LevelMeter::holdSamples)
                expected *= release;

        ASSERT_NEAR (levels (p).holdL, NalvoAudioProcessor::gainToDecibels (expected), 1.0e-3f) << position;
    }

    EXPECT_LT (levels (p).holdL, -6.5f);
}
