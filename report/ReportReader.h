// Reads a JSON report of the command line, formats 1 to ReportFormat::Current, for the
// collector's check and the comparison of two results. What the report must be to count as
// one (JSON, the program's, a known format) is judged here; what its figures are worth is
// the reader's business, so a figure of the wrong type is read as unknown, not refused.
#pragma once

#include "platform/Exceptions.h"
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "report/ReportBuild.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

// A document that is no report of this program; the message names it.
class ReportError : public Exception {
public:
    enum class Kind {
        NotJson,       // no JSON object
        NotOurs,       // no "program": "kringelwert" with a numeric "format"
        UnknownFormat, // a format this reader does not know (a newer program's, or nonsense)
    };
    ReportError(Kind kind, QString message) : Exception(std::move(message)), kind_(kind) {}
    Kind ErrorKind() const { return kind_; }

private:
    Kind kind_;
};

// A run object as read (ReportReader::RunOf), the report's and the history's alike; each
// figure is nothing when it is missing or of the wrong type.
struct ReportRun {
    std::optional<std::int32_t> score; // nothing for anything but a whole 32-bit number
    std::optional<bool> valid;
    QString fingerprint;
    std::optional<std::int64_t> elapsedMs; // a whole number of at most 2^53
    std::optional<std::int32_t> processor;

    // The run as measured, for a reader that keeps it whole (the history); nothing without a
    // time, a score and whether it was valid. A processor no kernel numbers (past 65535, or
    // negative) is none.
    std::optional<MeasuredRun> Measured() const;
};

struct ReportAllCore {
    std::optional<bool> valid;
    std::optional<std::int32_t> score;
    std::optional<std::int32_t> threads;
    std::optional<std::int32_t> wrongPictures = 0; // 0 when the key is missing, nothing when it is no number
};

struct ReportReference {
    QString name; // the machine alone; format 1 and 2 wrote the window's caption, cut back to the machine here
    std::optional<std::int32_t> score;
    std::optional<std::int32_t> clockMHz;
};

struct ReadReport {
    int format = 0;
    std::optional<QString> version;
    QString expectedFingerprint;
    std::optional<std::vector<ReportRun>> runs; // nothing when "runs" is no list
    std::optional<bool> valid;
    MachineState environment;
    QStringList warnings;
    std::optional<std::int32_t> clockAfterMHz;
    ReportBuild build;
    std::optional<ReportAllCore> allCore; // only for an object with keys
    std::vector<ReportReference> references;
};

struct ReportReader {
    Q_DECLARE_TR_FUNCTIONS(ReportReader)

public:
    // Throws ReportError; `label` names the document in its message (a file name).
    static ReadReport Read(const QByteArray& json, const QString& label);

    // The objects the report shares with the program's other documents (the stability
    // test's JSON and journal, the history), read back the one way: a value of the wrong
    // type reads as unknown.
    static MachineState EnvironmentOf(const QJsonObject& environment);
    static ReportBuild BuildOf(const QJsonObject& build);
    // A run object (ReportWriter::RunJson), the report's or the history's.
    static ReportRun RunOf(const QJsonObject& run);
};

} // namespace kw
