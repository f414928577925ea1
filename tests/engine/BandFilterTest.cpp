/*
 * Tests BandFilter's band-pass design: unity gain at the centre, the b0, 0, -b0 numerator, and
 * limiting of the centre frequency. It also checks that a new design clears the state, and the
 * envelope rule. BandGrid's count normalisation and its per-count Q and envelope step are covered
 * as well.
 */
#include "engine/BandFilter.h"
#include "engine/BandGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Taking the filter by value means each call starts from the same state. It runs one second of
// sine and keeps the peak from the second half, after the transient. At 48000 that is samples
// 24001 to 47999.
float steadyPeak (BandFilter filter, float frequency, float sampleRate)
{
    float peak = 0.0f;
    const int n = (int) sampleRate;

    for (int i = 0; i < n; ++i)
    {
        const float y = filter.processSample ((float) std::sin (2.0 * M_PI * frequency * i / sampleRate));
        if (i > n / 2)
            peak = std::max (peak, std::abs (y));
    }

    return peak;
}
} // namespace

TEST (BandFilter, BandPassHasUnityGainAtItsCentre)
{
    struct Case
    {
        float frequency, sampleRate, q;
    };
    const Case cases[] = { { 1000.0f, 48000.0f, 4.32f }, { 100.0f, 44100.0f, 8.65f }, { 10000.0f, 96000.0f, 2.87f } };

    for (const auto& c : cases)
    {
        BandFilter filter;
        filter.setBandPass (c.frequency, c.sampleRate, c.q);
        EXPECT_EQ (filter.b1, 0.0f);
        EXPECT_EQ (filter.b2, -filter.b0);
        EXPECT_NEAR (steadyPeak (filter, c.frequency, c.sampleRate), 1.0f, 0.01f) << c.frequency;
        // An octave above the centre must come out below half amplitude.
        EXPECT_LT (steadyPeak (filter, c.frequency * 2.0f, c.sampleRate), 0.5f) << c.frequency;
    }
}

TEST (BandFilter, CentreIsLimitedToTheUsableRange)
{
    struct Case
    {
        float frequency, sampleRate, designedAt;
    };
    // The centre is held to [10 Hz, 0.45 * rate]. At 44100 both 20000 and 22400 become 19845. At
    // 48000, 20000 stays and 22400 becomes 21600. 5 Hz becomes 10.
    const Case cases[] = {
        { 20000.0f, 44100.0f, 0.45f * 44100.0f },
        { 22400.0f, 44100.0f, 0.45f * 44100.0f },
        { 20000.0f, 48000.0f, 20000.0f },
        { 22400.0f, 48000.0f, 21600.0f },
        { 5.0f, 48000.0f, 10.0f },
    };

    for (const auto& c : cases)
    {
        BandFilter limited, direct;
        limited.setBandPass (c.frequency, c.sampleRate, 4.32f);
        direct.setBandPass (c.designedAt, c.sampleRate, 4.32f);
        // Exact equality holds only if the limit is applied before any coefficient maths.
        EXPECT_EQ (limited.b0, direct.b0) << c.frequency;
        EXPECT_EQ (limited.a1, direct.a1) << c.frequency;
        EXPECT_EQ (limited.a2, direct.a2) << c.frequency;
    }
}

TEST (BandFilter, DesignClearsStateAndEnvelope)
{
    BandFilter filter;
    filter.setBandPass (1000.0f, 48000.0f, 4.32f);
    for (int i = 0; i < 10; ++i)
        filter.step (1.0f, 0.999f);
    ASSERT_GT (filter.env, 0.0f);

    filter.setBandPass (1000.0f, 48000.0f, 4.32f);
    EXPECT_EQ (filter.x1, 0.0f);
    EXPECT_EQ (filter.y2, 0.0f);
    EXPECT_EQ (filter.env, 0.0f);
}

TEST (BandFilter, EnvelopeTakesPeaksAtOnceAndDecaysByTheFactor)
{
    BandFilter filter;
    // The defaults for the other coefficients are assumed to be zero, so the output is the input.
    filter.b0 = 1.0f; // a plain wire: y = x
    filter.step (0.5f, 0.999f);
    // 0.5 squared is taken at once. The next 0.25 is not greater than env, so env decays by 0.999
    // instead.
    EXPECT_EQ (filter.env, 0.25f);
    filter.step (0.5f, 0.999f);
    EXPECT_EQ (filter.env, 0.25f * 0.999f);
    filter.step (0.0f, 0.999f);
    EXPECT_EQ (filter.env, 0.25f * 0.999f * 0.999f);
}

TEST (BandGrid, CountsGridsAndSettings)
{
    struct Case
    {
        int requested, count;
        const float* grid;
        float q, soloQ;
        int envelopeStep;
    };
    // Counts other than 15 and 62 (here 40, 0 and -5) fall back to the 31-band grid and its
    // settings.
    const Case cases[] = {
        { 15, 15, BandGrid::bandFrequencies15, 2.87f, 2.0f, 1 },
        { 31, 31, BandGrid::bandFrequencies31, 4.32f, 3.0f, 2 },
        { 62, 62, BandGrid::bandFrequencies62, 8.65f, 6.0f, 4 },
        { 40, 31, BandGrid::bandFrequencies31, 4.32f, 3.0f, 2 },
        { 0, 31, BandGrid::bandFrequencies31, 4.32f, 3.0f, 2 },
        { -5, 31, BandGrid::bandFrequencies31, 4.32f, 3.0f, 2 },
    };

    for (const auto& c : cases)
    {
        const int count = BandGrid::normaliseCount (c.requested);
        EXPECT_EQ (count, c.count) << c.requested;
        EXPECT_EQ (BandGrid::frequencies (c.requested), c.grid) << c.requested;
        EXPECT_EQ (BandGrid::analysisQ (count), c.q);
        EXPECT_EQ (BandGrid::soloQ (count), c.soloQ);
        EXPECT_EQ (BandGrid::envelopeStepSamples (count), c.envelopeStep);
    }

    // Fixed points: band 17 of 31 sits at 1000 Hz, the 62-band grid tops out at 22400 Hz, and the
    // 15-band grid starts at 25 Hz.
    EXPECT_EQ (BandGrid::bandFrequencies31[17], 1000.0f);
    EXPECT_EQ (BandGrid::bandFrequencies62[61], 22400.0f);
    EXPECT_EQ (BandGrid::bandFrequencies15[0], 25.0f);
}
