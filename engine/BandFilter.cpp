#include "engine/BandFilter.h"

#include <algorithm>
#include <cmath>

float limitCentreFrequency (float frequency, float sampleRate) noexcept
{
    // At 48 kHz the upper limit is 21600 Hz, so the 22400 Hz band of the 62-band grid is designed
    // at 21600 Hz.
    return frequency < 10.0f ? 10.0f : std::min (0.45f * sampleRate, frequency);
}

void BandFilter::setBandPass (float frequency, float sampleRate, float q) noexcept
{
    const float w0 = limitCentreFrequency (frequency, sampleRate) * 6.2831855f / sampleRate;
    const float alpha = std::sin (w0) / (2.0f * q);
    // Every coefficient is divided by a0 = 1 + alpha.
    const float n = 1.0f / (1.0f + alpha);

    b0 = alpha * n;
    b1 = 0.0f;
    b2 = -alpha * n;
    a1 = -2.0f * std::cos (w0) * n;
    a2 = (1.0f - alpha) * n;
    clearState();
}
