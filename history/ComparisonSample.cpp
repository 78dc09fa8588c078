#include "history/ComparisonSample.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

template <class T>
void Agree(std::optional<T>& common, const std::optional<T>& value, bool first)
{
    if (first)
        common = value;
    else if (common != value)
        common.reset();
}

} // namespace

ComparisonSample ComparisonSample::FromReport(const QByteArray& json, const QString& label)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw ComparisonError(tr("%1 ist kein JSON-Bericht von Kringelwert (%2).").arg(label, error.errorString()));
    const QJsonObject report = document.object();
    const QJsonValue format = report.value(QStringLiteral("format"));
    if (report.value(QStringLiteral("program")).toString() != QLatin1String("kringelwert") || !format.isDouble())
        throw ComparisonError(tr("%1 ist kein JSON-Bericht von Kringelwert.").arg(label));
    if (format.toDouble() < OldestFormat || format.toDouble() > NewestFormat
        || format.toDouble() != std::floor(format.toDouble()))
        throw ComparisonError(tr("%1 hat das Berichtsformat %2; verglichen werden die Formate %3 bis %4.")
                                  .arg(label)
                                  .arg(format.toDouble())
                                  .arg(OldestFormat)
                                  .arg(NewestFormat));
    const QJsonValue runs = report.value(QStringLiteral("runs"));
    if (!runs.isArray())
        throw ComparisonError(tr("%1 enthält keine Läufe.").arg(label));

    ComparisonSample sample;
    sample.label = label;
    for (const QJsonValue& value : runs.toArray()) {
        const QJsonObject run = value.toObject();
        const QJsonValue score = run.value(QStringLiteral("score"));
        if (!score.isDouble() || std::abs(score.toDouble()) > 2147483647.0
            || score.toDouble() != std::floor(score.toDouble()))
            throw ComparisonError(tr("%1 enthält einen Lauf ohne gültige Punktzahl.").arg(label));
        if (run.value(QStringLiteral("valid")) == QJsonValue(true))
            sample.scores.push_back(std::int32_t(score.toDouble()));
        else
            ++sample.wrongPictures;
    }
    RunConditions& c = sample.conditions;
    c.ReadEnvironment(report.value(QStringLiteral("environment")).toObject());
    const QJsonValue after = report.value(QStringLiteral("clock_mhz")).toObject().value(QStringLiteral("after"));
    if (after.isDouble() && after.toDouble() >= 0 && after.toDouble() < 1e7)
        c.clockMHz = int(after.toDouble());
    const QJsonObject build = report.value(QStringLiteral("build")).toObject();
    if (build.value(QStringLiteral("type")).isString())
        c.buildType = build.value(QStringLiteral("type")).toString();
    if (build.value(QStringLiteral("compiler")).isString())
        c.compiler = build.value(QStringLiteral("compiler")).toString();
    if (report.value(QStringLiteral("version")).isString())
        c.version = report.value(QStringLiteral("version")).toString();
    return sample;
}

ComparisonSample ComparisonSample::FromEntries(const std::vector<HistoryEntry>& entries,
                                               const std::vector<int>& numbers, const QString& label)
{
    ComparisonSample sample;
    sample.label = label;
    RunConditions& c = sample.conditions;
    std::vector<int> clocks;
    bool first = true;
    for (const int number : numbers) {
        const HistoryEntry& entry = entries.at(std::size_t(number - 1));
        for (const HistoryRun& run : entry.runs) {
            if (run.valid)
                sample.scores.push_back(run.score);
            else
                ++sample.wrongPictures;
        }
        const RunConditions& e = entry.conditions;
        Agree(c.processorModel, e.processorModel, first);
        Agree(c.onlineProcessors, e.onlineProcessors, first);
        Agree(c.governor, e.governor, first);
        Agree(c.onBattery, e.onBattery, first);
        Agree(c.virtualMachine, e.virtualMachine, first);
        Agree(c.buildType, e.buildType, first);
        Agree(c.compiler, e.compiler, first);
        Agree(c.version, e.version, first);
        Agree(c.kernel, e.kernel, first);
        Agree(c.loadAverage, e.loadAverage, first);
        if (e.clockMHz)
            clocks.push_back(*e.clockMHz);
        first = false;
    }
    // Clock rates vary from entry to entry: the middle one stands for the set.
    if (!clocks.empty()) {
        std::sort(clocks.begin(), clocks.end());
        c.clockMHz = clocks[clocks.size() / 2];
    }
    return sample;
}

} // namespace kw
