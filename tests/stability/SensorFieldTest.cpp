// The sample's fields through their one description: each way of merging two samples, a
// value only one side knows, and the JSON written and read back, a counter past 64 bits and
// a value that is no number reading as unknown; one value of the machine as a diagram's line.
#include "stability/SensorField.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <climits>

#include <cmath>

namespace kw {
namespace {

struct MergeCase {
    const char* name;
    SensorMerge merge;
    std::optional<double> earlier, later;
    std::optional<double> expected;
};

class SensorMergeCases : public ::testing::TestWithParam<MergeCase> {};

// The earlier sample stands for 1 s, the later for 3 s.
TEST_P(SensorMergeCases, OfOneValueAndOfAValuePerProcessor)
{
    const MergeCase& c = GetParam();
    SensorSample earlier, later, merged;
    earlier.packageWatts = c.earlier;
    later.packageWatts = c.later;
    if (c.earlier)
        earlier.clockMHz[2] = *c.earlier;
    if (c.later)
        later.clockMHz[2] = *c.later;
    earlier.clockMHz[5] = 1000; // only the earlier knows CPU 5
    later.throttleCount[1] = 9; // only the later knows CPU 1

    for (const SensorMember member : {SensorMember(&SensorSample::packageWatts), SensorMember(&SensorSample::clockMHz),
                                      SensorMember(&SensorSample::throttleCount)})
        SensorField{"x", member, c.merge, 1, "", nullptr, nullptr}.Merge(merged, earlier, 1000, later, 3000);

    EXPECT_EQ(merged.packageWatts, c.expected);
    const auto clock = merged.clockMHz.find(2);
    EXPECT_EQ(clock == merged.clockMHz.end() ? std::nullopt : std::optional(clock->second), c.expected);
    EXPECT_EQ(merged.clockMHz.at(5), 1000.0);
    EXPECT_EQ(merged.throttleCount.at(1), 9);
}

INSTANTIATE_TEST_SUITE_P(
    SensorField, SensorMergeCases,
    ::testing::Values(MergeCase{"AverageBySpan", SensorMerge::Average, 40.0, 60.0, 55.0},
                      MergeCase{"Last", SensorMerge::Last, 60.0, 40.0, 40.0},
                      MergeCase{"LowestOfTheLater", SensorMerge::Lowest, 65.0, 45.0, 45.0},
                      MergeCase{"LowestOfTheEarlier", SensorMerge::Lowest, 45.0, 65.0, 45.0},
                      MergeCase{"HighestOfTheEarlier", SensorMerge::Highest, 65.0, 45.0, 65.0},
                      MergeCase{"HighestOfTheLater", SensorMerge::Highest, 45.0, 65.0, 65.0},
                      MergeCase{"OnlyTheEarlierKnows", SensorMerge::Lowest, 65.0, std::nullopt, 65.0},
                      MergeCase{"OnlyTheLaterKnows", SensorMerge::Average, std::nullopt, 45.0, 45.0},
                      MergeCase{"NeitherKnows", SensorMerge::Highest, std::nullopt, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

SensorSample Full()
{
    SensorSample s;
    s.temperatures["coretemp 2"] = 61.26;
    s.clockMHz[3] = 3400.4;
    s.picturesPerMinute[3] = 12.98766;
    s.throttleCount[3] = 7;
    s.packageWatts = 44.44;
    s.packageLimitWatts = 65.125;
    return s;
}

TEST(SensorField, EveryFieldIsWrittenAtItsPrecisionAndReadBack)
{
    QJsonObject json;
    SensorField::ToJson(Full(), json);
    QStringList keys;
    for (const SensorField& field : SensorField::All())
        keys << QLatin1String(field.key);
    keys.sort();
    EXPECT_EQ(json.keys(), keys) << "every field under its own key";

    SensorSample back;
    SensorField::FromJson(json, back);
    EXPECT_EQ(back.temperatures, (std::map<QString, double>{{"coretemp 2", 61.3}}));
    EXPECT_EQ(back.clockMHz, (std::map<int, double>{{3, 3400.0}}));
    EXPECT_EQ(back.picturesPerMinute, (std::map<int, double>{{3, 12.988}}));
    EXPECT_EQ(back.throttleCount, (std::map<int, std::int64_t>{{3, 7}}));
    EXPECT_EQ(back.packageWatts, 44.4);
    EXPECT_EQ(back.packageLimitWatts, 65.1);

    // Unknown where the sample knows nothing: an empty object, or null for one value.
    QJsonObject empty;
    SensorField::ToJson(SensorSample(), empty);
    EXPECT_TRUE(empty[QStringLiteral("package_watts")].isNull());
    EXPECT_EQ(empty[QStringLiteral("clock_mhz")].toObject().size(), 0);
}

TEST(SensorField, WhatIsNoNumberOrNoCountReadsAsUnknown)
{
    const double twoTo63 = std::ldexp(1.0, 63);
    const QJsonObject json{
        {"throttle_count",
         QJsonObject{{"0", std::nextafter(twoTo63, 0.0)}, // the last double below 2^63
                     {"1", twoTo63},
                     {"2", -twoTo63},
                     {"3", 1e300},
                     {"4", "7"},
                     {"5", QJsonValue()}}},
        {"clock_mhz", QJsonObject{{"0", "3000"}, {"1", 2900}}},
        {"temperatures_celsius", QJsonArray{61.0}},
        {"package_watts", "44"},
    };
    SensorSample s;
    SensorField::FromJson(json, s);
    EXPECT_EQ(s.throttleCount,
              (std::map<int, std::int64_t>{{0, std::int64_t(std::nextafter(twoTo63, 0.0))}, {2, INT64_MIN}}));
    EXPECT_EQ(s.clockMHz, (std::map<int, double>{{1, 2900.0}}));
    EXPECT_TRUE(s.temperatures.empty());
    EXPECT_FALSE(s.packageWatts);
}

// A value of the whole machine over the series is one line named by its label, with a gap
// where a sample does not know it, and no line where none does.
TEST(SensorField, OneValueOfTheMachineIsOneLineOfTheDiagram)
{
    const SensorField field{"x", &SensorSample::packageWatts, SensorMerge::Average, 1, "W", "Leistung", "Leistung"};
    std::vector<SensorSample> samples(3);
    EXPECT_TRUE(field.Lines(samples).empty());
    EXPECT_FALSE(field.Range(samples));
    samples[0].packageWatts = 40;
    samples[2].packageWatts = 55;
    const std::vector<DiagramLine> lines = field.Lines(samples);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, QStringLiteral("Leistung"));
    EXPECT_EQ(lines[0].values, (std::vector<std::optional<double>>{40.0, std::nullopt, 55.0}));
    EXPECT_EQ(field.Range(samples), std::pair(40.0, 55.0));
}

} // namespace
} // namespace kw
