// One entry of the history: one measurement (a run of the window, or the runs of one
// command), its scores and the conditions it ran under. One JSON object per line.
#pragma once

#include "history/RunConditions.h"
#include "report/ReportBuild.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

// A run as the report's run object has it, without its number and fingerprint: the
// processor is nothing when unknown or the drawing moved.
using HistoryRun = MeasuredRun;

struct HistoryEntry {
    enum class Source { Window, CommandLine };

    QDateTime time; // UTC
    Source source = Source::CommandLine;
    std::vector<HistoryRun> runs;
    std::optional<int> clockBeforeMHz; // the command line measures before and after
    RunConditions conditions;          // clockMHz: after the run(s)
    bool optimized = true;             // the build's, for its report
    bool sanitized = false;
    // The collector's answer when this entry was sent over HTTPS and taken ("sent" in the
    // file, only there when set, so that a reader without it reads the line as before);
    // empty otherwise. Kept as the collector's figures and link, read through submission/.
    QJsonObject sent;

    // The scores of the valid runs, in order.
    std::vector<std::int32_t> ValidScores() const;
    // The best valid score; nothing without one.
    std::optional<std::int32_t> BestScore() const;
    // Every picture was exact.
    bool Exact() const;

    // The build as the entry names it, for the report's writer: the type and compiler as the
    // conditions hold them (unknown in entries that had none), both flags known.
    ReportBuild Build() const;

    // "window" / "command_line", the JSON names.
    static QString SourceKey(Source source);

    QJsonObject Json() const;
    // One line of the history file, without its newline.
    QByteArray Line() const;
    // Nothing for an object that is no entry (a wrong type, a missing time or runs).
    static std::optional<HistoryEntry> FromJson(const QJsonObject& object);
};

} // namespace kw
