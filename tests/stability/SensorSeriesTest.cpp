// The series stays bounded on a long run: the older half is thinned by averaging
// neighbours, the latest samples stay as they were.
#include "stability/SensorSeries.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

SensorSample At(std::int64_t ms, double celsius, std::int64_t throttle)
{
    SensorSample s;
    s.ms = ms;
    s.spanMs = 1000;
    s.temperatures["k10temp"] = celsius;
    s.picturesPerMinute[0] = celsius * 2;
    s.throttleCount[0] = throttle;
    return s;
}

TEST(SensorSeries, StaysBoundedAveragingTheOlderSamples)
{
    SensorSeries series(8);
    for (int i = 1; i <= 100; ++i)
        series.Append(At(i * 1000, double(i), i));
    const auto& samples = series.Samples();
    ASSERT_LE(samples.size(), 8u);
    EXPECT_EQ(samples.back().ms, 100000);
    EXPECT_EQ(samples.back().temperatures.at("k10temp"), 100.0);

    std::int64_t covered = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        covered += samples[i].spanMs;
        if (i > 0) {
            EXPECT_LT(samples[i - 1].ms, samples[i].ms);
        }
    }
    EXPECT_EQ(covered, 100000) << "every second of the run is still covered";
    // The first sample stands for the first seconds: its value is their mean.
    const SensorSample& first = samples.front();
    const double n = double(first.spanMs) / 1000.0;
    EXPECT_DOUBLE_EQ(first.temperatures.at("k10temp"), (1.0 + n) / 2.0);
    EXPECT_DOUBLE_EQ(first.picturesPerMinute.at(0), 1.0 + n);
    EXPECT_EQ(first.throttleCount.at(0), std::int64_t(n)) << "a counter keeps its later value";
}

TEST(SensorSeries, MergeKeepsWhatOnlyOneSideKnows)
{
    SensorSample a = At(1000, 40, 1);
    SensorSample b = At(4000, 60, 2);
    b.spanMs = 3000;
    b.clockMHz[1] = 3000;
    a.packageWatts = 20;
    const SensorSample m = SensorSeries::Merge(a, b);
    EXPECT_EQ(m.ms, 4000);
    EXPECT_EQ(m.spanMs, 4000);
    EXPECT_DOUBLE_EQ(m.temperatures.at("k10temp"), 55.0);
    EXPECT_EQ(m.clockMHz.at(1), 3000.0);
    EXPECT_EQ(m.packageWatts, 20.0);
}

} // namespace
} // namespace kw
