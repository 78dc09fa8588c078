#include "collector/ReportCheck.h"

#include "score/Scoring.h"
#include "collector/Plausibility.h"
#include "report/ReportFormat.h"
#include "report/ReportReader.h"
#include "shared/ProcessorModel.h"
#include "language/Translations.h"

#include <QCoreApplication>

#include <QVersionNumber>

#include <algorithm>

namespace kw {
namespace {

// More threads than any machine the program runs on has.
constexpr std::int64_t MaxThreads = 4096;

// A note is stored as its German source, whatever the language of the process that checked
// the report, and put into the reader's language where it is shown (NoteIn, NoteShown).
QString Note(const char* source)
{
    return QString::fromUtf8(source);
}

ReportCheck Failed(const QString& note)
{
    ReportCheck result;
    result.note = note;
    return result;
}

// Whether the multi-core run agrees with the record, not when the report contradicts itself:
// a run with wrong pictures, a thread count no machine has, a score faster per thread than
// the loop can run at the clock rate, or fewer pictures per second on all cores than half of
// one core's.
bool AllCoreAgrees(const ReportAllCore& allCore, const StoredResult& record)
{
    const std::optional<std::int32_t>& score = allCore.score;
    const std::optional<std::int32_t>& threads = allCore.threads;
    if (!score || !threads || *threads < 1 || *threads > MaxThreads || allCore.wrongPictures != 0)
        return false;
    if (!Plausibility::PlausibleOnThreads(*score, record.clockMHz, *threads))
        return false;
    // Scores measure time: points + offset is proportional to pictures per second.
    return 2 * (std::int64_t(*score) + Scoring::ScoreOffset) >= std::int64_t(record.score) + Scoring::ScoreOffset;
}

} // namespace

ReportCheck ReportCheck::Of(const QByteArray& json, const StoredResult& record, const QString& ownVersion)
{
    ReadReport report;
    try {
        report = ReportReader::Read(json, QString::fromLatin1(ReportFormat::ReportAttachment));
    } catch (const ReportError& e) {
        return Failed(e.ErrorKind() == ReportError::Kind::NotJson
                          ? Note(QT_TRANSLATE_NOOP("ReportCheck", "Bericht nicht lesbar"))
                          : Note(QT_TRANSLATE_NOOP("ReportCheck", "Berichtsformat unbekannt")));
    }
    ReportCheck result = Checked(std::move(report), record, ownVersion);
    result.readable = true;
    return result;
}

ReportCheck ReportCheck::Checked(ReadReport report, const StoredResult& record, const QString& ownVersion)
{
    const QVersionNumber version = QVersionNumber::fromString(report.version.value_or(QString()));
    if (version.isNull() || QVersionNumber::compare(version, QVersionNumber::fromString(ownVersion)) > 0)
        return Failed(Note(QT_TRANSLATE_NOOP("ReportCheck", "Programmversion unbekannt")));

    const QString expected = QString::fromLatin1(Scoring::BenchmarkFingerprint);
    if (report.expectedFingerprint != expected)
        return Failed(Note(QT_TRANSLATE_NOOP("ReportCheck", "falscher Bild-Fingerabdruck")));
    if (!report.runs || report.runs->empty() || report.valid != true)
        return Failed(Note(QT_TRANSLATE_NOOP("ReportCheck", "ungültiger Lauf")));
    std::optional<std::int32_t> best;
    for (const ReportRun& run : *report.runs) {
        if (run.valid != true || run.fingerprint != expected || !run.score)
            return Failed(Note(QT_TRANSLATE_NOOP("ReportCheck", "ungültiger Lauf")));
        best = std::max(best.value_or(*run.score), *run.score);
    }
    if (best != record.score || report.clockAfterMHz != record.clockMHz)
        return Failed(Note(QT_TRANSLATE_NOOP("ReportCheck", "Werte passen nicht zur Ergebnis-Datei")));

    if (report.allCore && report.allCore->valid != true)
        return Failed(Note(QT_TRANSLATE_NOOP("ReportCheck", "ungültiger Lauf")));
    ReportCheck result;
    result.run = std::move(report);
    if (result.run.allCore && !AllCoreAgrees(*result.run.allCore, record)) {
        result.run.allCore.reset();
        result.note = Note(QT_TRANSLATE_NOOP("ReportCheck", "Mehrkernwert nicht stimmig"));
        return result;
    }

    const std::optional<bool>& virtualMachine = result.run.environment.virtualMachine;
    if (virtualMachine == true)
        result.note = Note(QT_TRANSLATE_NOOP("ReportCheck", "virtuelle Maschine"));
    else if (virtualMachine != false)
        result.note = Note(QT_TRANSLATE_NOOP("ReportCheck", "virtuelle Maschine nicht ausgeschlossen"));
    else if (!result.run.warnings.isEmpty())
        result.note = Note(QT_TRANSLATE_NOOP("ReportCheck", "Warnungen beim Messen"));
    result.checked = result.note.isEmpty();
    return result;
}

QString ReportCheck::ProcessorModel() const
{
    return kw::ProcessorModel::Clean(run.environment.processorModel.value_or(QString()));
}

std::optional<std::int32_t> ReportCheck::AllCoreScore() const
{
    return run.allCore ? run.allCore->score : std::nullopt;
}

QString ReportCheck::NoteIn(Language language, const QString& note)
{
    return note.isEmpty() ? note : Translations::Text(language, "ReportCheck", note.toUtf8().constData());
}

QString ReportCheck::NoteShown(const QString& note)
{
    // A note the program does not know (a stranger's database) is shown as it is.
    return note.isEmpty() ? note : QCoreApplication::translate("ReportCheck", note.toUtf8().constData());
}

} // namespace kw
