// Rows of the history dialog's table.
#include "historyview/HistoryTableModel.h"
#include "history/HistoryChart.h"
#include "platform/DateLocale.h"

#include <QLocale>

namespace kw {

// Starts with no rows: the three vectors stay empty until SetHistory() fills them.
HistoryTableModel::HistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces the whole history. The three vectors run parallel, with one element per entry in the
// same order; data() checks a row against entries_ only and then indexes all three with it.
void HistoryTableModel::SetHistory(std::vector<HistoryEntry> entries)
{
    // The reset tells attached views to drop their indexes and selection; every vector must change
    // before it ends, as views read again right after.
    beginResetModel();
    entries_ = std::move(entries);
    // Derived from the member, since the parameter has been moved from; the letters in turn need
    // the finished points.
    points_ = HistoryTimeline::Of(entries_);
    letters_ = HistoryChart::MarkLetters(points_);
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children, so both counts are 0
// below the root.
int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A negative number brings its own sign, so only a gain needs the plus put in front: in a German
// locale 3.24 gives "+3,2 %" and 0 gives "0,0 %".
QString HistoryTableModel::PercentText(const std::optional<double>& percent)
{
    if (!percent)
        return QString();
    const QString number = QLocale().toString(*percent, 'f', 1);
    return (*percent > 0 ? QStringLiteral("+") : QString()) + number + QStringLiteral(" %");
}

QString HistoryTableModel::ChangesText(const std::vector<ConditionDifference>& changes)
{
    QStringList parts;
    // The three texts go into one arg() call, so a "%1" inside a value is not taken for a
    // placeholder.
    for (const ConditionDifference& change : changes)
        parts << tr("%1: %2 → %3").arg(change.label, change.before, change.after);
    return parts.join(QStringLiteral("; "));
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(entries_.size()))
        return QVariant();
    const HistoryEntry& entry = entries_[std::size_t(index.row())];
    const TimelinePoint& point = points_[std::size_t(index.row())];
    // Text columns do not return here; they reach the display check below and come back empty,
    // which leaves them at the view's default alignment.
    if (role == Qt::TextAlignmentRole && index.column() != Time && index.column() != Source
        && index.column() != Processor && index.column() != Changes)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Every cell's tip is the whole machine state the entry was measured in.
    // Qt takes a tip for rich text where it looks like it: the history's fields go in
    // escaped, as rich text that keeps their spaces.
    if (role == Qt::ToolTipRole)
        return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
            .arg(ConditionDiff::Describe(entry.conditions).toHtmlEscaped());
    if (role != Qt::DisplayRole)
        return QVariant();
    // Built on each call from the default locale, which Translations sets to the region for
    // numbers.
    const QLocale locale;
    switch (index.column()) {
    case Number:
        return locale.toString(point.number);
    case Time:
        return DateLocale::Short(entry.time.toLocalTime());
    case Source:
        return entry.source == HistoryEntry::Source::Window ? tr("Fenster") : tr("Kommandozeile");
    case Score:
        // Shown without decimals: 30099 reads "30.099" in a German locale, and an entry without a
        // score gets a dash instead of 0.
        return point.score ? locale.toString(*point.score, 'f', 0) : tr("–");
    case Clock:
        return entry.conditions.clockMHz ? tr("%1 MHz").arg(locale.toString(*entry.conditions.clockMHz)) : QString();
    case Exact:
        return entry.Exact() ? tr("ja") : tr("nein");
    case FromPrevious:
        return PercentText(point.changeFromPreviousPercent);
    case FromFirst:
        return PercentText(point.changeFromFirstPercent);
    case Processor:
        return entry.conditions.processorModel.value_or(QString());
    case Changes: {
        // The letter the chart's mark carries, so the two can be read together.
        const std::optional<QString>& letter = letters_[std::size_t(index.row())];
        // With letter B and one change the cell reads "B: Governor: powersave → performance";
        // without a letter the changes stand alone.
        return letter ? *letter + QStringLiteral(": ") + ChangesText(point.changes) : ChangesText(point.changes);
    }
    default:
        return QVariant();
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class answers for the vertical header, numbering the rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Keyed by the same enumerators as data(), so a column moved in the enum takes its title and
    // contents along; ColumnCount has to stay last.
    switch (section) {
    case Number:
        return tr("Nr.");
    case Time:
        return tr("Zeit");
    case Source:
        return tr("Quelle");
    case Score:
        return tr("Kw");
    case Clock:
        return tr("Takt");
    case Exact:
        return tr("Exakt");
    case FromPrevious:
        return tr("zum vorigen");
    case FromFirst:
        return tr("zum ersten");
    case Processor:
        return tr("Prozessor");
    case Changes:
        return tr("Geänderte Bedingungen");
    default:
        return QVariant();
    }
}

} // namespace kw
