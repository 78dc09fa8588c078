// Time on this machine: the time-stamp counter, a monotonic clock and sleeping.
#pragma once

#include <cstdint>

namespace kw {

std::uint64_t ReadTimeStampCounter();
// Nanoseconds of a clock that never jumps (CLOCK_MONOTONIC).
std::int64_t MonotonicNanoseconds();
// Whole milliseconds of the same clock.
std::int64_t MonotonicMilliseconds();
// Sleeps at least the given number of milliseconds, resuming after signals.
void SleepMs(unsigned milliseconds);

} // namespace kw
