// The orders one by one over sets of processors: two without SMT, seven (an odd number),
// and sixteen as eight cores with SMT pairs numbered the way Linux numbers them (CPU c and
// c + 8 share core c); each against the order it must yield, and a resume after the
// processor in the middle of that order.
#include "stability/ProcessorOrder.h"

#include "tests/platform/linux/SysfsFixture.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

std::vector<LogicalProcessor> Set(int processors, bool smtPairs)
{
    std::vector<LogicalProcessor> set;
    // Handed over out of order: the order comes from the rule, not from the input.
    for (int p = processors - 1; p >= 0; --p) {
        LogicalProcessor where;
        where.processor = p;
        where.package = 0;
        where.core = smtPairs ? p % (processors / 2) : p;
        set.push_back(where);
    }
    return set;
}

struct OrderCase {
    const char* name;
    int processors;
    bool smtPairs;
    ProcessorOrder order;
    std::vector<int> expected;
    std::vector<int> resumed; // after the processor in the middle of `expected`
};
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class Orders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(Orders, YieldTheirSequenceAndResumeAfterTheMiddle)
{
    const OrderCase& c = GetParam();
    const std::vector<int> order = c.order.Arrange(Set(c.processors, c.smtPairs));
    EXPECT_EQ(order, c.expected);
    EXPECT_EQ(ProcessorOrder::ResumedAfter(order, {order[order.size() / 2]}), c.resumed);
}

const ProcessorOrder InTurn{OrderKind::InTurn, 0};
const ProcessorOrder Distant{OrderKind::Distant, 0};
// The random rows were worked out apart from this code: the Fisher–Yates shuffle over an
// MT19937 written out in Python from its definition (checked against the standard's
// 10000th value for the default seed, 4123659995), seed 42.
const ProcessorOrder Random{OrderKind::Random, 42};

