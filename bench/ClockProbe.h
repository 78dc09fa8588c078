// Measures the processor's clock rate with the time-stamp counter.
#pragma once

#include <cstdint>
#include <functional>

namespace kw {

// What the probe touches of the machine; the real one by default, fakes in tests.
struct ProbeDevices {
    std::function<std::uint64_t()> readCounter;
    std::function<std::int64_t()> monotonicNs;
    std::function<void(unsigned)> sleepMs;
    std::function<void()> raisePriority;
    std::function<void()> normalPriority;

    static ProbeDevices Machine();
};

// Counts time-stamp ticks over a 500 ms sleep at the highest priority and returns
// ticks per microsecond of the time actually slept, that is MHz.
double MeasureClock(const ProbeDevices& devices = ProbeDevices::Machine());

// The clock rate as the program keeps it: the measurement truncated toward zero.
std::int32_t ClockMHzFrom(double measurement);

// How a window obtains a fresh measurement; tests pass a fixed one.
using ClockProbe = std::function<double()>;

} // namespace kw
