/*
 * Feeds LoudnessAverages sequences of decibel readings and checks several things: the momentary
 * and short-term window averages, the absolute and relative gates on the integrated value, the
 * ring bookkeeping, and reset.
 */
#include "engine/LoudnessAverages.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <vector>

namespace
{
// Returns only the snapshot after the last reading.
LoudnessSnapshot feed (LoudnessAverages& averages, const std::vector<float>& readings)
{
    LoudnessSnapshot last;

    for (float r : readings)
        last = averages.addReading (r);

    return last;
}
} // namespace

TEST (LoudnessAverages, ReadingsAndGate)
{
    struct Case
    {
        const char* name;
        std::vector<float> readings;
        float momentary, shortTerm, integrated;
    };
    // Readings at or below -119 are stored but not counted. With -30 then -50, the momentary mean
    // is -40, exactly 10 dB under the integrated -30, so integrated stays put. With -49.8 the mean
    // is -39.9, which passes and blends in at a weight of 0.002.
    const Case cases[] = {
        { "silence is stored but not counted", { -120.0f, -120.0f }, -120.0f, -120.0f, -120.0f },
        { "minus 119 is not counted", { -119.0f }, -120.0f, -120.0f, -120.0f },
        { "first reading after silence counts whole", { -120.0f, -120.0f, -20.0f }, -20.0f, -20.0f, -20.0f },
        { "minus 70 does not pass the gate", { -70.0f }, -70.0f, -70.0f, -120.0f },
        { "just above minus 70 passes", { -69.9f }, -69.9f, -69.9f, -69.9f },
        { "momentary at the relative gate does not update", { -30.0f, -50.0f }, -40.0f, -40.0f, -30.0f },
        { "momentary above the relative gate updates", { -30.0f, -49.8f }, (-30.0f + -49.8f) / 2.0f, (-30.0f + -49.8f) / 2.0f, -30.0f * 0.998f + ((-30.0f + -49.8f) / 2.0f) * 0.002f },
    };

    for (const auto& c : cases)
    {
        LoudnessAverages averages;
        const auto result = feed (averages, c.readings);
        EXPECT_FLOAT_EQ (result.momentary, c.momentary) << c.name;
        EXPECT_FLOAT_EQ (result.shortTerm, c.shortTerm) << c.name;
        EXPECT_FLOAT_EQ (result.integrated, c.integrated) << c.name;
    }
}

TEST (LoudnessAverages, WindowsForgetOldReadings)
{
    LoudnessAverages averages;
    feed (averages, std::vector<float> (24, -10.0f));
    const auto result = feed (averages, std::vector<float> (24, -20.0f));

    EXPECT_FLOAT_EQ (result.momentary, -20.0f);
    EXPECT_FLOAT_EQ (result.shortTerm, -15.0f);
    // The 24 readings of -20 fill the fast window alone, while the slow window still averages all
    // 48. The fast position wrapping back to 0 after 48 writes shows a fast length of 24.
    EXPECT_EQ (averages.getFastRing().getCount(), 24.0f);
    EXPECT_EQ (averages.getSlowRing().getCount(), 48.0f);
    EXPECT_EQ (averages.getFastRing().getPosition(), 0);
    EXPECT_EQ (averages.getSlowRing().getPosition(), 48);
}

TEST (LoudnessAverages, CountsAndSumsMatchTheRings)
{
    LoudnessAverages averages;
    juce::Random random (7);

    for (int i = 0; i < 1000; ++i)
    {
        // About half the readings are silent, so counted entries keep entering and leaving the
        // ring.
        averages.addReading (random.nextBool() ? -120.0f : -60.0f + 50.0f * random.nextFloat());

        const auto& ring = averages.getSlowRing();
        float count = 0.0f, sum = 0.0f;

        // Recomputes count and sum from the whole slow ring after every reading. The 0.05
        // tolerance absorbs float drift in the running sum.
        for (int e = 0; e < ring.length; ++e)
            if (ring.getEntries()[e] > -119.0f)
            {
                count += 1.0f;
                sum += ring.getEntries()[e];
            }

        ASSERT_EQ (ring.getCount(), count);
        ASSERT_NEAR (ring.getSum(), sum, 0.05f);
    }
}

TEST (LoudnessAverages, ResetClearsEverything)
{
    LoudnessAverages averages;
    feed (averages, { -10.0f, -12.0f, -14.0f });
    averages.reset();

    EXPECT_EQ (averages.getIntegrated(), -120.0f);
    EXPECT_EQ (averages.getFastRing().getCount(), 0.0f);
    EXPECT_EQ (averages.getSlowRing().getSum(), 0.0f);
    EXPECT_EQ (averages.getSlowRing().getPosition(), 0);
    EXPECT_EQ (averages.getSlowRing().getEntries()[0], -120.0f);

    // After reset, the first counted reading becomes the integrated value directly, just as after
    // silence.
    const auto result = averages.addReading (-50.0f);
    EXPECT_FLOAT_EQ (result.integrated, -50.0f);
}
