// The core map with a scripted timer: the fastest and slowest marked (every one of a
// tie, none when all are equal), the spread, a wrong picture left out of both; and each
// processor's place read from a fixture of a hybrid processor with SMT; what the map's
// outcome is.
#include "stability/CoreMap.h"

#include "stability/TestOutcome.h"

#include "tests/platform/linux/SysfsFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace kw {
namespace {

struct MarkCase {
    const char* name;
    // Indexed by processor number together with exact, so both lists need the same length.
    std::vector<std::int64_t> times; // of processors 0, 1, …
    std::vector<bool> exact;
    std::vector<int> fastest;
    std::vector<int> slowest;
    // Empty when no drawing was exact, which differs from 0.0 for drawings that all took the same
    // time.
    std::optional<double> spread;
};
void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class Marks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Marks, FastestSlowestAndSpread)
{
    const MarkCase& c = GetParam();
    // Left empty: the marks and the spread have to come from the drawings alone, whatever is known
    // of the processors' places.
    SysfsFixture sys;
    CoreMap::Services services;
    services.systemRoot = sys.Root();
    std::vector<int> order;
    // Stands in for the real drawing: it returns the case's time and picture for the processor
    // asked for and notes the order of the calls.
    services.time = [&](int processor) {
        order.push_back(processor);
        return CoreMapDrawing{c.times[std::size_t(processor)], bool(c.exact[std::size_t(processor)]), processor};
    };
    std::vector<int> processors;
    for (std::size_t p = 0; p < c.times.size(); ++p)
        processors.push_back(int(p));
    const CoreMapResult result = CoreMap::Measure(processors, services);

    EXPECT_EQ(order, processors) << "every processor in turn";
    std::vector<int> fastest;
    std::vector<int> slowest;
    for (const CoreMapEntry& e : result.entries) {
        if (e.fastest)
            fastest.push_back(e.where.processor);
        if (e.slowest)
            slowest.push_back(e.where.processor);
    }
    EXPECT_EQ(fastest, c.fastest);
    EXPECT_EQ(slowest, c.slowest);
    // Stops the test on a mismatch, so that below both optionals hold a value or neither is read.
    ASSERT_EQ(result.spreadPercent.has_value(), c.spread.has_value());
    if (c.spread) {
        EXPECT_NEAR(*result.spreadPercent, *c.spread, 1e-9);
    }
}