INSTANTIATE_TEST_SUITE_P(
    ProcessorOrder, Orders,
    ::testing::Values(OrderCase{"TwoInTurn", 2, false, InTurn, {0, 1}, {0, 1}},
                      OrderCase{"TwoDistant", 2, false, Distant, {0, 1}, {0, 1}},
                      OrderCase{"TwoRandom", 2, false, Random, {1, 0}, {1, 0}},
                      OrderCase{"SevenInTurn", 7, false, InTurn, {0, 1, 2, 3, 4, 5, 6}, {4, 5, 6, 0, 1, 2, 3}},
                      OrderCase{"SevenDistant", 7, false, Distant, {0, 4, 1, 5, 2, 6, 3}, {2, 6, 3, 0, 4, 1, 5}},
                      OrderCase{"SevenRandom", 7, false, Random, {3, 4, 0, 2, 6, 5, 1}, {6, 5, 1, 3, 4, 0, 2}},
                      OrderCase{"SixteenInTurn",
                                16,
                                true,
                                InTurn,
                                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                {9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
                      // The cores far apart, every core's first thread before any second one.
                      OrderCase{"SixteenDistant",
                                16,
                                true,
                                Distant,
                                {0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15},
                                {12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7, 8}},
                      OrderCase{"SixteenRandom",
                                16,
                                true,
                                Random,
                                {1, 0, 3, 7, 5, 4, 2, 6, 9, 8, 11, 15, 13, 12, 10, 14},
                                {8, 11, 15, 13, 12, 10, 14, 1, 0, 3, 7, 5, 4, 2, 6, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessorOrder, ARandomOrderIsItsSeedsAndAnotherSeedGivesAnother)
{
    const std::vector<LogicalProcessor> set = Set(16, true);
    EXPECT_EQ(Random.Arrange(set), Random.Arrange(set));
    EXPECT_NE((ProcessorOrder{OrderKind::Random, 43}.Arrange(set)), Random.Arrange(set));
}

TEST(ProcessorOrder, AProcessorWithoutItsPlaceIsACoreOfItsOwn)
{
    std::vector<LogicalProcessor> set = Set(4, true); // cores 0 and 1, each two threads
    set.push_back(LogicalProcessor{9, std::nullopt, std::nullopt, {}, {}, {}, {}});
    EXPECT_EQ(Distant.Arrange(set), (std::vector<int>{0, 9, 1, 2, 3}));
}

// With SMT siblings together: topologies written as the kernel's topology files, read
// through ProcessorTopology, against the slices each order yields and a resume after the
// slice in the middle.
struct SiblingCase {
    const char* name;
    int cores;
    int threads; // per core; Linux numbers CPU c + k * cores as thread k of core c
    ProcessorOrder order;
    std::vector<std::vector<int>> expected;
    std::vector<std::vector<int>> resumed; // after the slice in the middle of `expected`
};
void PrintTo(const SiblingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Siblings : public ::testing::TestWithParam<SiblingCase> {};

std::vector<std::vector<int>> SlicesOf(const ProcessorOrder& order, const std::vector<int>& processors,
                                       const std::vector<LogicalProcessor>& places)
{
    std::vector<std::vector<int>> slices;
    std::size_t at = 0;
    for (const std::size_t size : order.Slices(processors, places)) {
        slices.emplace_back(processors.begin() + std::ptrdiff_t(at), processors.begin() + std::ptrdiff_t(at + size));
        at += size;
    }
    EXPECT_EQ(at, processors.size()) << "every processor in a slice";
    return slices;
}

TEST_P(Siblings, ASliceIsAPhysicalCoreAndTheOrderRunsOverTheCores)
{
    const SiblingCase& c = GetParam();
    SysfsFixture sys;
    const int processors = c.cores * c.threads;
    for (int p = 0; p < processors; ++p) {
        const QString topology = QStringLiteral("sys/devices/system/cpu/cpu%1/topology/").arg(p);
        const int core = p % c.cores;
        QStringList siblings;
        for (int k = 0; k < c.threads; ++k)
            siblings << QString::number(core + k * c.cores);
        sys.Write(topology + "core_id", QByteArray::number(core) + "\n");
        sys.Write(topology + "physical_package_id", "0\n");
        sys.Write(topology + "thread_siblings_list", siblings.join(',').toLatin1() + "\n");
    }
    std::vector<LogicalProcessor> places;
    for (int p = processors - 1; p >= 0; --p) // out of order, as in the table above
        places.push_back(ProcessorTopology::Read(sys.Root(), p));

    ProcessorOrder order = c.order;
    order.siblings = true;
    const std::vector<int> arranged = order.Arrange(places);
    const std::vector<std::vector<int>> slices = SlicesOf(order, arranged, places);
    EXPECT_EQ(slices, c.expected);
    const std::vector<int> resumed = ProcessorOrder::ResumedAfter(arranged, slices[slices.size() / 2]);
    EXPECT_EQ(SlicesOf(order, resumed, places), c.resumed);
    // Without siblings, the same order yields one processor a slice.
    order.siblings = false;
    EXPECT_TRUE(order.Slices(order.Arrange(places), places).empty());
}

INSTANTIATE_TEST_SUITE_P(
    ProcessorOrder, Siblings,
    ::testing::Values(SiblingCase{"TwoCoresTwoThreadsInTurn", 2, 2, InTurn, {{0, 2}, {1, 3}}, {{0, 2}, {1, 3}}},
                      SiblingCase{"EightCoresTwoThreadsDistant",
                                  8,
                                  2,
                                  Distant,
                                  {{0, 8}, {4, 12}, {1, 9}, {5, 13}, {2, 10}, {6, 14}, {3, 11}, {7, 15}},
                                  {{6, 14}, {3, 11}, {7, 15}, {0, 8}, {4, 12}, {1, 9}, {5, 13}, {2, 10}}},
                      SiblingCase{"EightCoresTwoThreadsRandom",
                                  8,
                                  2,
                                  Random,
                                  {{1, 9}, {0, 8}, {3, 11}, {7, 15}, {5, 13}, {4, 12}, {2, 10}, {6, 14}},
                                  {{4, 12}, {2, 10}, {6, 14}, {1, 9}, {0, 8}, {3, 11}, {7, 15}, {5, 13}}},
                      SiblingCase{"FourCoresNoSmtInTurn", 4, 1, InTurn, {{0}, {1}, {2}, {3}}, {{3}, {0}, {1}, {2}}},
                      SiblingCase{"SevenCoresNoSmtDistant",
                                  7,
                                  1,
                                  Distant,
                                  {{0}, {4}, {1}, {5}, {2}, {6}, {3}},
                                  {{2}, {6}, {3}, {0}, {4}, {1}, {5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessorOrder, WithSiblingsAProcessorWithoutItsPlaceIsASliceOfItsOwn)
{
    std::vector<LogicalProcessor> set = Set(4, true); // cores 0 and 1, each two threads
    set.push_back(LogicalProcessor{9, std::nullopt, std::nullopt, {}, {}, {}, {}});
    set.push_back(LogicalProcessor{7, std::nullopt, std::nullopt, {}, {}, {}, {}});
    ProcessorOrder order = InTurn;
    order.siblings = true;
    const std::vector<int> arranged = order.Arrange(set);
    EXPECT_EQ(arranged, (std::vector<int>{0, 2, 1, 3, 7, 9}));
    EXPECT_EQ(order.Slices(arranged, set), (std::vector<std::size_t>{2, 2, 1, 1}));
}

} // namespace
} // namespace kw
