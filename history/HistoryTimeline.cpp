/*
 * Walks the entries once in their given order and makes one point for each, carrying the first and
 * the latest score along. An entry without a valid run still gets a point and its condition
 * changes, but leaves both bases as they were.
 */
#include "history/HistoryTimeline.h"

#include "report/RunStatistics.h"

namespace kw {
namespace {

std::optional<double> Change(double score, const std::optional<double>& base)
{
    if (!base || *base <= 0)
        return std::nullopt;
    return (score / *base - 1.0) * 100.0;
}

} // namespace

std::vector<TimelinePoint> HistoryTimeline::Of(const std::vector<HistoryEntry>& entries)
{
    std::vector<TimelinePoint> points;
    points.reserve(entries.size());
    std::optional<double> first;
    std::optional<double> previous;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TimelinePoint point;
        point.number = int(i + 1);
        if (const auto stats = RunStatistics::Of(entries[i].ValidScores()))
            point.score = stats->median;
        if (i > 0)
            point.changes = ConditionDiff::Of(entries[i - 1].conditions, entries[i].conditions, false);
        // The bases are updated after the comparison, so the first score has no changes. Scores
        // 100, 110 and 99 give +10 % for the second, then -10 % from the previous and -1 % from
        // the first.
        if (point.score) {
            point.changeFromPreviousPercent = Change(*point.score, previous);
            point.changeFromFirstPercent = Change(*point.score, first);
            if (!first)
                first = point.score;
            previous = point.score;
        }
        points.push_back(std::move(point));
    }
    return points;
}

} // namespace kw
