#pragma once

#include <atomic>

/** Band levels in dB in two halves: the audio thread fills the back half and makes it the front,
    readers copy the front half without a lock. Each half carries the generation of the analyser
    settings it was measured with; a reader asking for another generation reads -120. */
class BandLevels final
{
public:
    /** Most levels a half holds. */
    static constexpr int capacity = 62;

    BandLevels() noexcept { clear (0); }

    /** Fills both halves with -120 and stamps them with a generation. [message thread, no block running] */
    void clear (int generation) noexcept;
    /** Writes count levels (dB) into the back half, stamps it and makes it the front. [audio thread] */
    void publish (const float* levels, int count, int generation) noexcept;
    /** Writes count levels of -120 into the back half, stamps it and makes it the front. [audio thread] */
    void publishSilence (int count, int generation) noexcept;
    /** Copies count levels (dB) of the front half, or -120s when it was measured under another generation. [any thread] */
    void read (float* destination, int count, int generation) const noexcept;

private:
    int beginPublication (int generation) noexcept;

    std::atomic<float> halves[2][capacity];
    std::atomic<int> stamps[2];
    std::atomic<int> front { 0 };
};
