/*
 * Paints a titled panel of lines or dots with grid, tick labels and legend, and passes whole
 * pictures on to PaintedFile for writing. Paint takes the plot rectangle from PlotArea, finds the
 * range of the values present, rounds it outwards to multiples of Step and maps each value into
 * the rectangle. Probe and Write turn a file that cannot be opened or written into a
 * StabilityError.
 */
#include "stability/DiagramPanel.h"

#include "stability/StabilityError.h"

#include "platform/drawing/PaintedFile.h"

#include <QFile>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

// Taken modulo its size, so a ninth line gets the first colour again.
const QColor Palette[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
                          QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                          QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf)};

} // namespace

QRectF DiagramPanel::PlotArea(const QRectF& area)
{
    // The margins hold the value labels (left), the title (top), the legend (right) and the tick
    // labels (bottom). An area of 960 by 260 leaves a plot of 740 by 202.
    return area.adjusted(70, 28, -150, -30);
}

// Rounds a fifth of the span up to 1, 2, 5 or 10 times a power of ten. The span must be positive
// for the logarithm. A span of 37 gives 7.4, which becomes 10; a span of 100 gives 20, which
// stays.
double DiagramPanel::Step(double span)
{
    const double raw = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * power)
            return f * power;
    return 10.0 * power;
}

void DiagramPanel::Paint(QPainter& painter, const QRectF& area, const QString& title,
                         const std::vector<DiagramLine>& lines, const DiagramAxis& axis)
{
    const QRectF plot = PlotArea(area);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QPointF(area.left() + 10, area.top() + 18), title);
    painter.drawRect(plot);

    std::optional<double> lo;
    std::optional<double> hi;
    for (const DiagramLine& line : lines)
        for (const auto& v : line.values)
            if (v) {
                lo = std::min(lo.value_or(*v), *v);
                hi = std::max(hi.value_or(*v), *v);
            }
    if (!lo) {
        painter.drawText(plot, Qt::AlignCenter, DiagramPanel::tr("keine Werte"));
        return;
    }
    // Some room above and below, and a range even for a flat line.
    double span = std::max(*hi - *lo, std::max(std::abs(*hi) * 0.05, 1.0));
    const double step = Step(span);
    // Values from 200 to 250 have a span of 50 and a step of 10; with 2.5 of room on each side the
    // range becomes 190 to 260.
    const double bottom = std::floor((*lo - span * 0.05) / step) * step;
    const double top = std::ceil((*hi + span * 0.05) / step) * step;
    // Keeps the division in x away from zero when the axis has no length.
    const double end = std::max(axis.end, 1e-9);
    const auto x = [&](double s) { return plot.left() + plot.width() * s / end; };
    // Painter coordinates grow downwards, so a larger value is subtracted from the bottom edge.
    const auto y = [&](double v) { return plot.bottom() - plot.height() * (v - bottom) / (top - bottom); };

    painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
    // The extra half step keeps the topmost line when the repeated additions overshoot top by a
    // rounding error.
    for (double v = bottom; v <= top + step / 2; v += step)
        painter.drawLine(QPointF(plot.left(), y(v)), QPointF(plot.right(), y(v)));
    painter.setPen(QPen(Qt::black, 1));
    // The span is at least 1, so the step is at least 0.2 and one decimal is enough.
    for (double v = bottom; v <= top + step / 2; v += step)
        painter.drawText(QRectF(area.left(), y(v) - 8, 64, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(v, 'f', step < 1 ? 1 : 0));
    for (const auto& [at, label] : axis.ticks)
        painter.drawText(QRectF(x(at) - 30, plot.bottom() + 4, 60, 16), Qt::AlignHCenter | Qt::AlignTop, label);

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const QColor colour = Palette[n % std::size(Palette)];
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        // A gap in the values (a processor at rest, one by one) is a gap in the line.
        QPolygonF run;
        const auto dot = [&](QPointF at) {
            painter.setBrush(colour);
            painter.drawEllipse(at, lines[n].joined ? 2.5 : 4.0, lines[n].joined ? 2.5 : 4.0);
            painter.setBrush(Qt::NoBrush);
        };
        // A joined run of a single point has no line to draw, so it appears as a dot and is not
        // lost between two gaps.
        const auto flush = [&] {
            if (lines[n].joined && run.size() >= 2)
                painter.drawPolyline(run);
            else
                for (const QPointF& at : run)
                    dot(at);
            run.clear();
        };
        for (std::size_t i = 0; i < lines[n].values.size() && i < axis.positions.size(); ++i) {
            if (lines[n].values[i])
                run << QPointF(x(axis.positions[i]), y(*lines[n].values[i]));
            else
                flush();
        }
        // The last run has no gap after it to end it.
        flush();
        const double legendY = plot.top() + 8 + 18 * double(n);
        painter.fillRect(QRectF(plot.right() + 12, legendY - 2, 20, 4), colour);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawText(QPointF(plot.right() + 38, legendY + 5), lines[n].name);
    }
}

bool DiagramPanel::KnownFormat(const QString& path)
{
    return PaintedFile::KnownFormat(path);
}

void DiagramPanel::Probe(const QString& path)
{
    QFile probe(path);
    // Append opens the file without emptying it, so an existing diagram survives the probe; a
    // missing file is created empty.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        throw StabilityError(
            DiagramPanel::tr("Das Diagramm „%1“ kann nicht geschrieben werden: %2").arg(path, probe.errorString()));
}

void DiagramPanel::Write(const QString& path, QSize size, const QString& title,
                         const std::function<void(QPainter&)>& paint)
{
    if (!PaintedFile::Write(path, size, title, paint))
        throw StabilityError(DiagramPanel::tr("Das Diagramm „%1“ konnte nicht geschrieben werden.").arg(path));
}

} // namespace kw
