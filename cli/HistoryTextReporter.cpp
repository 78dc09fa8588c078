/*
 * Prints the history as a table for people, with numbers in the user's locale and a dash for a
 * missing figure. Write puts out a heading with the number of entries, the column titles, then a
 * row per entry from the entry and its timeline point. Under a row come indented lines: the
 * machine state for the first entry, and the changed conditions of the point.
 */
#include "cli/HistoryTextReporter.h"

#include "history/RunConditions.h"
#include "platform/DateLocale.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace kw {
namespace {

QString Dash()
{
    return QStringLiteral("–");
}

QString Figure(const std::optional<double>& value)
{
    if (!value)
        return Dash();
    // Whole values are shown without decimals, others with one: 1500 stays whole, 1500.25 is cut
    // to one place.
    return *value == std::floor(*value) ? QLocale().toString(qint64(*value)) : QLocale().toString(*value, 'f', 1);
}

QString Change(const std::optional<double>& percent)
{
    if (!percent)
        return Dash();
    // Only a rise needs its sign added, as the locale writes the minus itself: 3.27 gives +3.3 %
    // in an English locale, -1.5 keeps its own sign, and zero has none.
    return (*percent > 0 ? QStringLiteral("+") : QString()) + QLocale().toString(*percent, 'f', 1)
        + QStringLiteral(" %");
}

QString SourceText(HistoryEntry::Source source)
{
    return source == HistoryEntry::Source::Window ? HistoryTextReporter::tr("Fenster")
                                                  : HistoryTextReporter::tr("Befehl");
}

} // namespace

void HistoryTextReporter::Write(const HistoryReport& report, const ReportContext&, TextOutput& out) const
{
    const HistoryContents& history = report.history;
    const std::vector<TimelinePoint>& points = report.points;
    const QString& path = report.path;
    // tr puts in the count for %n before arg adds the path, so nothing in the path is taken for a
    // marker.
    out << tr("Verlauf %1: %n Eintrag/Einträge", nullptr, int(history.entries.size())).arg(path) << "\n\n";
    // An empty history ends after the heading, without column titles.
    if (history.entries.empty())
        return;
    // A positive width aligns right, a negative one left. The widths must match those of the rows
    // below, or titles and figures drift apart.
    out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9\n")
               .arg(tr("Nr"), 5)
               .arg(tr("Zeit"), -20)
               .arg(tr("Quelle"), -7)
               .arg(tr("Läufe"), 5)
               .arg(tr("Median"), 8)
               .arg(tr("Bester"), 8)
               .arg(tr("Takt (MHz)"), 10)
               .arg(tr("zum vorigen"), 11)
               .arg(tr("zum ersten"), 10);
    // Qt's own zone data: toLocalTime() asks the C library, which looks at /etc/localtime
    // again for every entry.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        const HistoryEntry& e = history.entries[i];
        const TimelinePoint& p = points[i];
        const auto best = e.BestScore();
        // The tenth marker has no title: it stays empty unless the entry is not exact.
        out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9%10\n")
                   .arg(p.number, 5)
                   .arg(DateLocale::Short(e.time.toTimeZone(zone)), -20)
                   .arg(SourceText(e.source), -7)
                   .arg(int(e.runs.size()), 5)
                   .arg(Figure(p.score), 8)
                   .arg(best ? QLocale().toString(*best) : Dash(), 8)
                   .arg(e.conditions.clockMHz ? QLocale().toString(*e.conditions.clockMHz) : Dash(), 10)
                   .arg(Change(p.changeFromPreviousPercent), 11)
                   .arg(Change(p.changeFromFirstPercent), 10)
                   .arg(e.Exact() ? QString() : tr("  falsches Bild"));
        // The first entry's whole machine state; after it, what changed.
        if (i == 0 && !ConditionDiff::Describe(e.conditions).isEmpty())
            out << "       " << tr("gemessen mit %1").arg(ConditionDiff::Describe(e.conditions)) << '\n';
        // The seven blanks put the text under the time column: five for the number and two between
        // columns. One arg call with three values fills the markers in a single pass, so a percent
        // sign in a value does no harm.
        for (const ConditionDifference& d : p.changes)
            out << "       " << tr("geändert: %1 %2 → %3").arg(d.label, d.before, d.after) << '\n';
    }
}

} // namespace kw
