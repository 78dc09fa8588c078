// The clock probe's arithmetic with a scripted counter and clock, and one reading of
// the real time-stamp counter.
#include "bench/ClockProbe.h"

#include "platform/SystemTime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace kw {
namespace {

// A machine whose counter and clock advance by chosen amounts over the long sleep.
struct ScriptedMachine {
    std::uint64_t counterStart = 0;
    std::uint64_t counterAdvance = 0;
    std::int64_t sleptNs = 500'000'000;
    std::vector<std::string> log;

    ProbeDevices Devices()
    {
        ProbeDevices d;
        d.readCounter = [this, reads = 0]() mutable {
            log.push_back("counter");
            return reads++ == 0 ? counterStart : counterStart + counterAdvance;
        };
        d.monotonicNs = [this, reads = 0]() mutable {
            log.push_back("clock");
            return reads++ == 0 ? std::int64_t(1'000'000) : 1'000'000 + sleptNs;
        };
        d.sleepMs = [this](unsigned ms) { log.push_back("sleep " + std::to_string(ms)); };
        d.raisePriority = [this] { log.push_back("raise"); };
        d.normalPriority = [this] { log.push_back("normal"); };
        return d;
    }
};

struct ProbeCase {
    const char* name;
    std::uint64_t counterStart;
    std::uint64_t advance;
    std::int64_t sleptNs;
    std::int32_t clockMHz;
    friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }
};

class ClockProbeArithmetic : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ClockProbeArithmetic, DividesTheFullAdvanceByTheIntervalSlept)
{
    const ProbeCase& c = GetParam();
    ScriptedMachine machine{c.counterStart, c.advance, c.sleptNs, {}};
    EXPECT_EQ(ClockMHzFrom(MeasureClock(machine.Devices())), c.clockMHz);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, ClockProbeArithmetic,
    ::testing::Values(
        // 999,990,000 ticks in 500 ms: 1999.98 MHz, cut to 1999, not rounded to 2000.
        ProbeCase{"TruncatesTowardZero", 12345, 999'990'000, 500'000'000, 1999},
        ProbeCase{"ExactRate", 0, 742'500'000, 500'000'000, 1485},
        // An advance past 2^32 counts in full: 2^32 + 1,000,000 ticks in 500 ms.
        ProbeCase{"AdvanceBeyond32Bits", 7, (std::uint64_t(1) << 32) + 1'000'000, 500'000'000, 8591},
        ProbeCase{"CounterWrapsAround", ~std::uint64_t(0) - 99, 1'500'000'000, 500'000'000, 3000},
        // A sleep that overshoots to 600 ms does not inflate a 3 GHz reading.
        ProbeCase{"OvershootingSleep", 0, 1'800'000'000, 600'000'000, 3000},
        ProbeCase{"ShortSleep", 0, 1'200'000'000, 400'000'000, 3000},
        // A clock that did not advance gives no rate at all, never the largest one.
        ProbeCase{"ClockDidNotAdvance", 0, 1'500'000'000, 0, 0}, ProbeCase{"ClockAdvancedOneNanosecond", 0, 3, 1, 3000},
        // The largest rate an int32 holds, one below it, and far past it: held there.
        ProbeCase{"LargestRate", 0, 2'147'483'647, 1000, 2'147'483'647},
        ProbeCase{"BelowTheLargestRate", 0, 2'147'483'646, 1000, 2'147'483'646},
        ProbeCase{"PastTheLargestRate", 0, std::uint64_t(1) << 40, 1, 2'147'483'647}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockProbe, RaisesPriorityOnlyAroundTheMeasurement)
{
    ScriptedMachine machine{0, 1'000'000'000, 500'000'000, {}};
    MeasureClock(machine.Devices());
    const std::vector<std::string> expected{"raise",     "sleep 10", "clock", "counter",
                                            "sleep 500", "counter",  "clock", "normal"};
    EXPECT_EQ(machine.log, expected);
}

// The reading of the real counter against the counter's nominal rate, where the
// processor reports one with a constant, invariant counter.
TEST(ClockProbe, RealReadingIsPlausible)
{
    const std::int64_t before = MonotonicNanoseconds();
    const double mhz = MeasureClock();
    const std::int64_t took = MonotonicNanoseconds() - before;

    EXPECT_GE(took, 510'000'000);
    EXPECT_GT(mhz, 100.0);
    EXPECT_LT(mhz, 10000.0);

    // A second reading agrees with the first closely: the interval is measured, so
    // scheduling delays in the sleep cancel out.
    const double again = MeasureClock();
    EXPECT_NEAR(again, mhz, mhz * 0.01);

    // In a virtual machine with a counter of known rate, the kernel reports that rate
    // as "cpu MHz"; the probe must meet it within a fraction of a percent. Where the
    // guest sees APERF/MPERF or has a cpufreq driver, "cpu MHz" is the running clock
    // instead, which differs from the counter's rate from one host to the next.
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    double reported = 0;
    bool knownRate = false;
    bool virtualMachine = false;
    bool runningClock = std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq").good();
    while (std::getline(cpuinfo, line)) {
        if (reported == 0 && line.rfind("cpu MHz", 0) == 0)
            reported = std::stod(line.substr(line.find(':') + 1));
        if (line.rfind("flags", 0) == 0) {
            knownRate = line.find(" tsc_known_freq") != std::string::npos;
            virtualMachine = line.find(" hypervisor") != std::string::npos;
            runningClock = runningClock || line.find(" aperfmperf") != std::string::npos;
            break;
        }
    }
    if (knownRate && virtualMachine && !runningClock && reported > 0) {
        EXPECT_NEAR(mhz, reported, reported * 0.003);
    }
}

} // namespace
} // namespace kw
