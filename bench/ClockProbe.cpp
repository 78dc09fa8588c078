/*
 * Derives the processor's clock rate from two nested pairs of counter and clock readings, then
 * narrows it to whole MHz.
 */
#include "bench/ClockProbe.h"

#include "platform/SystemTime.h"
#include "platform/linux/Priority.h"
#include "platform/linux/TimeStampCounter.h"

#include <cmath>
#include <limits>

namespace kw {

ProbeDevices ProbeDevices::Machine()
{
    return ProbeDevices{&ReadTimeStampCounter, &MonotonicNanoseconds, &SleepMs, &RaiseToHighestPriority,
                        &SetNormalPriority};
}

double MeasureClock(const ProbeDevices& devices)
{
    devices.raisePriority();
    devices.sleepMs(10);
    const std::int64_t startNs = devices.monotonicNs();
    const std::uint64_t startTicks = devices.readCounter();
    devices.sleepMs(500);
    // Read before the clock, as the start was read after it: the ticks lie inside the timed
    // interval.
    const std::uint64_t endTicks = devices.readCounter();
    const std::int64_t endNs = devices.monotonicNs();
    devices.normalPriority();

    // The full 64-bit advance over the interval really slept, not a nominal 500 ms.
    const std::uint64_t ticks = endTicks - startTicks;
    const std::int64_t sleptNs = endNs - startNs;
    if (sleptNs <= 0)
        return 0.0;
    // 1,000,000,000 ticks in 500,000,000 ns give 2000 MHz.
    return double(ticks) * 1000.0 / double(sleptNs);
}

std::int32_t ClockMHzFrom(double measurement)
{
    // Negated so that NaN, too, gives 0.
    if (!(measurement > 0.0))
        return 0;
    // Converting a double beyond the int32 range is undefined, so large values and infinity stop
    // here.
    if (measurement >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(measurement));
}

} // namespace kw
