// Time on this machine: a monotonic clock and sleeping. The time-stamp counter is read in
// platform/linux/TimeStampCounter.h.
#pragma once

#include <cstdint>

namespace kw {

// Nanoseconds of a clock that never jumps (CLOCK_MONOTONIC).
std::int64_t MonotonicNanoseconds();
// Whole milliseconds of the same clock.
std::int64_t MonotonicMilliseconds();
// Sleeps at least the given number of milliseconds, resuming after signals.
void SleepMs(unsigned milliseconds);

} // namespace kw
