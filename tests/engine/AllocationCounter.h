#pragma once

/** Counts heap allocations made by the current thread while it lives. */
class AllocationScope final
{
public:
    AllocationScope() noexcept;
    /** Allocations by this thread since the scope began. */
    long getCount() const noexcept;

private:
    long start;
};
