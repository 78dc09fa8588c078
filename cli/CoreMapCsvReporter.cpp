/*
 * Builds the header and one line per map entry in memory, then writes them in one piece. A value
 * the map does not have becomes an empty field.
 */
#include "cli/CoreMapCsvReporter.h"

#include "cli/CsvField.h"
#include "platform/linux/ProcessorTopology.h"

namespace kw {
namespace {

template <class T>
QString Whole(const std::optional<T>& value)
{
    return value ? QString::number(*value) : QString();
}

QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

const QString CoreMapCsvReporter::Header = QStringLiteral(
    "processor,core,package,core_type,smt_siblings,max_clock_khz,highest_perf,ran_on,unit,elapsed_ms,score,exact,"
    "fastest,slowest");

void CoreMapCsvReporter::Write(const CoreMapResult& r, const ReportContext&, TextOutput& out) const
{
    QString text = Header + QLatin1Char('\n');
    for (const CoreMapEntry& e : r.entries) {
        QStringList siblings;
        // Joined by spaces below, so that siblings 0 and 8 give "0 8", one field that needs no
        // quotation marks.
        for (const int s : e.where.siblings)
            siblings << QString::number(s);
        // The fields must stay in the order of Header. A wrong picture or an unscored map leaves
        // the score empty, while the time is still written.
        text += CsvLine({QString::number(e.where.processor), Whole(e.where.core), Whole(e.where.package),
                         e.where.coreType ? ProcessorTopology::Key(*e.where.coreType) : QString(),
                         siblings.join(QLatin1Char(' ')), Whole(e.where.maxClockKHz), Whole(e.where.highestPerf),
                         Whole(e.drawing.ranOn), ArithmeticUnits::Key(r.unit), QString::number(e.drawing.elapsedMs),
                         e.drawing.exact && r.Scored() ? QString::number(e.score) : QString(), Flag(e.drawing.exact),
                         Flag(e.fastest), Flag(e.slowest)});
    }
    out << text;
}

} // namespace kw
