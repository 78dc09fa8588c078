// What --verlauf reports: the history's entries with their points on the timeline and the
// file they were read from.
#pragma once

#include "history/HistoryFile.h"
#include "history/HistoryTimeline.h"

#include <QString>

#include <vector>

namespace kw {

struct HistoryReport {
    const HistoryContents& history;
    const std::vector<TimelinePoint>& points; // one per entry
    QString path;
};

} // namespace kw
