#pragma once

/** The fixed band grids and the settings that go with each band count. */
namespace BandGrid
{
/** Largest band count. */
constexpr int maxBands = 62;

/** Centre frequencies in Hz, 2/3 octave apart. */
inline constexpr float bandFrequencies15[15] = { 25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000 };

/** Centre frequencies in Hz, 1/3 octave apart. */
inline constexpr float bandFrequencies31[31] = { 20, 25, 31.5f, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000 };

/** Centre frequencies in Hz, 1/6 octave apart. */
inline constexpr float bandFrequencies62[62] = { 20, 22.4f, 25, 28, 31.5f, 35.5f, 40, 45, 50, 56, 63, 71, 80, 90, 100, 112, 125, 140, 160, 180, 200, 224, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150, 3550, 4000, 4500, 5000, 5600, 6300, 7100, 8000, 9000, 10000, 11200, 12500, 14000, 16000, 18000, 20000, 22400 };

/** 15 and 62 stand; any other requested count becomes 31. */
constexpr int normaliseCount (int requestedCount) noexcept
{
    return requestedCount == 62 || requestedCount == 15 ? requestedCount : 31;
}

/** The grid of a band count: 62, 15, or 31 for any other count. */
constexpr const float* frequencies (int bandCount) noexcept
{
    return bandCount == 62 ? bandFrequencies62 : (bandCount == 15 ? bandFrequencies15 : bandFrequencies31);
}

/** Quality factor of the analysis bands. */
constexpr float analysisQ (int bandCount) noexcept
{
    return bandCount == 62 ? 8.65f : (bandCount == 15 ? 2.87f : 4.32f);
}

/** Quality factor of the solo filter (wider than the analysis bands). */
constexpr float soloQ (int bandCount) noexcept
{
    return bandCount == 62 ? 6.0f : (bandCount == 15 ? 2.0f : 3.0f);
}

/** Samples per envelope step of 0.999: the envelope falls 4.3 dB per 1000 * D samples. */
constexpr int envelopeStepSamples (int bandCount) noexcept
{
    return bandCount >= 62 ? 4 : (bandCount >= 31 ? 2 : 1);
}
} // namespace BandGrid
