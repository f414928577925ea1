#include "engine/LevelMeter.h"

#include "engine/Decibels.h"

#include <algorithm>

void LevelMeter::prepare (double sampleRate) noexcept
{
    const auto fs = (float) sampleRate;
    // At 48 kHz, fs * 0.3 is 14400 samples, so rmsAlpha is about 6.9e-5 and the mean square moves
    // about 1/14400 of the way to each new square.
    rmsAlpha = 1.0f - std::exp (-1.0f / (fs * 0.3f));
    holdRelease = std::exp (-1.0f / (fs * 0.8f));
    reset();
}

void LevelMeter::reset() noexcept
{
    for (auto& channel : channels)
        channel = {};
}

void LevelMeter::read (LevelSnapshot& destination) noexcept
{
    destination.peakL = Decibels::fromGain (channels[0].blockPeak);
    destination.peakR = Decibels::fromGain (channels[1].blockPeak);
    // Only the block peaks restart; the mean square and hold run on across reads.
    channels[0].blockPeak = 0.0f;
    channels[1].blockPeak = 0.0f;

    // max keeps sqrt away from a negative mean square.
    destination.rmsL = Decibels::fromGain (std::sqrt (std::max (channels[0].meanSquare, 0.0f)));
    destination.rmsR = Decibels::fromGain (std::sqrt (std::max (channels[1].meanSquare, 0.0f)));

    destination.holdL = Decibels::fromGain (channels[0].holdPeak);
    destination.holdR = Decibels::fromGain (channels[1].holdPeak);
}
