#pragma once

#include "engine/Snapshots.h"

#include <cstddef>

/** A ring of recent readings in dB with the running sum and count of those above -119 dB. */
template <std::size_t Length>
class ReadingRing final
{
public:
    /** Number of readings the ring spans. */
    static constexpr int length = (int) Length;

    /** Fills the ring with -120 and clears position, sum and count. */
    void reset() noexcept
    {
        for (auto& entry : entries)
            entry = -120.0f;

        position = 0;
        sum = 0.0f;
        count = 0.0f;
    }

    /** Replaces the oldest reading by a new one (dB), keeping sum and count in step. */
    void push (float reading) noexcept
    {
        const float old = entries[position];

        if (old > -119.0f)
        {
            sum = sum - old;
            count = count - 1.0f;
        }

        entries[position] = reading;
        position = (position + 1) % length;

        if (reading > -119.0f)
        {
            sum = sum + reading;
            count = count + 1.0f;
        }
    }

    /** Mean of the counted readings in dB, or -120 when none is counted. */
    float average() const noexcept { return count > 0.0f ? sum / count : -120.0f; }

    /** The stored readings in dB, -120 for empty slots. */
    const float* getEntries() const noexcept { return entries; }
    /** Slot the next reading goes into. */
    int getPosition() const noexcept { return position; }
    /** Sum of the readings above -119 dB. */
    float getSum() const noexcept { return sum; }
    /** Number of readings above -119 dB, held as a float. */
    float getCount() const noexcept { return count; }

private:
    float entries[Length];
    int position = 0;
    float sum = 0.0f;
    float count = 0.0f;
};

/** Momentary, short-term and gated integrated averages of the snapshot readings. */
class LoudnessAverages final
{
public:
    LoudnessAverages() noexcept { reset(); }

    /** Clears both rings and the integrated value. [holder of the snapshot lock] */
    void reset() noexcept;

    /** Adds one reading (dB) and returns the new momentary, short-term and integrated values. [holder of the snapshot lock] */
    LoudnessSnapshot addReading (float reading) noexcept;

    /** The last 24 readings: the momentary window. */
    const ReadingRing<24>& getFastRing() const noexcept { return fastRing; }
    /** The last 180 readings: the short-term window. */
    const ReadingRing<180>& getSlowRing() const noexcept { return slowRing; }
    /** Gated exponential average of the momentary value, dB (-120 before the first admitted value). */
    float getIntegrated() const noexcept { return integrated; }

private:
    ReadingRing<24> fastRing;
    ReadingRing<180> slowRing;
    float integrated = -120.0f;
};