// The spread is the slowest time's excess over the fastest in percent of the fastest: (4000 -
// 3000) / 3000 gives 33.3, and 1 ms on 3000 gives 0.033. In AWrongPictureCountsForNeither the 1000
// ms are the shortest time but are left out, so (3300 - 3000) / 3000 gives 10.
INSTANTIATE_TEST_SUITE_P(
    CoreMap, Marks,
    ::testing::Values(MarkCase{"Distinct", {4000, 3000, 3600}, {true, true, true}, {1}, {0}, 100.0 / 3.0},
                      MarkCase{"TwoEqualFastest", {3000, 3300, 3000}, {true, true, true}, {0, 2}, {1}, 10.0},
                      MarkCase{"OneMillisecondApart", {3000, 3001}, {true, true}, {0}, {1}, 100.0 / 3000.0},
                      MarkCase{"AllEqualMarkNone", {3000, 3000}, {true, true}, {}, {}, 0.0},
                      MarkCase{
                          "AWrongPictureCountsForNeither", {1000, 3000, 3300}, {false, true, true}, {1}, {2}, 10.0},
                      MarkCase{"OnlyWrongPictures", {1000, 2000}, {false, false}, {}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A core map has no verdict of its own: a wrong drawing fails it even when interrupted
// after it, an interruption alone stops it, and a map cut off before any drawing passed nothing.
TEST(CoreMap, ItsOutcomeIsAWrongDrawingBeforeAnInterruption)
{
    // Builds the result by hand instead of measuring, so that any mix of pictures and interruption
    // can be put together.
    const auto outcome = [](std::vector<bool> exact, bool interrupted) {
        CoreMapResult r;
        for (const bool e : exact)
            r.entries.push_back(CoreMapEntry{{}, CoreMapDrawing{4800, e, std::nullopt}});
        r.interrupted = interrupted;
        return TestOutcome::Of(r, QString()).verdict;
    };
    EXPECT_EQ(outcome({true, true}, false), StabilityVerdict::Passed);
    EXPECT_EQ(outcome({true, false}, false), StabilityVerdict::WrongPicture);
    EXPECT_EQ(outcome({false, true}, true), StabilityVerdict::WrongPicture);
    EXPECT_EQ(outcome({true}, true), StabilityVerdict::Interrupted);
    EXPECT_EQ(outcome({}, true), StabilityVerdict::Interrupted);
}

TEST(CoreMap, EachProcessorsPlaceFromAHybridFixtureWithSmt)
{
    SysfsFixture sys;
    // Processors 0–3: two performance cores with two threads each; 4, 5: efficiency cores.
    sys.Write("sys/devices/cpu_core/cpus", "0-3\n");
    sys.Write("sys/devices/cpu_atom/cpus", "4-5\n");
    // Each processor with its core's id and its siblings list. The ids have gaps and differ from
    // the processor numbers, so one cannot pass for the other, and the lists use both of the
    // kernel's spellings, "0-1" and "2,3".
    const std::map<int, std::pair<int, const char*>> cores{{0, {0, "0-1"}}, {1, {0, "0-1"}}, {2, {4, "2,3"}},
                                                           {3, {4, "2,3"}}, {4, {8, "4"}},   {5, {9, "5"}}};
    for (const auto& [p, core] : cores) {
        const QString folder = QStringLiteral("sys/devices/system/cpu/cpu%1/").arg(p);
        sys.Write(folder + "topology/core_id", QByteArray::number(core.first) + '\n');
        sys.Write(folder + "topology/physical_package_id", "0\n");
        sys.Write(folder + "topology/thread_siblings_list", QByteArray(core.second) + '\n');
    }
    // In kHz, and written for processor 2 only. Processor 3 shares its core and must still come
    // out without a clock: the figure is read for each processor and not handed on to its sibling.
    sys.Write("sys/devices/system/cpu/cpu2/cpufreq/cpuinfo_max_freq", "5700000\n");
    sys.Write("sys/devices/system/cpu/cpu4/acpi_cppc/highest_perf", "166\n");

    CoreMap::Services services;
    services.systemRoot = sys.Root();
    services.time = [](int) { return CoreMapDrawing{3000, true, std::nullopt}; };
    int asked = 0;
    // False for the first six questions and true from the seventh on. Asked once before each
    // drawing, it lets processors 0 to 5 through and leaves out 6.
    services.interrupted = [&] { return ++asked > 6; };
    const CoreMapResult result = CoreMap::Measure({0, 1, 2, 3, 4, 5, 6}, services);

    ASSERT_EQ(result.entries.size(), 6u) << "the interruption leaves out the rest";
    EXPECT_TRUE(result.interrupted);
    const LogicalProcessor& first = result.entries[0].where;
    EXPECT_EQ(first.core, 0);
    // The kernel's list "0-1" names the processor itself as well; only the others remain as its
    // siblings.
    EXPECT_EQ(first.siblings, std::vector<int>{1});
    EXPECT_EQ(first.coreType, CoreType::Performance);
    EXPECT_EQ(result.entries[3].where.siblings, std::vector<int>{2});
    EXPECT_EQ(result.entries[2].where.maxClockKHz, 5'700'000);
    EXPECT_FALSE(result.entries[3].where.maxClockKHz);
    const LogicalProcessor& efficient = result.entries[4].where;
    EXPECT_EQ(efficient.coreType, CoreType::Efficiency);
    EXPECT_TRUE(efficient.siblings.empty()) << "a core without SMT has no sibling";
    EXPECT_EQ(efficient.highestPerf, 166);
    // Both drawings took 3000 ms, so an efficiency core scores the same as a performance core: the
    // time alone counts.
    EXPECT_EQ(result.entries[5].score, result.entries[0].score);
}

// Reads from an empty tree: files that are not there leave their fields empty and do not make the
// reading fail.
TEST(CoreMap, WithoutTheKernelsWordsEverythingIsUnknown)
{
    SysfsFixture sys;
    const LogicalProcessor p = ProcessorTopology::Read(sys.Root(), 0);
    EXPECT_FALSE(p.core);
    EXPECT_FALSE(p.coreType);
    EXPECT_TRUE(p.siblings.empty());
    EXPECT_FALSE(p.maxClockKHz);
    EXPECT_FALSE(p.highestPerf);
}

} // namespace
} // namespace kw
