/*
 * Checks SoloFilter by itself. The cases show how setCentre sets Q and a clamped w0: the centre is
 * kept within 10 Hz and 0.45·sampleRate. They also show unity gain at the centre, and that a null
 * right pointer filters the left channel only. Calling setCentre again restarts the filter from
 * rest, and output recovers after a non-finite sample.
 */
#include "engine/SoloFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
std::vector<float> sine (float frequency, float sampleRate, int n)
{
    std::vector<float> s ((size_t) n);
    for (int i = 0; i < n; ++i)
        s[(size_t) i] = (float) std::sin (2.0 * M_PI * frequency * i / sampleRate);
    return s;
}

// Only the second half is measured, after the start-up transient has settled.
float peakOfSecondHalf (const std::vector<float>& s)
{
    float peak = 0.0f;
    for (size_t i = s.size() / 2; i < s.size(); ++i)
        peak = std::max (peak, std::abs (s[i]));
    return peak;
}
} // namespace

TEST (SoloFilter, CentreAndQ)
{
    struct Case
    {
        float frequency, sampleRate, q, w0;
    };
    // 22400 Hz at 44.1 kHz is clamped down to 0.45·44100 = 19845 Hz. 5 Hz is raised to 10 Hz.
    const Case cases[] = {
        { 1000.0f, 48000.0f, 3.0f, 1000.0f * 6.2831855f / 48000.0f },
        { 22400.0f, 44100.0f, 6.0f, (0.45f * 44100.0f) * 6.2831855f / 44100.0f },
        { 5.0f, 48000.0f, 2.0f, 10.0f * 6.2831855f / 48000.0f },
    };

    for (const auto& c : cases)
    {
        SoloFilter filter;
        filter.setCentre (c.frequency, c.sampleRate, c.q);
        EXPECT_EQ (filter.getQ(), c.q);
        EXPECT_EQ (filter.getW0(), c.w0);
    }
}

TEST (SoloFilter, UnityGainAtCentreLessAway)
{
    struct Case
    {
        float centre, probe, sampleRate, q, minGain, maxGain;
    };
    const Case cases[] = {
        { 1000.0f, 1000.0f, 48000.0f, 3.0f, 0.99f, 1.01f },
        { 1000.0f, 2000.0f, 48000.0f, 3.0f, 0.0f, 0.3f },
        { 100.0f, 100.0f, 44100.0f, 6.0f, 0.99f, 1.01f },
        { 10000.0f, 10000.0f, 96000.0f, 2.0f, 0.99f, 1.01f },
    };

    for (const auto& c : cases)
    {
        SoloFilter filter;
        filter.setCentre (c.centre, c.sampleRate, c.q);
        // Each probe lasts one second at its sample rate.
        auto s = sine (c.probe, c.sampleRate, (int) c.sampleRate);
        filter.process (s.data(), nullptr, (int) s.size());
        const float gain = peakOfSecondHalf (s);
        EXPECT_GE (gain, c.minGain) << c.centre << " " << c.probe;
        EXPECT_LE (gain, c.maxGain) << c.centre << " " << c.probe;
    }
}

TEST (SoloFilter, ChannelsKeepTheirOwnStatesAndRestartFromRest)
{
    SoloFilter filter;
    filter.setCentre (1000.0f, 48000.0f, 3.0f);
    auto left = sine (1000.0f, 48000.0f, 300);
    std::vector<float> right (300, 0.0f);
    auto firstLeft = left;
    filter.process (firstLeft.data(), right.data(), 300);

    for (float r : right)
        EXPECT_EQ (r, 0.0f);

    filter.setCentre (1000.0f, 48000.0f, 3.0f);
    auto again = left;
    // Setting the same centre again must clear the left state, so filtering the same input a
    // second time gives identical output. The right channel, fed only zeros earlier, stayed at
    // exactly zero.
    filter.process (again.data(), nullptr, 300);
    EXPECT_EQ (again, firstLeft);
}

TEST (SoloFilter, RecoversFromNonFiniteInput)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    for (float b : bad)
    {
        SoloFilter filter;
        filter.setCentre (1000.0f, 48000.0f, 3.0f);
        auto s = sine (1000.0f, 48000.0f, 48000);
        // The bad value enters the filter at sample 100.
        s[100] = b;
        filter.process (s.data(), nullptr, (int) s.size());

        for (size_t i = 101; i < s.size(); ++i)
            ASSERT_TRUE (std::isfinite (s[i])) << b << " at " << i;

        // After the bad sample, the output must return to unity gain at the centre.
        EXPECT_NEAR (peakOfSecondHalf (s), 1.0f, 0.01f);
    }
}
