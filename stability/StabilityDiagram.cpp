/*
 * Turns a stability result into stacked panels over one time axis. Write hands DiagramPanel a
 * callback to Paint, which asks the SensorField table which fields have a panel and lets each
 * field supply its own title and lines, so that table decides the number and order of panels. The
 * throttle marks come last, drawn across the finished panels. The title functions look up the same
 * table, which keeps them equal to the titles painted.
 */
#include "stability/StabilityDiagram.h"

#include "stability/DiagramPanel.h"
#include "stability/SensorField.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kw {
namespace {

// Seconds since the start, marked in seconds or, past three minutes, in minutes.
DiagramAxis TimeAxis(const std::vector<SensorSample>& samples, double endSeconds)
{
    DiagramAxis axis;
    // At least one second, because Paint divides by the end to place the throttle marks.
    axis.end = std::max(endSeconds, 1.0);
    for (const SensorSample& s : samples)
        axis.positions.push_back(double(s.ms) / 1000.0);
    const bool minutes = axis.end > 180;
    // The step is chosen in the unit of the labels and then turned back into seconds: a 600 s run
    // asks for the step that suits 10 minutes, and a tick at 300 s reads "5 min".
    const double step = DiagramPanel::Step(minutes ? axis.end / 60 : axis.end) * (minutes ? 60 : 1);
    // The hundredth of a step lets a last tick on the end survive the rounding of repeated
    // addition.
    for (double s = 0; s <= axis.end + step / 100; s += step)
        axis.ticks.emplace_back(
            s, minutes ? QStringLiteral("%1 min").arg(s / 60, 0, 'g', 4) : QStringLiteral("%1 s").arg(s, 0, 'g', 4));
    return axis;
}

// Finds a field by its member pointer; a member without a row gives an empty title.
QString PanelOf(const SensorMember& member)
{
    for (const SensorField& field : SensorField::All())
        if (field.member == member)
            return field.PanelTitle();
    return QString();
}

} // namespace

QString StabilityDiagram::TemperatureTitle()
{
    return PanelOf(&SensorSample::temperatures);
}
QString StabilityDiagram::ClockTitle()
{
    return PanelOf(&SensorSample::clockMHz);
}
QString StabilityDiagram::RateTitle()
{
    return PanelOf(&SensorSample::picturesPerMinute);
}

bool StabilityDiagram::KnownFormat(const QString& path)
{
    return DiagramPanel::KnownFormat(path);
}

void StabilityDiagram::Paint(QPainter& painter, const StabilityResult& result)
{
    const std::vector<SensorSample>& samples = result.series.Samples();
    const DiagramAxis axis = TimeAxis(samples, double(result.elapsedMs) / 1000.0);

    painter.fillRect(QRectF(0, 0, Width, Height), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A panel for each field the diagram draws, top to bottom; the note of the units goes
    // on the panel of the pictures.
    std::vector<const SensorField*> drawn;
    for (const SensorField& field : SensorField::All())
        if (field.panel)
            drawn.push_back(&field);
    // The panels share the height evenly: three of them get about 253 units each.
    const double panel = Height / double(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const QRectF area(0, double(i) * panel, Width, panel);
        DiagramPanel::Paint(painter, area, drawn[i]->PanelTitle(), drawn[i]->Lines(samples), axis);
        if (drawn[i]->member == SensorMember(&SensorSample::picturesPerMinute)) {
            const QRectF ratePlot = DiagramPanel::PlotArea(area);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawText(QRectF(ratePlot.left(), area.top() + 4, ratePlot.width(), 20),
                             Qt::AlignRight | Qt::AlignVCenter, UnitsText(result.options.units));
        }
    }

    // Each rise of a throttle counter: a mark through all panels at its time.
    const QRectF top = DiagramPanel::PlotArea(QRectF(0, 0, Width, panel));
    const QRectF bottom = DiagramPanel::PlotArea(QRectF(0, double(drawn.size() - 1) * panel, Width, panel));
    for (const ThrottleRise& rise : result.throttleRises) {
        // A rise at 90 s on an axis ending at 360 s sits a quarter of the way across; a time past
        // the end is held at the right edge.
        const double x = top.left() + top.width() * std::clamp(double(rise.ms) / 1000.0 / axis.end, 0.0, 1.0);
        painter.setPen(QPen(ThrottleColour(), 1.5, Qt::DashLine));
        painter.drawLine(QPointF(x, top.top()), QPointF(x, bottom.bottom()));
        painter.setPen(QPen(ThrottleColour(), 1));
        painter.drawText(QPointF(x + 3, top.top() + 12), ThrottleLabel(rise.processor));
    }
}

QString StabilityDiagram::UnitsText(const std::vector<ArithmeticUnit>& units)
{
    if (units.size() == 1)
        return StabilityDiagram::tr("Recheneinheit: %1").arg(ArithmeticUnits::Key(units.front()));
    return StabilityDiagram::tr("Recheneinheiten Bild für Bild im Wechsel: %1").arg(ArithmeticUnits::Keys(units));
}

QString StabilityDiagram::ThrottleLabel(int processor)
{
    return StabilityDiagram::tr("gedrosselt: CPU %1").arg(processor);
}

QColor StabilityDiagram::ThrottleColour()
{
    return QColor(0xe0, 0x60, 0x00);
}

void StabilityDiagram::Write(const StabilityResult& result, const QString& path)
{
    DiagramPanel::Write(path, QSize(Width, Height), StabilityDiagram::tr("Kringelwert – Dauertest"),
                        [&](QPainter& painter) { Paint(painter, result); });
}

} // namespace kw
