/*
 * Writes results as JSON by two routes: QJsonObject trees, and text appended straight to a byte
 * array. MachineJson and AppendMachine, BuildFieldsJson and AppendBuildFields, RunJson and
 * AppendRun are pairs that write the same keys, so a key changed in one has to change in the other
 * and in ReportReader. Json() puts a whole session together from the tree functions. A figure that
 * is not known is written as null, so its key stays in the document. Nothing is stored between
 * calls.
 */
#include "report/ReportWriter.h"

#include "score/ReferenceMachines.h"
#include "score/Scoring.h"
#include "platform/JsonObjectText.h"
#include "platform/JsonText.h"
#include "report/ReportFormat.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

namespace K = ReportKey;

double Rounded(double value, int decimals)
{
    // Scales, rounds to a whole number and scales back: 3.14159 with 2 decimals becomes 314.159,
    // then 314, then 3.14. Halves round away from zero.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

template <class T, class F>
QJsonValue OrNull(const std::optional<T>& value, F&& convert)
{
    // The converter runs only when there is a value, so it never has to deal with an empty one.
    return value ? QJsonValue(convert(*value)) : QJsonValue(QJsonValue::Null);
}

QJsonValue PositiveOrNull(std::int32_t value)
{
    // A default-built QJsonValue is null, so 0 and negative numbers both come out as null here.
    return value > 0 ? QJsonValue(value) : QJsonValue();
}

} // namespace

QJsonObject ReportWriter::Header(int format, const QString& kind, const QString& version, const BuildInfo& build,
                                 const MachineState& machine)
{
    // Json() builds its own top level and does not come through here: its document has no "kind",
    // while a caller of this function supplies both the kind and its own format number.
    return QJsonObject{
        {K::Format, format},
        {K::Program, QStringLiteral("kringelwert")},
        {QStringLiteral("kind"), kind},
        {K::Version, version},
        {K::Build, BuildJson(build)},
        {K::Environment, EnvironmentJson(machine)},
    };
}

QJsonObject ReportWriter::EnvironmentJson(const MachineState& m)
{
    // The warning keys are derived from the same state at the moment of writing. They are added
    // here and not in MachineJson(), which holds the bare fields only, just as AppendMachine()
    // does.
    QJsonObject environment = MachineJson(m);
    environment.insert(K::Warnings, QJsonArray::fromStringList(m.WarningKeys()));
    return environment;
}

QJsonObject ReportWriter::MachineJson(const MachineState& m)
{
    const auto identity = [](const auto& v) { return v; };
    return QJsonObject{
        {K::ProcessorModel, OrNull(m.processorModel, identity)},
        {K::OnlineProcessors, OrNull(m.onlineProcessors, identity)},
        {K::Governor, OrNull(m.governor, identity)},
        {K::LoadAverage, OrNull(m.loadAverage, identity)},
        {K::OnBattery, OrNull(m.onBattery, identity)},
        {K::VirtualMachine, OrNull(m.virtualMachine, identity)},
    };
}

void ReportWriter::AppendMachine(const MachineState& m, QByteArray& out)
{
    // The keys are appended in sorted order, the order in which a QJsonObject writes them, so both
    // routes list the fields alike. "on_battery" precedes "online_processors" because the
    // underscore sorts before lower-case letters. A new key belongs at its sorted place.
    JsonObjectText object(out);
    JsonText::AppendOrNull(m.governor, object.Key(K::Governor));
    JsonText::AppendOrNull(m.loadAverage, object.Key(K::LoadAverage));
    JsonText::AppendOrNull(m.onBattery, object.Key(K::OnBattery));
    JsonText::AppendOrNull(m.onlineProcessors, object.Key(K::OnlineProcessors));
    JsonText::AppendOrNull(m.processorModel, object.Key(K::ProcessorModel));
    JsonText::AppendOrNull(m.virtualMachine, object.Key(K::VirtualMachine));
}

QJsonObject ReportWriter::BuildJson(const BuildInfo& build)
{
    // "comparable" is worked out from the two flags and added for whoever reads the document;
    // ReportReader::BuildOf() does not read it back.
    QJsonObject object = BuildFieldsJson(ReportBuild::Of(build));
    object.insert(K::Comparable, build.Comparable());
    return object;
}

QJsonObject ReportWriter::BuildFieldsJson(const ReportBuild& b)
{
    const auto identity = [](const auto& v) { return v; };
    return QJsonObject{
        {K::Type, OrNull(b.type, identity)},
        {K::Compiler, OrNull(b.compiler, identity)},
        {K::Optimized, OrNull(b.optimized, identity)},
        {K::Sanitized, OrNull(b.sanitized, identity)},
    };
}

void ReportWriter::AppendBuildFields(const ReportBuild& b, QByteArray& out)
{
    // Sorted by key as in AppendMachine(), and without "comparable", to match BuildFieldsJson().
    JsonObjectText object(out);
    JsonText::AppendOrNull(b.compiler, object.Key(K::Compiler));
    JsonText::AppendOrNull(b.optimized, object.Key(K::Optimized));
    JsonText::AppendOrNull(b.sanitized, object.Key(K::Sanitized));
    JsonText::AppendOrNull(b.type, object.Key(K::Type));
}

