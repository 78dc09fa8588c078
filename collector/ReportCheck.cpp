#include "collector/ReportCheck.h"

#include "score/Scoring.h"
#include "collector/Plausibility.h"
#include "report/ReportFormat.h"
#include "report/ReportReader.h"
#include "shared/ProcessorModel.h"

#include <QVersionNumber>

#include <algorithm>

namespace kw {
namespace {

// More threads than any machine the program runs on has.
constexpr std::int64_t MaxThreads = 4096;

ReportCheck Failed(const QString& note)
{
    ReportCheck result;
    result.note = note;
    return result;
}

// The multi-core figure, or nothing when the report contradicts itself: a run with wrong
// pictures, a thread count no machine has, a score faster per thread than the loop can run
// at the clock rate, or fewer pictures per second on all cores than half of one core's.
std::optional<std::int32_t> AllCoreScore(const ReportAllCore& allCore, const StoredResult& record)
{
    const std::optional<std::int32_t>& score = allCore.score;
    const std::optional<std::int32_t>& threads = allCore.threads;
    if (!score || !threads || *threads < 1 || *threads > MaxThreads || allCore.wrongPictures != 0)
        return std::nullopt;
    if (!Plausibility::PlausibleOnThreads(*score, record.clockMHz, *threads))
        return std::nullopt;
    // Scores measure time: points + offset is proportional to pictures per second.
    if (2 * (std::int64_t(*score) + Scoring::ScoreOffset) < std::int64_t(record.score) + Scoring::ScoreOffset)
        return std::nullopt;
    return score;
}

} // namespace

ReportCheck ReportCheck::Of(const QByteArray& json, const StoredResult& record, const QString& ownVersion)
{
    ReadReport report;
    try {
        report = ReportReader::Read(json, QString::fromLatin1(ReportFormat::ReportAttachment));
    } catch (const ReportError& e) {
        return Failed(e.ErrorKind() == ReportError::Kind::NotJson ? QStringLiteral("Bericht nicht lesbar")
                                                                  : QStringLiteral("Berichtsformat unbekannt"));
    }
    ReportCheck result = Checked(report, record, ownVersion);
    result.readable = true;
    return result;
}

ReportCheck ReportCheck::Checked(const ReadReport& report, const StoredResult& record, const QString& ownVersion)
{
    const QVersionNumber version = QVersionNumber::fromString(report.version.value_or(QString()));
    if (version.isNull() || QVersionNumber::compare(version, QVersionNumber::fromString(ownVersion)) > 0)
        return Failed(QStringLiteral("Programmversion unbekannt"));

    const QString expected = QString::fromLatin1(Scoring::BenchmarkFingerprint);
    if (report.expectedFingerprint != expected)
        return Failed(QStringLiteral("falscher Bild-Fingerabdruck"));
    if (!report.runs || report.runs->empty() || report.valid != true)
        return Failed(QStringLiteral("ungültiger Lauf"));
    std::optional<std::int32_t> best;
    for (const ReportRun& run : *report.runs) {
        if (run.valid != true || run.fingerprint != expected || !run.score)
            return Failed(QStringLiteral("ungültiger Lauf"));
        best = std::max(best.value_or(*run.score), *run.score);
    }
    if (best != record.score || report.clockAfterMHz != record.clockMHz)
        return Failed(QStringLiteral("Werte passen nicht zur Ergebnis-Datei"));

    ReportCheck result;
    result.processorModel = ProcessorModel::Clean(report.environment.processorModel.value_or(QString()));
    if (report.allCore) {
        if (report.allCore->valid != true)
            return Failed(QStringLiteral("ungültiger Lauf"));
        result.allCore = AllCoreScore(*report.allCore, record);
        if (!result.allCore) {
            result.note = QStringLiteral("Mehrkernwert nicht stimmig");
            return result;
        }
    }

    const std::optional<bool>& virtualMachine = report.environment.virtualMachine;
    if (virtualMachine == true)
        result.note = QStringLiteral("virtuelle Maschine");
    else if (virtualMachine != false)
        result.note = QStringLiteral("virtuelle Maschine nicht ausgeschlossen");
    else if (!report.warnings.isEmpty())
        result.note = QStringLiteral("Warnungen beim Messen");
    result.checked = result.note.isEmpty();
    return result;
}

} // namespace kw
