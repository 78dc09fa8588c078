#include "history/HistoryChart.h"

#include "history/HistoryError.h"

#include "platform/drawing/PaintedFile.h"

#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kw {
namespace {

const QColor LineColour(0x1f, 0x77, 0xb4);
const QColor MarkColour(0xd6, 0x27, 0x28);

// On a raster device the line is stroked in vertical strips of pixel columns, each strip
// clipped to itself and given only the segments that reach into it: Qt's anti-aliasing
// rasteriser slows down sharply with the number of edges crossing one pixel row, and one
// outline across the whole width has thousands. A pixel is covered by the same segments
// either way, so the picture stays the same. Other devices (SVG) get the line whole.
void StrokeInStrips(QPainter& painter, const std::vector<QPointF>& line)
{
    const QTransform device = painter.deviceTransform();
    const bool wholePixels = device.type() <= QTransform::TxScale && device.m11() == std::round(device.m11())
        && device.m22() == std::round(device.m22()) && device.dx() == std::round(device.dx());
    constexpr std::size_t FewPoints = 256;
    if (painter.paintEngine()->type() != QPaintEngine::Raster || !wholePixels || line.size() <= FewPoints) {
        QPainterPath path;
        for (std::size_t i = 0; i < line.size(); ++i)
            i == 0 ? path.moveTo(line[i]) : path.lineTo(line[i]);
        painter.drawPath(path);
        return;
    }
    // Beyond the pen's half width, its square caps and bevel joins, with room to spare.
    constexpr double Reach = 3.0;
    constexpr double StripWidth = 32.0;
    const QRectF bounds = QPolygonF(QList<QPointF>(line.begin(), line.end())).boundingRect();
    std::size_t first = 0; // the points run left to right
    for (double left = std::floor(bounds.left() - Reach); left < bounds.right() + Reach; left += StripWidth) {
        const double right = left + StripWidth;
        while (first + 1 < line.size() && line[first + 1].x() < left - Reach)
            ++first;
        std::size_t last = first;
        while (last + 1 < line.size() && line[last].x() <= right + Reach)
            ++last;
        if (last > first) {
            painter.save();
            painter.setClipRect(QRectF(left, bounds.top() - 2 * Reach, StripWidth, bounds.height() + 4 * Reach),
                                Qt::IntersectClip);
            painter.drawPolyline(line.data() + first, int(last - first + 1));
            painter.restore();
        }
    }
}

} // namespace

void HistoryChart::Paint(QPainter& painter, const QRectF& area, const std::vector<HistoryEntry>& entries,
                         const std::vector<TimelinePoint>& points)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = area.adjusted(70, 30, -20, -40);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawText(QPointF(area.left() + 10, area.top() + 20), tr("Punkte (Median je Eintrag) über die Zeit"));
    painter.drawRect(plot);

    std::optional<double> lo;
    std::optional<double> hi;
    for (const TimelinePoint& point : points)
        if (point.score) {
            lo = std::min(lo.value_or(*point.score), *point.score);
            hi = std::max(hi.value_or(*point.score), *point.score);
        }
    if (!lo || entries.empty()) {
        painter.drawText(plot, Qt::AlignCenter, tr("Noch keine gültigen Läufe im Verlauf."));
        painter.restore();
        return;
    }
    const double pad = std::max(1.0, (*hi - *lo) * 0.1);
    const double bottom = *lo - pad;
    const double top = *hi + pad;
    const qint64 start = entries.front().time.toMSecsSinceEpoch();
    const qint64 end = entries.back().time.toMSecsSinceEpoch();
    const auto x = [&](std::size_t i) {
        // Evenly by entry number: runs cluster in time, and a gap of weeks would hide them.
        return entries.size() == 1 ? plot.center().x()
                                   : plot.left() + plot.width() * double(i) / double(entries.size() - 1);
    };
    const auto y = [&](double score) { return plot.bottom() - plot.height() * (score - bottom) / (top - bottom); };

    const QLocale locale;
    for (int k = 0; k <= 4; ++k) {
        const double value = bottom + (top - bottom) * k / 4.0;
        painter.drawText(QRectF(area.left(), y(value) - 8, 64, 16), Qt::AlignRight | Qt::AlignVCenter,
                         locale.toString(std::lround(value)));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 4, 200, 16), Qt::AlignLeft,
                     locale.toString(QDateTime::fromMSecsSinceEpoch(start).toLocalTime(), QLocale::ShortFormat));
    painter.drawText(QRectF(plot.right() - 200, plot.bottom() + 4, 200, 16), Qt::AlignRight,
                     locale.toString(QDateTime::fromMSecsSinceEpoch(end).toLocalTime(), QLocale::ShortFormat));

    int mark = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].changes.empty())
            continue;
        painter.setPen(QPen(MarkColour, 1, Qt::DashLine));
        painter.drawLine(QPointF(x(i), plot.top()), QPointF(x(i), plot.bottom()));
        painter.setPen(MarkColour);
        painter.drawText(QPointF(x(i) + 3, plot.top() + 14), QString(QChar(u'A' + mark % 26)));
        ++mark;
    }

    // With more points than pixel columns, each column keeps its first, lowest, highest and
    // last point: the line looks the same, and stroking ten thousand crossing segments
    // with anti-aliasing no longer costs a fraction of a second.
    const bool thin = double(points.size()) > 2.0 * plot.width();
    std::vector<QPointF> line;
    const auto add = [&line](const QPointF& p) { line.push_back(p); };
    std::optional<int> column;
    QPointF first, low, high, last;
    const auto flush = [&] {
        if (!column)
            return;
        add(first);
        if (low.x() <= high.x()) {
            add(low);
            add(high);
        } else {
            add(high);
            add(low);
        }
        add(last);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i].score)
            continue;
        const QPointF p(x(i), y(*points[i].score));
        if (!thin) {
            add(p);
            continue;
        }
        const int c = int(std::floor(p.x()));
        if (column != c) {
            flush();
            column = c;
            first = low = high = p;
        }
        if (p.y() > low.y())
            low = p;
        if (p.y() < high.y())
            high = p;
        last = p;
    }
    flush();
    painter.setPen(QPen(LineColour, 1.5));
    painter.setBrush(Qt::NoBrush);
    StrokeInStrips(painter, line);
    painter.setBrush(LineColour);
    if (points.size() <= 500)
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].score)
                painter.drawEllipse(QPointF(x(i), y(*points[i].score)), 2.5, 2.5);
    painter.restore();
}

void HistoryChart::Write(const std::vector<HistoryEntry>& entries, const QString& path)
{
    const std::vector<TimelinePoint> points = HistoryTimeline::Of(entries);
    const bool written =
        PaintedFile::Write(path, QSize(Width, Height), tr("Kringelwert – Verlauf"),
                           [&](QPainter& painter) { Paint(painter, QRectF(0, 0, Width, Height), entries, points); });
    if (!written)
        throw HistoryError(tr("Das Diagramm „%1“ konnte nicht geschrieben werden.").arg(path));
}

} // namespace kw
