// Paints the history chart into the dialog.
#include "historyview/HistoryChartView.h"

#include "history/HistoryChart.h"

#include <QPainter>

namespace kw {

HistoryChartView::HistoryChartView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The view keeps only the two addresses, so it reads whatever the vectors hold at paint time;
// after a change behind them the caller needs just update(), not a second SetHistory.
void HistoryChartView::SetHistory(const std::vector<HistoryEntry>* entries, const std::vector<TimelinePoint>* points)
{
    entries_ = entries;
    points_ = points;
    update();
}

QSize HistoryChartView::sizeHint() const
{
    return {HistoryChart::Width / 2, HistoryChart::Height / 2};
}

void HistoryChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // Until SetHistory has run, both pointers are null and the widget is a plain white area.
    if (entries_ && points_)
        HistoryChart::Paint(painter, QRectF(rect()), *entries_, *points_);
}

} // namespace kw
