/*
 * Turns a core map into one JSON object: an array with an object per processor is built first,
 * then put under the header shared with the other reports, next to the verdict, unit and spread.
 * What is not known is written as null instead of being left out, so a reader finds the same keys
 * in every processor's object.
 */
#include "cli/CoreMapJsonReporter.h"

#include "score/Scoring.h"
#include "report/ReportWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kw {
namespace {

// A default QJsonValue is null, which keeps an unknown value apart from a measured 0.
QJsonValue Optional(const std::optional<qint64>& value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

QString CoreMapJsonReporter::VerdictKey(const CoreMapResult& r)
{
    // A wrong picture outweighs an interrupt: a map stopped early that already holds one is
    // "wrong_picture", not "interrupted".
    if (!r.AllExact())
        return QStringLiteral("wrong_picture");
    return r.interrupted ? QStringLiteral("interrupted") : QStringLiteral("passed");
}

void CoreMapJsonReporter::Write(const CoreMapResult& r, const ReportContext& context, TextOutput& out) const
{
    QJsonArray processors;
    for (const CoreMapEntry& e : r.entries) {
        QJsonArray siblings;
        for (const int s : e.where.siblings)
            siblings.append(s);
        // The time of a wrong picture is still given, but its score is null, as are all scores of
        // an unscored map.
        processors.append(QJsonObject{
            {QStringLiteral("processor"), e.where.processor},
            {QStringLiteral("core"), e.where.core ? QJsonValue(*e.where.core) : QJsonValue()},
            {QStringLiteral("package"), e.where.package ? QJsonValue(*e.where.package) : QJsonValue()},
            {QStringLiteral("smt_siblings"), siblings},
            {QStringLiteral("core_type"),
             e.where.coreType ? QJsonValue(ProcessorTopology::Key(*e.where.coreType)) : QJsonValue()},
            {QStringLiteral("max_clock_khz"), Optional(e.where.maxClockKHz)},
            {QStringLiteral("highest_perf"), Optional(e.where.highestPerf)},
            {QStringLiteral("ran_on"), e.drawing.ranOn ? QJsonValue(*e.drawing.ranOn) : QJsonValue()},
            {QStringLiteral("elapsed_ms"), qint64(e.drawing.elapsedMs)},
            {QStringLiteral("score"), e.drawing.exact && r.Scored() ? QJsonValue(e.score) : QJsonValue()},
            {QStringLiteral("exact"), e.drawing.exact},
            {QStringLiteral("fastest"), e.fastest},
            {QStringLiteral("slowest"), e.slowest},
        });
    }
    QJsonObject document =
        ReportWriter::Header(JsonFormat, QStringLiteral("core_map"), context.version, context.build, context.machine);
    document.insert(QStringLiteral("iteration_limit"), Scoring::IterationLimit);
    document.insert(QStringLiteral("verdict"), VerdictKey(r));
    document.insert(QStringLiteral("unit"), ArithmeticUnits::Key(r.unit));
    // Rounded to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35. Null when the map
    // has no spread.
    document.insert(QStringLiteral("spread_percent"),
                    r.spreadPercent ? QJsonValue(std::round(*r.spreadPercent * 100.0) / 100.0) : QJsonValue());
    document.insert(QStringLiteral("processors"), processors);
    out << QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace kw
