/*
 * Renders a core map either as a German table or as a JSON document and returns it to the caller
 * instead of writing it. Both forms walk the same entries in the order they were measured into the
 * result, and both treat a wrong picture alike: its time is shown, its score is not. The small
 * helpers at the top choose what stands in for a value the system did not give, a dash in the
 * table and null in the JSON.
 */
#include "cli/CoreMapReports.h"

#include "bench/Scoring.h"
#include "cli/Reports.h"
#include "report/NumberText.h"
#include "report/ReportWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace kw {
namespace {

QString Dash()
{
    return QStringLiteral("–");
}

QString Siblings(const LogicalProcessor& p)
{
    // An empty list gives the dash, so the column is never blank; siblings 0 and 8 give "0,8".
    QStringList names;
    for (const int s : p.siblings)
        names << QString::number(s);
    return names.isEmpty() ? Dash() : names.join(QLatin1Char(','));
}

QString TypeText(const LogicalProcessor& p)
{
    if (!p.coreType)
        return Dash();
    // Only an unknown type gives the dash; a known type other than Performance is shown as
    // "Effizienz".
    return *p.coreType == CoreType::Performance ? CoreMapReports::tr("Leistung") : CoreMapReports::tr("Effizienz");
}

// The hint of a preferred core: the highest clock, else CPPC's highest performance.
QString HintText(const LogicalProcessor& p)
{
    // The whole-number division drops what is below one MHz: 4700500 kHz is shown as 4700 MHz,
    // with the locale's digit grouping. A clock that is known hides the CPPC value even when both
    // are there.
    if (p.maxClockKHz)
        return QStringLiteral("%1 MHz").arg(QLocale().toString(*p.maxClockKHz / 1000));
    if (p.highestPerf)
        return QStringLiteral("CPPC %1").arg(*p.highestPerf);
    return Dash();
}

QJsonValue Optional(const std::optional<qint64>& value)
{
    // The caller gets null for a missing value, so the key stays in the object and no made-up
    // number has to be told apart from a real one.
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

QString CoreMapReports::VerdictKey(const CoreMapResult& r)
{
    // Order matters: an interrupted map with a wrong picture must not be reported as merely
    // interrupted.
    if (!r.AllExact())
        return QStringLiteral("wrong_picture");
    return r.interrupted ? QStringLiteral("interrupted") : QStringLiteral("passed");
}

QString CoreMapReports::Text(const CoreMapResult& r, const MachineState& machine, const BuildInfo& build,
                             const QString& version)
{
    QString out = CoreMapReports::tr("Kringelwert %1 – Kernkarte\n\n").arg(version);
    out += Reports::MachineRows(machine, build);
    //: The head of the per-processor table; each column keeps its German width.
    out +=
        CoreMapReports::tr("\n CPU  Kern  Paket  SMT-Geschwister  Kernart    höchster Takt   Zeit (ms)  Punktwert\n");
    for (const CoreMapEntry& e : r.entries) {
        // One mark per row, and the first case that holds wins. A wrong picture hides the other
        // two, and an entry flagged both fastest and slowest is marked as fastest.
        QString mark;
        if (!e.drawing.exact)
            mark = CoreMapReports::tr("FALSCHES BILD");
        else if (e.fastest)
            mark = CoreMapReports::tr("← schnellster");
        else if (e.slowest)
            mark = CoreMapReports::tr("← langsamster");
        // The second argument of arg is a least width: a positive one pads on the left, the -9 of
        // the core type pads on the right. Longer values are not cut, so a long sibling list
        // pushes the rest of its row to the right. A change of a width has to go with the
        // translated head above.
        QString line = QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9")
                           .arg(e.where.processor, 4)
                           .arg(e.where.core ? QString::number(*e.where.core) : Dash(), 4)
                           .arg(e.where.package ? QString::number(*e.where.package) : Dash(), 5)
                           .arg(Siblings(e.where), 15)
                           .arg(TypeText(e.where), -9)
                           .arg(HintText(e.where), 14)
                           .arg(QLocale().toString(qint64(e.drawing.elapsedMs)), 10)
                           .arg(e.drawing.exact ? QLocale().toString(e.score) : Dash(), 9)
                           .arg(mark);
        // A row without a mark would otherwise end in the two spaces that stand before the last
        // column.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    if (r.spreadPercent)
        out += CoreMapReports::tr("\nStreuung: Der langsamste Prozessor braucht %1 % länger als der schnellste.\n")
                   .arg(NumberText::Decimal(*r.spreadPercent, 1));
    if (r.interrupted)
        out += CoreMapReports::tr("Abgebrochen: Die Karte zeigt nur die Prozessoren bis dahin.\n");
    // Collected in a second pass, so that the verdict can name all wrong processors in one
    // sentence, for example "CPU 2, CPU 5". It can follow the line about an interrupt, as the two
    // do not exclude each other.
    QStringList wrong;
    for (const CoreMapEntry& e : r.entries)
        if (!e.drawing.exact)
            wrong << QStringLiteral("CPU %1").arg(e.where.processor);
    if (!wrong.isEmpty())
        out += CoreMapReports::tr("\nErgebnis: NICHT bestanden – falsches Bild auf %1; diese Zeiten zählen nicht.\n")
                   .arg(wrong.join(QStringLiteral(", ")));
    return out;
}

QByteArray CoreMapReports::Json(const CoreMapResult& r, const MachineState& machine, const BuildInfo& build,
                                const QString& version)
{
    QJsonArray processors;
    for (const CoreMapEntry& e : r.entries) {
        QJsonArray siblings;
        for (const int s : e.where.siblings)
            siblings.append(s);
        // QJsonObject keeps its keys sorted, so the order of the lines here does not show in the
        // output. processor is the one asked for, while ran_on comes from the drawing itself and
        // can be null.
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
            {QStringLiteral("score"), e.drawing.exact ? QJsonValue(e.score) : QJsonValue()},
            {QStringLiteral("exact"), e.drawing.exact},
            {QStringLiteral("fastest"), e.fastest},
            {QStringLiteral("slowest"), e.slowest},
        });
    }
    // JsonFormat goes out as "format"; a program that reads the document can tell by it which
    // layout it has before it.
    const QJsonObject document{
        {QStringLiteral("format"), JsonFormat},
        {QStringLiteral("program"), QStringLiteral("kringelwert")},
        {QStringLiteral("kind"), QStringLiteral("core_map")},
        {QStringLiteral("version"), version},
        {QStringLiteral("build"), ReportWriter::BuildJson(build)},
        {QStringLiteral("environment"), ReportWriter::EnvironmentJson(machine)},
        {QStringLiteral("iteration_limit"), Scoring::IterationLimit},
        {QStringLiteral("verdict"), VerdictKey(r)},
        {QStringLiteral("spread_percent"),
         r.spreadPercent ? QJsonValue(std::round(*r.spreadPercent * 100.0) / 100.0) : QJsonValue()},
        {QStringLiteral("processors"), processors},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace kw
