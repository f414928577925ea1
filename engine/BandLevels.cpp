#include "engine/BandLevels.h"

#include <algorithm>

// Stamping both halves makes every read with this generation return -120 until the next
// publication.
void BandLevels::clear (int generation) noexcept
{
    for (int half = 0; half < 2; ++half)
    {
        for (auto& level : halves[half])
            level.store (-120.0f, std::memory_order_relaxed);

        stamps[half].store (generation, std::memory_order_relaxed);
    }
}

int BandLevels::beginPublication (int generation) noexcept
{
    const int back = 1 - front.load (std::memory_order_relaxed);
    // The back half is stamped before its levels are written and before it becomes the front.
    stamps[back].store (generation, std::memory_order_relaxed);
    return back;
}

void BandLevels::publish (const float* levels, int count, int generation) noexcept
{
    const int back = beginPublication (generation);

    for (int b = 0; b < std::min (count, capacity); ++b)
        halves[back][b].store (levels[b], std::memory_order_relaxed);

    // The release store publishes the relaxed level writes to a reader whose acquire load of front
    // returns this half.
    front.store (back, std::memory_order_release);
}

void BandLevels::publishSilence (int count, int generation) noexcept
{
    const int back = beginPublication (generation);

    for (int b = 0; b < std::min (count, capacity); ++b)
        halves[back][b].store (-120.0f, std::memory_order_relaxed);

    front.store (back, std::memory_order_release);
}

void BandLevels::read (float* destination, int count, int generation) const noexcept
{
    const int half = front.load (std::memory_order_acquire);
    // A half stamped with another generation reads as -120 for every band; counts above 62 are cut
    // to 62, leaving the rest of destination untouched.
    const bool current = stamps[half].load (std::memory_order_relaxed) == generation;

    for (int b = 0; b < std::min (count, capacity); ++b)
        destination[b] = current ? halves[half][b].load (std::memory_order_relaxed) : -120.0f;
}
