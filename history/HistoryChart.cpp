#include "history/HistoryChart.h"
#include "platform/DateLocale.h"

#include "history/ChartAxis.h"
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

QRectF HistoryChart::PlotArea(const QRectF& area)
{
    return area.adjusted(70, 44, -20, -42);
}

double HistoryChart::PointX(const QRectF& area, std::size_t count, std::size_t i)
{
    // Evenly by entry number: runs cluster in time, and a gap of weeks would hide them.
    const QRectF plot = PlotArea(area);
    return count <= 1 ? plot.center().x() : plot.left() + plot.width() * double(i) / double(count - 1);
}

QString HistoryChart::MarkLetter(int mark)
{
    // A to Z, then AA, AB, …: a long history keeps one letter sequence the table can name.
    QString letters;
    for (int n = mark;; n = n / 26 - 1) {
        letters.prepend(QChar(u'A' + n % 26));
        if (n < 26)
            break;
    }
    return letters;
}

std::vector<std::optional<QString>> HistoryChart::MarkLetters(const std::vector<TimelinePoint>& points)
{
    std::vector<std::optional<QString>> letters(points.size());
    int mark = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!points[i].changes.empty())
            letters[i] = MarkLetter(mark++);
    return letters;
}

QFont HistoryChart::ChartFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

void HistoryChart::Paint(QPainter& painter, const QRectF& area, const std::vector<HistoryEntry>& entries,
                         const std::vector<TimelinePoint>& points)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    // The letters of changed conditions stand above the frame, between it and the title,
    // where no point can be.
    const QRectF plot = PlotArea(area);
    painter.setFont(ChartFont());
    painter.setPen(QPen(Qt::black, 1));
    painter.drawText(QPointF(area.left() + 10, area.top() + 18),
                     tr("Punkte je Eintrag (Median), in der Reihenfolge der Einträge"));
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
    // A little room above and below the points, then out to round values.
    const double pad = (*hi - *lo) * 0.05;
    const ChartAxis axis = ChartAxis::Round(*lo - pad, *hi + pad);
    const double bottom = axis.bottom;
    const double top = axis.top;
    const qint64 start = entries.front().time.toMSecsSinceEpoch();
    const qint64 end = entries.back().time.toMSecsSinceEpoch();
    const auto x = [&](std::size_t i) { return PointX(area, entries.size(), i); };
    const auto y = [&](double score) { return plot.bottom() - plot.height() * (score - bottom) / (top - bottom); };

    const QLocale locale;
    for (const double value : axis.Ticks()) {
        painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
        if (value > bottom && value < top)
            painter.drawLine(QPointF(plot.left() + 1, y(value)), QPointF(plot.right() - 1, y(value)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y(value) - 8, 64, 16), Qt::AlignRight | Qt::AlignVCenter,
                         locale.toString(std::llround(value)));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 4, 200, 16), Qt::AlignLeft,
                     DateLocale::Short(QDateTime::fromMSecsSinceEpoch(start).toLocalTime()));
    painter.drawText(QRectF(plot.right() - 200, plot.bottom() + 4, 200, 16), Qt::AlignRight,
                     DateLocale::Short(QDateTime::fromMSecsSinceEpoch(end).toLocalTime()));

    int mark = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].changes.empty())
            continue;
        painter.setPen(QPen(MarkColour, 1, Qt::DashLine));
        painter.drawLine(QPointF(x(i), plot.top()), QPointF(x(i), plot.bottom()));
        painter.setPen(MarkColour);
        painter.drawText(QRectF(x(i) - 20, plot.top() - 16, 40, 15), Qt::AlignHCenter | Qt::AlignBottom,
                         MarkLetter(mark));
        ++mark;
    }
    if (mark > 0) {
        painter.setPen(MarkColour);
        //: Below the chart: what the letters above it mean.
        painter.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 16), Qt::AlignHCenter,
                         tr("A, B, …: Hier haben sich die Bedingungen geändert (Spalte „Geänderte Bedingungen“)."));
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
