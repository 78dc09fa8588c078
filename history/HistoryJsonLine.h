// One entry of `--verlauf --json`, written straight into compact JSON text. Building a
// QJsonObject per entry and serialising it cost more than reading the whole history; this
// writes the same bytes (keys in sorted order, as Qt's writer puts them) without the detour.
#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryTimeline.h"

#include <QByteArray>

namespace kw {

class HistoryJsonLine {
public:
    // Appends the entry with its number, median, changes and changed conditions to `out`.
    static void Append(const HistoryEntry& entry, const TimelinePoint& point, QByteArray& out);
};

} // namespace kw
