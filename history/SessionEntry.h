// A measured session as an entry of the history, and an entry back as the session it was
// measured in, as far as the entry keeps it (for the report sent from the history). The
// window's entries take their conditions from here too.
#pragma once

#include "history/HistoryEntry.h"
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kw {

class SessionEntry {
public:
    // The entry of a measurement without a window, stamped `time`.
    static HistoryEntry EntryOf(const SessionResult& result, const BuildInfo& build, const QString& version,
                                const std::optional<QString>& kernel, const QDateTime& time);
    // The conditions of a machine state, for entries of the window and the command line alike.
    static RunConditions ConditionsOf(const MachineState& machine, const BuildInfo& build, const QString& version,
                                      const std::optional<QString>& kernel);

    // Adds a measurement to the history in `folder`; nothing without a run or a folder.
    // Throws HistoryError when it could not be added.
    static void Record(const SessionResult& result, const BuildInfo& build, const QString& version,
                       const std::optional<QString>& kernel, const QString& folder, const QDateTime& time);

    // The session an entry was measured in; `expectedFingerprint` is the picture a valid run drew.
    static SessionResult SessionOf(const HistoryEntry& entry, const QByteArray& expectedFingerprint);
    static BuildInfo BuildOf(const HistoryEntry& entry);
};

} // namespace kw
