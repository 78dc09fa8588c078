#include "collector/ReportCheck.h"

#include "bench/PictureFingerprint.h"
#include "bench/Scoring.h"
#include "collector/Plausibility.h"
#include "shared/ProcessorModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVersionNumber>

#include <cmath>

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

// An integer from JSON, or nothing for anything else (a fraction, a text, a huge number).
// The range is checked before the conversion: converting a double out of range is undefined.
std::optional<std::int32_t> Whole(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != std::trunc(d))
        return std::nullopt;
    return std::int32_t(d);
}

// The multi-core figure, or nothing when the report contradicts itself: a run with wrong
// pictures, a thread count no machine has, a score faster per thread than the loop can run
// at the clock rate, or fewer pictures per second on all cores than half of one core's.
std::optional<std::int32_t> AllCoreScore(const QJsonObject& allCore, const StoredResult& record)
{
    const std::optional<std::int32_t> score = Whole(allCore.value(QStringLiteral("score")));
    const std::optional<std::int32_t> threads = Whole(allCore.value(QStringLiteral("threads")));
    const QJsonValue wrong = allCore.value(QStringLiteral("wrong_pictures"));
    if (!score || !threads || *threads < 1 || *threads > MaxThreads || (!wrong.isUndefined() && Whole(wrong) != 0))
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
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Failed(QStringLiteral("Bericht nicht lesbar"));
    const QJsonObject report = document.object();

    const std::optional<std::int32_t> format = Whole(report.value(QStringLiteral("format")));
    if (report.value(QStringLiteral("program")).toString() != QLatin1String("kringelwert") || !format || *format < 1
        || *format > KnownFormat)
        return Failed(QStringLiteral("Berichtsformat unbekannt"));
    const QVersionNumber version = QVersionNumber::fromString(report.value(QStringLiteral("version")).toString());
    if (version.isNull() || QVersionNumber::compare(version, QVersionNumber::fromString(ownVersion)) > 0)
        return Failed(QStringLiteral("Programmversion unbekannt"));

    const QString expected = QString::fromLatin1(PictureFingerprint::Benchmark());
    if (report.value(QStringLiteral("expected_fingerprint")).toString() != expected)
        return Failed(QStringLiteral("falscher Bild-Fingerabdruck"));
    const QJsonArray runs = report.value(QStringLiteral("runs")).toArray();
    if (runs.isEmpty() || report.value(QStringLiteral("valid")) != QJsonValue(true))
        return Failed(QStringLiteral("ungültiger Lauf"));
    std::optional<std::int32_t> best;
    for (const QJsonValue& value : runs) {
        const QJsonObject run = value.toObject();
        const std::optional<std::int32_t> score = Whole(run.value(QStringLiteral("score")));
        if (run.value(QStringLiteral("valid")) != QJsonValue(true)
            || run.value(QStringLiteral("fingerprint")).toString() != expected || !score)
            return Failed(QStringLiteral("ungültiger Lauf"));
        best = std::max(best.value_or(*score), *score);
    }
    const std::optional<std::int32_t> clock =
        Whole(report.value(QStringLiteral("clock_mhz")).toObject().value(QStringLiteral("after")));
    if (best != record.score || clock != record.clockMHz)
        return Failed(QStringLiteral("Werte passen nicht zur Ergebnis-Datei"));

    ReportCheck result;
    const QJsonObject environment = report.value(QStringLiteral("environment")).toObject();
    result.processorModel = ProcessorModel::Clean(environment.value(QStringLiteral("processor_model")).toString());
    const QJsonValue allCore = report.value(QStringLiteral("all_core"));
    if (allCore.isObject() && !allCore.toObject().isEmpty()) {
        if (allCore.toObject().value(QStringLiteral("valid")) != QJsonValue(true))
            return Failed(QStringLiteral("ungültiger Lauf"));
        result.allCore = AllCoreScore(allCore.toObject(), record);
        if (!result.allCore) {
            result.note = QStringLiteral("Mehrkernwert nicht stimmig");
            return result;
        }
    }

    const QJsonValue virtualMachine = environment.value(QStringLiteral("virtual_machine"));
    if (virtualMachine == QJsonValue(true))
        result.note = QStringLiteral("virtuelle Maschine");
    else if (virtualMachine != QJsonValue(false))
        result.note = QStringLiteral("virtuelle Maschine nicht ausgeschlossen");
    else if (!environment.value(QStringLiteral("warnings")).toArray().isEmpty())
        result.note = QStringLiteral("Warnungen beim Messen");
    result.checked = result.note.isEmpty();
    return result;
}

} // namespace kw
