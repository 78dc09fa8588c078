#include "stability/StabilityDiagram.h"

#include "stability/DiagramPanel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace kw {
namespace {

template <class Key>
std::vector<DiagramLine> LinesOf(const std::vector<SensorSample>& samples,
                                 const std::function<const std::map<Key, double>&(const SensorSample&)>& values,
                                 const std::function<QString(const Key&)>& name)
{
    std::map<Key, DiagramLine> lines;
    for (std::size_t i = 0; i < samples.size(); ++i)
        for (const auto& [key, value] : values(samples[i])) {
            DiagramLine& line = lines[key];
            line.name = name(key);
            line.values.resize(samples.size());
            line.values[i] = value;
        }
    std::vector<DiagramLine> result;
    for (auto& [key, line] : lines) {
        line.values.resize(samples.size());
        result.push_back(std::move(line));
    }
    return result;
}

// Seconds since the start, marked in seconds or, past three minutes, in minutes.
DiagramAxis TimeAxis(const std::vector<SensorSample>& samples, double endSeconds)
{
    DiagramAxis axis;
    axis.end = std::max(endSeconds, 1.0);
    for (const SensorSample& s : samples)
        axis.positions.push_back(double(s.ms) / 1000.0);
    const bool minutes = axis.end > 180;
    const double step = DiagramPanel::Step(minutes ? axis.end / 60 : axis.end) * (minutes ? 60 : 1);
    for (double s = 0; s <= axis.end + step / 100; s += step)
        axis.ticks.emplace_back(
            s, minutes ? QStringLiteral("%1 min").arg(s / 60, 0, 'g', 4) : QStringLiteral("%1 s").arg(s, 0, 'g', 4));
    return axis;
}

} // namespace

QString StabilityDiagram::TemperatureTitle()
{
    return StabilityDiagram::tr("Temperatur (°C), heißester Fühler je Chip");
}
QString StabilityDiagram::ClockTitle()
{
    return StabilityDiagram::tr("Takt (MHz) je Prozessor");
}
QString StabilityDiagram::RateTitle()
{
    return StabilityDiagram::tr("Bilder je Minute je Prozessor");
}

bool StabilityDiagram::KnownFormat(const QString& path)
{
    return DiagramPanel::KnownFormat(path);
}

void StabilityDiagram::Paint(QPainter& painter, const StabilityResult& result)
{
    const std::vector<SensorSample>& samples = result.series.Samples();
    const DiagramAxis axis = TimeAxis(samples, double(result.elapsedMs) / 1000.0);
    const auto cpuName = [](const int& p) { return QStringLiteral("CPU %1").arg(p); };
    const auto chipName = [](const QString& chip) { return chip; };

    painter.fillRect(QRectF(0, 0, Width, Height), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double panel = Height / 3.0;
    DiagramPanel::Paint(painter, QRectF(0, 0, Width, panel), TemperatureTitle(),
                        LinesOf<QString>(
                            samples,
                            [](const SensorSample& s) -> const std::map<QString, double>& { return s.temperatures; },
                            chipName),
                        axis);
    DiagramPanel::Paint(
        painter, QRectF(0, panel, Width, panel), ClockTitle(),
        LinesOf<int>(
            samples, [](const SensorSample& s) -> const std::map<int, double>& { return s.clockMHz; }, cpuName),
        axis);
    DiagramPanel::Paint(painter, QRectF(0, 2 * panel, Width, panel), RateTitle(),
                        LinesOf<int>(
                            samples,
                            [](const SensorSample& s) -> const std::map<int, double>& { return s.picturesPerMinute; },
                            cpuName),
                        axis);

    // The units of the pictures: one, or all in turn, picture by picture.
    const QRectF ratePlot = DiagramPanel::PlotArea(QRectF(0, 2 * panel, Width, panel));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawText(QRectF(ratePlot.left(), 2 * panel + 4, ratePlot.width(), 20), Qt::AlignRight | Qt::AlignVCenter,
                     UnitsText(result.options.units));

    // Each rise of a throttle counter: a mark through all three panels at its time.
    const QRectF top = DiagramPanel::PlotArea(QRectF(0, 0, Width, panel));
    for (const ThrottleRise& rise : result.throttleRises) {
        const double x = top.left() + top.width() * std::clamp(double(rise.ms) / 1000.0 / axis.end, 0.0, 1.0);
        painter.setPen(QPen(ThrottleColour(), 1.5, Qt::DashLine));
        painter.drawLine(QPointF(x, top.top()), QPointF(x, ratePlot.bottom()));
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
