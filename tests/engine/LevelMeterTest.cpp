/*
 * Checks decibel conversion and LevelMeter: the conversion floor, the coefficients derived from
 * the rate, a peak that restarts at each read, RMS settling, and a peak hold with its timed decay.
 */
#include "engine/LevelMeter.h"
#include "engine/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (Decibels, GainAndPowerConversions)
{
    struct Case
    {
        float value;
        float fromGain, fromPower;
    };
    // Values whose decibel figure would fall below -120 read as the floor. For example, gain 9e-11
    // would be about -201 dB, while the same value as power gives -100.46 dB.
    const Case cases[] = {
        { 0.0f, -120.0f, -120.0f },
        { 9.0e-11f, -120.0f, -100.457575f },
        { 1.0e-21f, -120.0f, -120.0f },
        { 1.0f, 0.0f, 0.0f },
        { 0.5f, -6.0206f, -3.0103f },
        { 2.0f, 6.0206f, 3.0103f },
        { 10.0f, 20.0f, 6.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_NEAR (Decibels::fromGain (c.value), c.fromGain, 1.0e-3f) << c.value;
        EXPECT_NEAR (Decibels::fromPower (c.value), c.fromPower, 1.0e-3f) << c.value;
    }
}

TEST (LevelMeter, CoefficientsFollowTheRate)
{
    LevelMeter meter;
    meter.prepare (44100.0);
    // The expected constants are pinned for 44.1 kHz; changing the meter's timing means updating
    // them.
    EXPECT_NEAR (meter.getRmsAlpha(), 7.558e-5f, 1.0e-8f);
    EXPECT_NEAR (meter.getHoldRelease(), 0.99997163f, 1.0e-8f);
}

TEST (LevelMeter, SilenceReadsFloor)
{
    LevelMeter meter;
    meter.prepare (48000.0);

    for (int i = 0; i < 1000; ++i)
        meter.process (0.0f, 0.0f);

    LevelSnapshot s;
    meter.read (s);
    for (float v : { s.peakL, s.peakR, s.rmsL, s.rmsR, s.holdL, s.holdR })
        EXPECT_EQ (v, -120.0f);
}

TEST (LevelMeter, PeakCoversOnePeriodAndRestarts)
{
    LevelMeter meter;
    meter.prepare (48000.0);
    // Peak takes the largest magnitude since the last read: 2.0 gives +6.02 dB on the left and
    // |-0.25| gives -12.04 dB on the right.
    meter.process (2.0f, -0.25f);
    meter.process (0.1f, 0.0f);

    LevelSnapshot first;
    meter.read (first);
    EXPECT_NEAR (first.peakL, 6.0206f, 1.0e-3f);
    EXPECT_NEAR (first.peakR, -12.0412f, 1.0e-3f);

    // Reading restarts the peak, so only this 0.1 (-20 dB) counts and the silent right channel
    // reads the floor.
    meter.process (0.1f, 0.0f);
    LevelSnapshot second;
    meter.read (second);
    EXPECT_NEAR (second.peakL, -20.0f, 1.0e-3f);
    EXPECT_EQ (second.peakR, -120.0f);
}

TEST (LevelMeter, FullScaleSineRmsSettlesAtMinusThreeDecibels)
{
    LevelMeter meter;
    meter.prepare (48000.0);

    // Four seconds let the RMS average settle. The right channel is inverted, which squaring
    // removes.
    for (int i = 0; i < 48000 * 4; ++i)
    {
        const auto x = (float) std::sin (2.0 * M_PI * 1000.0 * i / 48000.0);
        meter.process (x, -x);
    }

    LevelSnapshot s;
    meter.read (s);
    EXPECT_NEAR (s.rmsL, -3.0103f, 0.02f);
    EXPECT_NEAR (s.rmsR, -3.0103f, 0.02f);
    EXPECT_LE (s.peakL, 0.0f);
    // Sampled at 48 kHz, the 1 kHz sine reaches within 0.01 dB of full scale.
    EXPECT_GT (s.peakL, -0.01f);
}

TEST (LevelMeter, HoldLastsTwentyFourThousandSamplesThenDecays)
{
    LevelMeter meter;
    meter.prepare (44100.0);
    meter.process (0.5f, 0.0f);

    // Models the hold: it keeps 0.5 for holdSamples zero samples, then each further sample
    // multiplies it by the release factor. So checkpoint 24001 expects one multiplication and
    // 24002 expects two.
    float expected = 0.5f;
    const int checkpoints[] = { 1, 23999, 24000, 24001, 24002, 30000 };
    int done = 0;

    for (int checkpoint : checkpoints)
    {
        for (; done < checkpoint; ++done)
        {
            meter.process (0.0f, 0.0f);
            if (done >= LevelMeter::holdSamples)
                expected *= meter.getHoldRelease();
        }

        LevelSnapshot s;
        meter.read (s);
        EXPECT_FLOAT_EQ (s.holdL, Decibels::fromGain (expected)) << checkpoint;
    }

    EXPECT_LT (expected, 0.5f);
}

TEST (LevelMeter, EqualSampleRestartsTheHold)
{
    LevelMeter meter;
    meter.prepare (44100.0);
    meter.process (0.5f, 0.0f);

    for (int i = 0; i < 20000; ++i)
        meter.process (0.0f, 0.0f);

    // A sample equal in magnitude to the held value restarts the hold timer. 20000 samples later,
    // 40001 after the first peak, the hold has not yet begun to decay.
    meter.process (-0.5f, 0.0f);

    for (int i = 0; i < 20000; ++i)
        meter.process (0.0f, 0.0f);

    LevelSnapshot s;
    meter.read (s);
    EXPECT_FLOAT_EQ (s.holdL, Decibels::fromGain (0.5f));
}
