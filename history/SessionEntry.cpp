/*
 * Converts a measured session into a history entry and back. On the way in, machine state, build,
 * version and kernel are gathered into the entry's conditions and the time is turned into UTC;
 * Record then appends the entry to the history file. On the way back, values the entry lacks are
 * filled with defaults.
 */
#include "history/SessionEntry.h"

#include "history/HistoryFile.h"

namespace kw {

// The clock stays unknown here, as no parameter carries it; EntryOf sets it afterwards.
RunConditions SessionEntry::ConditionsOf(const MachineState& machine, const BuildInfo& build, const QString& version,
                                         const std::optional<QString>& kernel)
{
    RunConditions c;
    c.TakeMachine(machine);
    c.buildType = build.type;
    c.compiler = build.compiler;
    c.version = version;
    c.kernel = kernel;
    return c;
}

HistoryEntry SessionEntry::EntryOf(const SessionResult& result, const BuildInfo& build, const QString& version,
                                   const std::optional<QString>& kernel, const QDateTime& time)
{
    HistoryEntry entry;
    entry.time = time.toUTC();
    entry.source = HistoryEntry::Source::CommandLine;
    entry.runs.assign(result.runs.begin(), result.runs.end());
    entry.clockBeforeMHz = result.clockBeforeMHz;
    entry.conditions = ConditionsOf(result.machine, build, version, kernel);
    entry.conditions.clockMHz = result.clockAfterMHz;
    entry.optimized = build.optimized;
    entry.sanitized = build.sanitized;
    return entry;
}

void SessionEntry::Record(const SessionResult& result, const BuildInfo& build, const QString& version,
                          const std::optional<QString>& kernel, const QString& folder, const QDateTime& time)
{
    if (result.runs.empty() || folder.isEmpty())
        return;
    HistoryFile(folder).Append(EntryOf(result, build, version, kernel, time));
}

SessionResult SessionEntry::SessionOf(const HistoryEntry& entry, const QByteArray& expectedFingerprint)
{
    SessionResult result;
    const RunConditions& c = entry.conditions;
    result.machine = c.Machine();
    // An unknown clock becomes 0. With 4200 after the run and nothing before it, both clocks come
    // out as 4200.
    result.clockAfterMHz = c.clockMHz.value_or(0);
    // The window measures the clock only after the run.
    result.clockBeforeMHz = entry.clockBeforeMHz.value_or(result.clockAfterMHz);
    // Runs are numbered from 1 in their stored order, and only a valid run gets the expected
    // fingerprint; the others get an empty one.
    int index = 0;
    for (const HistoryRun& run : entry.runs)
        result.runs.push_back({run, ++index, run.valid ? expectedFingerprint : QByteArray()});
    return result;
}

BuildInfo SessionEntry::BuildOf(const HistoryEntry& entry)
{
    return entry.Build().Info();
}

} // namespace kw
