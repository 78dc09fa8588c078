// Paints the history chart into the dialog, and names a mark's changed conditions in its tip.
#include "historyview/HistoryChartView.h"

#include "history/HistoryChart.h"
#include "historyview/HistoryTableModel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace kw {

HistoryChartView::HistoryChartView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Only the pointers are kept. When the vectors change in place, the view does not notice, and the
// owner has to call update(), as HistoryDialog::Load does.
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

QString HistoryChartView::MarkTipAt(const QPoint& at) const
{
    // Entries and points belong together by index; lists of different length give no tip.
    if (!entries_ || !points_ || points_->size() != entries_->size())
        return QString();
    constexpr double Reach = 6.0;
    const std::vector<std::optional<QString>> letters = HistoryChart::MarkLetters(*points_);
    std::optional<std::size_t> nearest;
    // Starting at the reach makes it the limit for the first hit as well. Only the horizontal
    // distance counts, so a tip appears at any height of the mark's line.
    double distance = Reach;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (!letters[i])
            continue;
        // The same rectangle as in paintEvent, so the tips sit where the marks are drawn. At equal
        // distance the later mark wins: with marks at 100 and 104, a pointer at 102 names the
        // second.
        const double d = std::abs(HistoryChart::PointX(QRectF(rect()), points_->size(), i) - at.x());
        if (d <= distance) {
            distance = d;
            nearest = i;
        }
    }
    if (!nearest)
        return QString();
    return *letters[*nearest] + QStringLiteral(": ") + HistoryTableModel::ChangesText((*points_)[*nearest].changes);
}

bool HistoryChartView::event(QEvent* event)
{
    // The tip depends on the position, so it is worked out for each request instead of being set
    // once with setToolTip. Away from a mark, a tip still showing is taken down.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = MarkTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            // The conditions come from the history file: escaped, as rich text that keeps
            // their spaces (the table's tips do the same).
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(tip.toHtmlEscaped()), this);
        return true;
    }
    return QWidget::event(event);
}

void HistoryChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ground is white whatever the palette, and it is all that shows until SetHistory has been
    // called.
    painter.fillRect(rect(), Qt::white);
    if (entries_ && points_)
        HistoryChart::Paint(painter, QRectF(rect()), *entries_, *points_);
}

} // namespace kw
