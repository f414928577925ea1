/*
 * Filters the output down to the soloed band with a trapezoidal state-variable band-pass.
 * setCentre and clearState, called from the message thread, store the angle, Q and integrator
 * states as atomics. process turns angle and Q into coefficients once per block and runs each
 * channel from its stored states, writing them back at the end.
 */
#include "engine/SoloFilter.h"

#include "engine/BandFilter.h"

#include <cmath>

void SoloFilter::setCentre (float frequency, float sampleRate, float newQ) noexcept
{
    q.store (newQ, std::memory_order_relaxed);
    // Example: 1000 Hz at 48000 Hz gives 0.1309 radians per sample, and process then uses g =
    // tan(0.06545) ≈ 0.0655.
    w0.store (limitCentreFrequency (frequency, sampleRate) * 6.2831855f / sampleRate, std::memory_order_relaxed);
    clearState();
}

void SoloFilter::clearState() noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        ic1[c].store (0.0f, std::memory_order_relaxed);
        ic2[c].store (0.0f, std::memory_order_relaxed);
    }
}

void SoloFilter::process (float* left, float* right, int numSamples) noexcept
{
    const float g = std::tan (w0.load (std::memory_order_relaxed) * 0.5f);
    const float k = 1.0f / q.load (std::memory_order_relaxed);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const Coefficients coefficients { k, a1, a2, g * a2 };

    processChannel (left, numSamples, 0, coefficients);

    if (right != nullptr)
        processChannel (right, numSamples, 1, coefficients);
}

void SoloFilter::processChannel (float* samples, int numSamples, int channel, const Coefficients& c) noexcept
{
    float s1 = ic1[channel].load (std::memory_order_relaxed);
    float s2 = ic2[channel].load (std::memory_order_relaxed);

    for (int i = 0; i < numSamples; ++i)
    {
        const float d = samples[i] - s2;
        const float bp = c.a1 * s1 + c.a2 * d;
        const float lp = s2 + c.a2 * s1 + c.a3 * d;
        // Each integrator advances trapezoidally: its new state is twice its output minus its old
        // state.
        s1 = 2.0f * bp - s1;
        s2 = 2.0f * lp - s2;
        samples[i] = c.k * bp;

        // A non-finite input would keep the states non-finite for good: start again from rest.
        if (! std::isfinite (s1 + s2))
            s1 = s2 = 0.0f;
    }

    ic1[channel].store (s1, std::memory_order_relaxed);
    ic2[channel].store (s2, std::memory_order_relaxed);
}
