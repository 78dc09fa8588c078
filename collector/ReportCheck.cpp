#include "collector/ReportCheck.h"

#include "bench/PictureFingerprint.h"
#include "shared/ProcessorModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVersionNumber>

namespace kw {
namespace {

ReportCheck Failed(const QString& note)
{
    ReportCheck result;
    result.note = note;
    return result;
}

// An integer from JSON, or nothing for anything else (a fraction, a text, a huge number).
std::optional<std::int32_t> Whole(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (d != double(std::int64_t(d)) || d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return std::int32_t(d);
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
    const QJsonObject allCore = report.value(QStringLiteral("all_core")).toObject();
    if (!allCore.isEmpty()) {
        if (allCore.value(QStringLiteral("valid")) != QJsonValue(true))
            return Failed(QStringLiteral("ungültiger Lauf"));
        result.allCore = Whole(allCore.value(QStringLiteral("score")));
    }
    const QJsonObject environment = report.value(QStringLiteral("environment")).toObject();
    result.processorModel = ProcessorModel::Clean(environment.value(QStringLiteral("processor_model")).toString());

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
