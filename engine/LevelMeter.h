#pragma once

#include "engine/Snapshots.h"

#include <cmath>

/** Peak, RMS and peak-hold meters of the left and right channel. */
class LevelMeter final
{
public:
    /** Samples a new peak is held before it starts to decay (a count, not a time). */
    static constexpr int holdSamples = 24000;

    /** Sets the RMS smoothing (0.3 s) and the hold decay (0.8 s) for a rate in Hz and clears the meters. [message thread, no block running] */
    void prepare (double sampleRate) noexcept;
    /** Clears peaks, mean squares and holds; keeps the coefficients. [message thread, no block running] */
    void reset() noexcept;

    /** Feeds one stereo sample. [audio thread] */
    void process (float left, float right) noexcept
    {
        channels[0].process (left, rmsAlpha, holdRelease);
        channels[1].process (right, rmsAlpha, holdRelease);
    }

    /** Writes peak, RMS and hold in dBFS into the snapshot and starts a new peak period. [audio thread] */
    void read (LevelSnapshot& destination) noexcept;

    /** Per-sample smoothing coefficient of the mean square. [any thread, no block running] */
    float getRmsAlpha() const noexcept { return rmsAlpha; }
    /** Per-sample decay factor of the hold once it runs out. [any thread, no block running] */
    float getHoldRelease() const noexcept { return holdRelease; }

private:
    struct Channel
    {
        float blockPeak = 0.0f; // largest magnitude since the last read
        float meanSquare = 0.0f; // one-pole smoothed square
        float holdPeak = 0.0f; // held magnitude
        int holdCount = 0; // samples left in the current hold

        void process (float x, float alpha, float release) noexcept
        {
            const float a = std::abs (x);

            if (a > blockPeak)
                blockPeak = a;

            meanSquare = meanSquare + (x * x - meanSquare) * alpha;

            if (a >= holdPeak)
            {
                holdPeak = a;
                holdCount = holdSamples;
            }
            else if (holdCount > 0)
            {
                --holdCount;
            }
            else
            {
                holdPeak = holdPeak * release;
            }
        }
    };

    Channel channels[2];
    float rmsAlpha = 0.0f;
    float holdRelease = 0.0f;
};
