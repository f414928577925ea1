#pragma once

#include <cmath>

namespace Decibels
{
/** Floor of every level in dB: silence. */
constexpr float silence = -120.0f;

/** 20 * log10 (gain), or -120 below a gain of 1e-10; no upper limit. [any thread] */
inline float fromGain (float gain) noexcept
{
    return gain < 1.0e-10f ? silence : 20.0f * std::log10 (gain);
}

/** 10 * log10 (power) clamped to [-120, +6], or -120 below a power of 1e-20. [any thread] */
inline float fromPower (float power) noexcept
{
    if (power < 1.0e-20f)
        return silence;

    const float v = 10.0f * std::log10 (power);
    return v < silence ? silence : (v < 6.0f ? v : 6.0f);
}
} // namespace Decibels
