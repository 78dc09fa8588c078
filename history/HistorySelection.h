// Which history entries a command names: "7", "3-9", "letzte:5", "vor:2026-12-01",
// "letzte:5,vor:2026-12-01", "erste:5,ab:2026-12-01T18:00" (dates in local time).
#pragma once

#include "history/HistoryEntry.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace kw {

// A selection that cannot be read or names no entry; the message says which.
class SelectionError : public Exception {
public:
    using Exception::Exception;
};

class HistorySelection {
    Q_DECLARE_TR_FUNCTIONS(HistorySelection)

public:
    // Whether the text is written as a selection (anything else is a file name).
    static bool LooksLikeSelection(const QString& text);

    // The entry numbers (from 1, ascending) the text names among `entries`. Throws
    // SelectionError for a malformed text, a number beyond the history or an empty set.
    static std::vector<int> Resolve(const QString& text, const std::vector<HistoryEntry>& entries);
};

} // namespace kw
