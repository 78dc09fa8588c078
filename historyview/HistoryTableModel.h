// The history's entries as table rows, one per entry, newest last as in the file. A model
// rather than a table of items, so that ten thousand entries open at once.
#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryTimeline.h"

#include <QAbstractTableModel>

#include <vector>

namespace kw {

class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Time, Source, Score, Clock, Exact, FromPrevious, FromFirst, Processor, Changes, ColumnCount };

    explicit HistoryTableModel(QObject* parent = nullptr);

    void SetHistory(std::vector<HistoryEntry> entries);
    const std::vector<HistoryEntry>& Entries() const { return entries_; }
    const std::vector<TimelinePoint>& Points() const { return points_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "+3,2 %" in the user's locale; empty without a change.
    static QString PercentText(const std::optional<double>& percent);
    // "Governor: powersave → performance; Version: 1.0.0 → 1.1.0".
    static QString ChangesText(const std::vector<ConditionDifference>& changes);

private:
    std::vector<HistoryEntry> entries_;
    std::vector<TimelinePoint> points_;
    std::vector<std::optional<QString>> letters_;
};

} // namespace kw
