// The history as a series: scores, changes from the previous and the first entry, and the
// marks where the machine changed, from fixture machine states.
#include "history/HistoryTimeline.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kw {
namespace {

// Builds a series of five entries from Machine() and Entry(), runs it once through
// HistoryTimeline::Of and checks the marks, scores and per cent changes of the points. The points
// are expected one for each entry and in the same order, so points[i] is read against entries[i].
// The conditions are changed in one variable that carries over, so each entry differs from the one
// before only by the fields set just above it.
RunConditions Machine()
{
    RunConditions c;
    c.processorModel = QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");
    c.onlineProcessors = 8;
    c.governor = QStringLiteral("powersave");
    c.virtualMachine = false;
    c.onBattery = false;
    c.buildType = QStringLiteral("Release");
    c.compiler = QStringLiteral("GNU 12.2.0");
    c.version = QStringLiteral("1.0.0");
    c.kernel = QStringLiteral("6.1.0-17-amd64");
    c.clockMHz = 3400;
    c.loadAverage = 0.1;
    return c;
}

HistoryEntry Entry(std::vector<HistoryRun> runs, RunConditions conditions)
{
    HistoryEntry e;
    e.time = QDateTime(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc());
    e.runs = std::move(runs);
    e.conditions = std::move(conditions);
    return e;
}

TEST(HistoryTimeline, MarksEveryChangeOfTheMachineButNotTheMeasurementsOwnScatter)
{
    std::vector<HistoryEntry> entries;
    RunConditions c = Machine();
    entries.push_back(Entry({{1000, 4000, true}}, c));
    c.clockMHz = 2000; // the clock and the load vary from run to run: no mark
    c.loadAverage = 7.5;
    entries.push_back(Entry({{1000, 4400, true}, {1000, 4300, true}, {1000, 4200, true}}, c));
    c.governor = QStringLiteral("performance");
    c.kernel = QStringLiteral("6.1.0-18-amd64");
    entries.push_back(Entry({{1000, 3000, false}}, c));
    c.virtualMachine = true;
    c.buildType = QStringLiteral("Debug");
    c.version = QStringLiteral("1.1.0");
    c.processorModel = QStringLiteral("AMD Ryzen 7 7840U");
    entries.push_back(Entry({{1000, 2000, true}}, c));
    c.kernel.reset(); // unknown is no change
    entries.push_back(Entry({{1000, 2000, true}}, c));

    const std::vector<TimelinePoint> points = HistoryTimeline::Of(entries);
    // Stops the test on a wrong size, since the lines below index the points without a check.
    ASSERT_EQ(points.size(), 5u);
    const auto keys = [&](std::size_t i) {
        QStringList k;
        for (const ConditionDifference& d : points[i].changes)
            k << d.key;
        return k;
    };
    EXPECT_TRUE(points[0].changes.empty());
    EXPECT_TRUE(points[1].changes.empty());
    EXPECT_EQ(keys(2), (QStringList{"governor", "kernel"}));
    EXPECT_EQ(points[2].changes[0].before, QStringLiteral("powersave"));
    EXPECT_EQ(points[2].changes[0].after, QStringLiteral("performance"));
    // The processor model was set last above but is expected first: the order of the keys does not
    // follow the order of the assignments.
    EXPECT_EQ(keys(3), (QStringList{"processor_model", "virtual_machine", "build_type", "version"}));
    EXPECT_TRUE(points[4].changes.empty());

    EXPECT_EQ(points[1].score, 4300.0) << "the median of the entry's runs";
    EXPECT_NEAR(*points[1].changeFromPreviousPercent, 7.5, 1e-9);
    EXPECT_FALSE(points[2].score) << "no valid run, no score";
    // Entry 2 has no score, so the comparison reaches back to entry 1: 2000 / 4300 - 1 is about
    // -53.5 %. Against the first entry, at 4000, it is -50 %.
    EXPECT_NEAR(*points[3].changeFromPreviousPercent, (2000.0 / 4300 - 1) * 100, 1e-9)
        << "the previous entry with a score";
    EXPECT_NEAR(*points[3].changeFromFirstPercent, -50.0, 1e-9);
    EXPECT_FALSE(points[0].changeFromPreviousPercent);
}

} // namespace
} // namespace kw
