/*
 * Wraps the kernel's monotonic clock and an interruptible sleep in plain integers.
 */
#include "platform/SystemTime.h"

#include <cerrno>
#include <ctime>

namespace kw {

std::int64_t MonotonicNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::int64_t MonotonicMilliseconds()
{
    return MonotonicNanoseconds() / 1'000'000;
}

void SleepMs(unsigned milliseconds)
{
    // The nanosecond field must stay below one billion, hence the split: 1500 ms becomes 1 s and
    // 500,000,000 ns.
    timespec request{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000L};
    // An interrupted nanosleep writes the remaining time back into request, so the loop sleeps
    // just the rest.
    while (nanosleep(&request, &request) == -1 && errno == EINTR) {}
}

} // namespace kw
