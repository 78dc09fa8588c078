// The score over time as a widget: the chart the command line writes, painted at the
// widget's size.
#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryTimeline.h"

#include <QWidget>

#include <vector>

namespace kw {

class HistoryChartView : public QWidget {
    Q_OBJECT

public:
    explicit HistoryChartView(QWidget* parent = nullptr);

    // Both live as long as the view (the dialog's table model holds them).
    void SetHistory(const std::vector<HistoryEntry>* entries, const std::vector<TimelinePoint>* points);

    QSize sizeHint() const override;

    // The tip at a point of the view: the letter and the changed conditions of the mark
    // nearest to it, within a few pixels; empty elsewhere.
    QString MarkTipAt(const QPoint& at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const std::vector<HistoryEntry>* entries_ = nullptr;
    const std::vector<TimelinePoint>* points_ = nullptr;
};

} // namespace kw
