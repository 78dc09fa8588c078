// The history as a series over time: each entry's score (the median of its valid runs),
// its change from the previous and from the first entry with a score, and the marks
// where the machine's conditions changed, so that a jump can be explained.
#pragma once

#include "history/HistoryEntry.h"
#include "history/RunConditions.h"

#include <optional>
#include <vector>

namespace kw {

struct TimelinePoint {
    int number = 0; // from 1
    std::optional<double> score;
    std::optional<double> changeFromPreviousPercent;
    std::optional<double> changeFromFirstPercent;
    // What changed since the entry before (model, governor, VM, build, version, kernel, …).
    std::vector<ConditionDifference> changes;
};

struct HistoryTimeline {
    static std::vector<TimelinePoint> Of(const std::vector<HistoryEntry>& entries);
};

} // namespace kw
