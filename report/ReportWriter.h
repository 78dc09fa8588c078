// Writes the JSON report of a measurement (ReportFormat::Current), the document `kringelwert
// --json` prints and `--senden` mails as "Bericht.json", and the parts the stability test's
// report shares with it.
#pragma once

#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "report/ReportBuild.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>

namespace kw {

struct ReportWriter {
    static QByteArray Json(const SessionResult& result, const QString& version, const QByteArray& expectedFingerprint,
                           const BuildInfo& build);

    // The head of the command line's other documents (the stability test's, the core map's):
    // their format, the program, what kind of document it is, the version, the build and the
    // machine it ran on.
    static QJsonObject Header(int format, const QString& kind, const QString& version, const BuildInfo& build,
                              const MachineState& machine);
    // The "environment" object: the machine's state with the keys of its warnings. Every
    // "environment" the program writes (the reports, the stability test's, the journal's, the
    // history's) is written here; the history's keeps no warnings (MachineJson).
    static QJsonObject EnvironmentJson(const MachineState& machine);
    static QJsonObject MachineJson(const MachineState& machine);
    // MachineJson as compact JSON text appended to `out`, the bytes QJsonDocument writes, for
    // the writers that write text straight (the history's lines: an object per entry would
    // cost a fifth more than the whole of --verlauf --json).
    static void AppendMachine(const MachineState& machine, QByteArray& out);
    // The "build" object. Every "build" the program writes is written here: the report's
    // (BuildJson, with whether its figures compare), the history's (BuildFieldsJson: the
    // fields alone, an unknown one as null). AppendBuildFields writes the latter as compact
    // JSON text, for the history's lines.
    static QJsonObject BuildJson(const BuildInfo& build);
    static QJsonObject BuildFieldsJson(const ReportBuild& build);
    static void AppendBuildFields(const ReportBuild& build, QByteArray& out);
    // A run object: what the drawing measured. The report's adds the run's number and its
    // picture's fingerprint; the history's keeps this alone. AppendRun writes the same as
    // compact JSON text, for the history's lines.
    static QJsonObject RunJson(const MeasuredRun& run);
    static void AppendRun(const MeasuredRun& run, QByteArray& out);

    // The gauge value the window would show for a score (held between 0 and 100).
    static int GaugePercent(std::int32_t score);
};

} // namespace kw
