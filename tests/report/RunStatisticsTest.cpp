// Median, extremes and the coefficient of variation of repeated runs.
#include "report/RunStatistics.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// Short literal lists of run times go through RunStatistics::Of, and each optional result is
// asserted to hold a value before anything is read from it.
TEST(RunStatistics, OddAndEvenCountsAndSpread)
{
    const auto odd = RunStatistics::Of({5891, 3839, 6000});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->count, 3);
    EXPECT_EQ(odd->median, 5891);
    EXPECT_EQ(odd->minimum, 3839);
    EXPECT_EQ(odd->maximum, 6000);

    // Sorted, the middle pair is 101 and 200, so the median is (101 + 200) / 2 = 150.5; integer
    // division would lose the half.
    const auto even = RunStatistics::Of({100, 300, 200, 101});
    ASSERT_TRUE(even);
    EXPECT_EQ(even->median, 150.5);

    // 90, 100, 110: mean 100, sample standard deviation 10.
    const auto spread = RunStatistics::Of({110, 90, 100});
    ASSERT_TRUE(spread && spread->spreadPercent);
    EXPECT_DOUBLE_EQ(*spread->spreadPercent, 10.0);
}

TEST(RunStatistics, SpreadNeedsTwoRunsAndNothingForNoRuns)
{
    const auto one = RunStatistics::Of({5891});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->median, 5891);
    EXPECT_FALSE(one->spreadPercent);
    EXPECT_FALSE(RunStatistics::Of({}));
}

} // namespace
} // namespace kw
