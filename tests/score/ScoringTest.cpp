// Points for the time of a drawing.
#include "score/Scoring.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

struct ScoreCase {
    std::int64_t elapsedMs;
    std::int32_t score;
    friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.elapsedMs << " ms"; }
};

class ScoreByElapsedTime : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreByElapsedTime, Matches)
{
    EXPECT_EQ(Scoring::Score(GetParam().elapsedMs), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreByElapsedTime,
                         ::testing::Values(ScoreCase{1, 149998000}, ScoreCase{19008, 5891}, ScoreCase{25689, 3839},
                                           ScoreCase{74962, 1}, ScoreCase{74963, 0}, ScoreCase{75000, 0},
                                           ScoreCase{75001, -1}, ScoreCase{3599999, -1959},
                                           // A drawing too short to measure counts as 1 ms instead of dividing by zero.
                                           ScoreCase{0, 149998000},
                                           // An hour and more keeps its true, negative score.
                                           ScoreCase{3620000, -1959}, ScoreCase{86'400'000, -1999}));

TEST(Scoring, GaugeValueIsScoreDiv95)
{
    EXPECT_EQ(Scoring::GaugeValue(5891), 62);
    EXPECT_EQ(Scoring::GaugeValue(94), 0);
    EXPECT_EQ(Scoring::GaugeValue(9500), 100);
    EXPECT_EQ(Scoring::GaugeValue(149998000), 1578926); // the gauge holds it at 100
}

// Points per GHz need a clock rate: none for 0 MHz (a machine that did not report one), the
// plain quotient from 1 MHz on.
TEST(Scoring, PerGHzOnlyForAPositiveClockRate)
{
    EXPECT_FALSE(Scoring::PerGHz(5891, 0).has_value());
    EXPECT_FALSE(Scoring::PerGHz(5891, -1).has_value());
    EXPECT_DOUBLE_EQ(Scoring::PerGHz(5891, 1).value(), 5891000.0);
    EXPECT_DOUBLE_EQ(Scoring::PerGHz(5891, 1485).value(), 5891000.0 / 1485);
}

} // namespace
} // namespace kw
