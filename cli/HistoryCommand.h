// The command line's side of the history: a measurement added as an entry, and the
// commands that work on the history alone (--verlauf, --verlauf-loeschen, --vergleich,
// --senden --eintrag), none of which measures.
#pragma once

#include "report/BuildInfo.h"
#include "cli/CommandLine.h"
#include "cli/HeadlessSession.h"
#include "history/HistoryEntry.h"

#include "platform/TextOutput.h"

namespace kw {

class HistoryCommand {
public:
    // The entry of a measurement without a window.
    static HistoryEntry EntryOf(const SessionResult& result, const BuildInfo& build, const QString& version,
                                const std::optional<QString>& kernel, const QDateTime& time);
    // The conditions of a machine state, for entries of the window and the command line alike.
    static RunConditions ConditionsOf(const MachineState& machine, const BuildInfo& build, const QString& version,
                                      const std::optional<QString>& kernel);
    // The kernel release below the root (/proc/sys/kernel/osrelease).
    static std::optional<QString> KernelRelease(const QString& root);

    // Adds a measurement to the history (none without a folder). Returns false (with the
    // reason on `err`) when that failed.
    static bool Record(const SessionResult& result, const BuildInfo& build, const QString& version,
                       const HeadlessServices& services, TextOutput& err);

    // Runs a command that works on the history alone; returns the exit code.
    static int Run(const CommandLine& options, const HeadlessServices& services, const QString& version,
                   TextOutput& out, TextOutput& err);

    // The session an entry was measured in, as far as the entry keeps it: for its report.
    static SessionResult SessionOf(const HistoryEntry& entry, const QByteArray& expectedFingerprint);
    static BuildInfo BuildOf(const HistoryEntry& entry);
};

} // namespace kw