QJsonObject ReportWriter::RunJson(const MeasuredRun& run)
{
    // Holds only what a measured run has by itself; Json() adds the run's number and fingerprint.
    // The cast to qint64 matters where std::int64_t is a different type of the same width, as on
    // 64-bit Linux: without it the choice of QJsonValue constructor would be ambiguous.
    return QJsonObject{
        {K::ElapsedMs, qint64(run.elapsedMs)},
        {K::Score, run.score},
        {K::Valid, run.valid},
        {K::Processor, run.processor ? QJsonValue(*run.processor) : QJsonValue()},
    };
}

void ReportWriter::AppendRun(const MeasuredRun& run, QByteArray& out)
{
    JsonObjectText object(out);
    object.Key(K::ElapsedMs) += QByteArray::number(qint64(run.elapsedMs));
    JsonText::AppendOrNull(run.processor, object.Key(K::Processor));
    object.Key(K::Score) += QByteArray::number(run.score);
    object.Key(K::Valid) += run.valid ? "true" : "false";
}

int ReportWriter::GaugePercent(std::int32_t score)
{
    // A negative score becomes 0 before the gauge is asked, and anything above 100 is cut to 100.
    return std::clamp(score < 0 ? 0 : Scoring::GaugeValue(score), 0, 100);
}

QByteArray ReportWriter::Json(const SessionResult& r, const QString& version, const QByteArray& expectedFingerprint,
                              const BuildInfo& build)
{
    QJsonArray runs;
    for (const RunRecord& run : r.runs) {
        QJsonObject object = RunJson(run);
        object.insert(K::Run, run.index);
        object.insert(K::Fingerprint, QString::fromLatin1(run.fingerprint));
        runs.append(object);
    }

    // Without statistics the count is 0 but the figures are null, so that a missing median cannot
    // pass for a score of 0. The spread is optional in its own right and may be null even when the
    // other figures exist.
    const auto stats = r.Statistics();
    const auto rounded2 = [](double v) { return Rounded(v, 2); };
    const QJsonObject summary{
        {K::ValidRuns, stats ? stats->count : 0},
        {K::MedianScore, stats ? QJsonValue(stats->median) : QJsonValue()},
        {K::MinScore, stats ? QJsonValue(stats->minimum) : QJsonValue()},
        {K::MaxScore, stats ? QJsonValue(stats->maximum) : QJsonValue()},
        {K::SpreadPercent, stats ? OrNull(stats->spreadPercent, rounded2) : QJsonValue()},
        {K::ScorePerGHz, OrNull(r.ScorePerGHz(), rounded2)},
        {K::GaugePercent, stats ? QJsonValue(GaugePercent(std::int32_t(stats->median))) : QJsonValue()},
    };

    // Stays null unless the all-core measurement was made; the reader takes null as no
    // measurement.
    QJsonValue allCore;
    if (r.allCore) {
        const AllCoreRecord& a = *r.allCore;
        allCore = QJsonObject{
            {K::Threads, a.threads},
            {K::WallMs, qint64(a.wallMs)},
            {K::MsPerPicture, qint64(a.msPerPicture)},
            {K::Score, a.score},
            {K::PicturesPerSecondRatio, OrNull(r.PicturesPerSecondRatio(), rounded2)},
            {K::Valid, a.Valid()},
            {K::WrongPictures, a.wrongPictures},
        };
    }

    // The window's comparison rows as data: the machine, its score and clock rate where it has them.
    QJsonArray references;
    // Here the name goes out alone, as format 3 has it. A row without a positive score or clock
    // rate gets null in that place.
    for (const ReferenceMachine* row : ReferenceMachines::Rows())
        references.append(QJsonObject{
            {K::Name, row->name},
            {K::Score, PositiveOrNull(row->score)},
            {K::ClockMHz, PositiveOrNull(row->clockMHz)},
            {K::GaugePercent, row->GaugeValue()},
        });

    const SaveRecord& s = r.save;
    // The earlier score is given only if saving was requested, the run was a candidate, no error
    // occurred and the stored value is not 0. If one of these fails it is null, so with an error
    // text present the document shows the error and no earlier score.
    const QJsonObject save{
        {K::Requested, s.requested},
        {K::Saved, s.saved},
        {K::StoredScoreBefore,
         s.requested && s.candidate && s.error.isEmpty() && s.storedBefore != 0 ? QJsonValue(s.storedBefore)
                                                                                : QJsonValue()},
        {K::Error, s.error.isEmpty() ? QJsonValue() : QJsonValue(s.error)},
    };

    // The order of the entries here has no effect, because QJsonObject sorts its keys. The format
    // number is the one ReportReader checks against, so a key whose meaning changes needs a new
    // number there and a branch in the reader for the older ones.
    const QJsonObject document{
        {K::Format, ReportFormat::Current},
        {K::Program, QStringLiteral("kringelwert")},
        {K::Version, version},
        {K::Build, BuildJson(build)},
        {K::IterationLimit, Scoring::IterationLimit},
        {K::ExpectedFingerprint, QString::fromLatin1(expectedFingerprint)},
        {K::Environment, EnvironmentJson(r.machine)},
        {K::ClockMHz, QJsonObject{{K::Before, r.clockBeforeMHz}, {K::After, r.clockAfterMHz}}},
        {K::Runs, runs},
        {K::Summary, summary},
        {K::AllCore, allCore},
        {K::References, references},
        {K::Save, save},
        {K::Valid, r.AllPicturesExact()},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace kw
