/*
 * Writes a measurement history as CSV: the header line, then one row per entry, built from the
 * entry and the timeline point at the same index. A value that is absent leaves its field empty,
 * so the columns keep their places. Free text goes through CsvField; the figures use
 * QString::number, which ignores the user's locale and so brings no decimal comma into a row.
 */
#include "cli/HistoryCsvReporter.h"

#include "cli/CsvField.h"

#include <QStringList>

#include <cmath>

namespace kw {
namespace {

QStringList ChangedKeys(const TimelinePoint& point)
{
    QStringList keys;
    for (const ConditionDifference& d : point.changes)
        keys << d.key;
    return keys;
}

} // namespace

// The names stand in the order of the fields in Write; a column added or moved here must change
// there too.
const QString HistoryCsvReporter::Header = QStringLiteral(
    "number,time,source,runs,valid_runs,median_score,best_score,clock_mhz,exact,processor_model,governor,"
    "virtual_machine,build_type,compiler,version,kernel,change_from_previous_percent,"
    "change_from_first_percent,changed_conditions\n");

void HistoryCsvReporter::Write(const HistoryReport& report, const ReportContext&, TextOutput& out) const
{
    const HistoryContents& history = report.history;
    const std::vector<TimelinePoint>& points = report.points;
    out << Header;
    const auto text = [](const std::optional<QString>& v) { return CsvField(v.value_or(QString())); };
    // Rounds to two places: 12.3456 becomes 1235 / 100, written as 12.35.
    const auto number = [](const std::optional<double>& v) {
        return v ? QString::number(std::round(*v * 100.0) / 100.0) : QString();
    };
    // points needs one element per entry, as the index is not checked against it.
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        const HistoryEntry& e = history.entries[i];
        const TimelinePoint& p = points[i];
        const auto best = e.BestScore();
        const RunConditions& c = e.conditions;
        // The change keys share the last field, separated by blanks. They and the source key skip
        // CsvField, so they must hold no comma or quote.
        QStringList row{QString::number(p.number),
                        e.time.toString(Qt::ISODateWithMs),
                        HistoryEntry::SourceKey(e.source),
                        QString::number(e.runs.size()),
                        QString::number(e.ValidScores().size()),
                        number(p.score),
                        best ? QString::number(*best) : QString(),
                        c.clockMHz ? QString::number(*c.clockMHz) : QString(),
                        e.Exact() ? QStringLiteral("true") : QStringLiteral("false"),
                        text(c.processorModel),
                        text(c.governor),
                        c.virtualMachine ? (*c.virtualMachine ? QStringLiteral("true") : QStringLiteral("false"))
                                         : QString(),
                        text(c.buildType),
                        text(c.compiler),
                        text(c.version),
                        text(c.kernel),
                        number(p.changeFromPreviousPercent),
                        number(p.changeFromFirstPercent),
                        ChangedKeys(p).join(QLatin1Char(' '))};
        out << row.join(QLatin1Char(',')) << '\n';
    }
}

} // namespace kw
