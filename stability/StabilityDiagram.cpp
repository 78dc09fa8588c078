#include "stability/StabilityDiagram.h"

#include "stability/StabilityError.h"

#include "platform/CheckedOutput.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace kw {
namespace {

struct Line {
    QString name;
    std::vector<std::optional<double>> values; // one per sample
};

const QColor Palette[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
                          QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                          QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf)};

template <class Key>
std::vector<Line> LinesOf(const std::vector<SensorSample>& samples,
                          const std::function<const std::map<Key, double>&(const SensorSample&)>& values,
                          const std::function<QString(const Key&)>& name)
{
    std::map<Key, Line> lines;
    for (std::size_t i = 0; i < samples.size(); ++i)
        for (const auto& [key, value] : values(samples[i])) {
            Line& line = lines[key];
            line.name = name(key);
            line.values.resize(samples.size());
            line.values[i] = value;
        }
    std::vector<Line> result;
    for (auto& [key, line] : lines) {
        line.values.resize(samples.size());
        result.push_back(std::move(line));
    }
    return result;
}

// A round step for an axis from lo to hi with about five marks.
double Step(double span)
{
    const double raw = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * power)
            return f * power;
    return 10.0 * power;
}

void Panel(QPainter& painter, const QRectF& area, const QString& title, const std::vector<Line>& lines,
           const std::vector<SensorSample>& samples, double endSeconds)
{
    const QRectF plot = area.adjusted(70, 28, -150, -30);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QPointF(area.left() + 10, area.top() + 18), title);
    painter.drawRect(plot);

    std::optional<double> lo;
    std::optional<double> hi;
    for (const Line& line : lines)
        for (const auto& v : line.values)
            if (v) {
                lo = std::min(lo.value_or(*v), *v);
                hi = std::max(hi.value_or(*v), *v);
            }
    if (!lo) {
        painter.drawText(plot, Qt::AlignCenter, StabilityDiagram::tr("keine Werte"));
        return;
    }
    // Some room above and below, and a range even for a flat line.
    double span = std::max(*hi - *lo, std::max(std::abs(*hi) * 0.05, 1.0));
    const double step = Step(span);
    const double bottom = std::floor((*lo - span * 0.05) / step) * step;
    const double top = std::ceil((*hi + span * 0.05) / step) * step;
    const double seconds = std::max(endSeconds, 1.0);
    const auto x = [&](double s) { return plot.left() + plot.width() * s / seconds; };
    const auto y = [&](double v) { return plot.bottom() - plot.height() * (v - bottom) / (top - bottom); };

    painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
    for (double v = bottom; v <= top + step / 2; v += step)
        painter.drawLine(QPointF(plot.left(), y(v)), QPointF(plot.right(), y(v)));
    painter.setPen(QPen(Qt::black, 1));
    for (double v = bottom; v <= top + step / 2; v += step)
        painter.drawText(QRectF(area.left(), y(v) - 8, 64, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(v, 'f', step < 1 ? 1 : 0));
    const bool minutes = seconds > 180;
    const double timeStep = Step(minutes ? seconds / 60 : seconds) * (minutes ? 60 : 1);
    for (double s = 0; s <= seconds + timeStep / 100; s += timeStep)
        painter.drawText(QRectF(x(s) - 30, plot.bottom() + 4, 60, 16), Qt::AlignHCenter | Qt::AlignTop,
                         minutes ? QStringLiteral("%1 min").arg(s / 60, 0, 'g', 4)
                                 : QStringLiteral("%1 s").arg(s, 0, 'g', 4));

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const QColor colour = Palette[n % std::size(Palette)];
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        // A gap in the values (a processor at rest, one by one) is a gap in the line.
        QPolygonF run;
        const auto flush = [&] {
            if (run.size() >= 2)
                painter.drawPolyline(run);
            else if (run.size() == 1) {
                painter.setBrush(colour);
                painter.drawEllipse(run.first(), 2.5, 2.5);
                painter.setBrush(Qt::NoBrush);
            }
            run.clear();
        };
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (lines[n].values[i])
                run << QPointF(x(double(samples[i].ms) / 1000.0), y(*lines[n].values[i]));
            else
                flush();
        }
        flush();
        const double legendY = plot.top() + 8 + 18 * double(n);
        painter.fillRect(QRectF(plot.right() + 12, legendY - 2, 20, 4), colour);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawText(QPointF(plot.right() + 38, legendY + 5), lines[n].name);
    }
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
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("svg") || suffix == QStringLiteral("png");
}

void StabilityDiagram::Paint(QPainter& painter, const StabilityResult& result)
{
    const std::vector<SensorSample>& samples = result.series.Samples();
    const double endSeconds = double(result.elapsedMs) / 1000.0;
    const auto cpuName = [](const int& p) { return QStringLiteral("CPU %1").arg(p); };
    const auto chipName = [](const QString& chip) { return chip; };

    painter.fillRect(QRectF(0, 0, Width, Height), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double panel = Height / 3.0;
    Panel(painter, QRectF(0, 0, Width, panel), TemperatureTitle(),
          LinesOf<QString>(
              samples, [](const SensorSample& s) -> const std::map<QString, double>& { return s.temperatures; },
              chipName),
          samples, endSeconds);
    Panel(painter, QRectF(0, panel, Width, panel), ClockTitle(),
          LinesOf<int>(
              samples, [](const SensorSample& s) -> const std::map<int, double>& { return s.clockMHz; }, cpuName),
          samples, endSeconds);
    Panel(painter, QRectF(0, 2 * panel, Width, panel), RateTitle(),
          LinesOf<int>(
              samples, [](const SensorSample& s) -> const std::map<int, double>& { return s.picturesPerMinute; },
              cpuName),
          samples, endSeconds);
}

void StabilityDiagram::Write(const StabilityResult& result, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QStringLiteral("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(Width, Height));
        generator.setViewBox(QRect(0, 0, Width, Height));
        generator.setTitle(StabilityDiagram::tr("Kringelwert – Dauertest"));
        QPainter painter;
        if (painter.begin(&generator)) {
            Paint(painter, result);
            ok = painter.end();
        }
    } else if (suffix == QStringLiteral("png")) {
        QImage image(Width, Height, QImage::Format_RGB32);
        QPainter painter(&image);
        Paint(painter, result);
        painter.end();
        ok = image.save(&buffer, "PNG");
    }
    // Whole or not at all: a full disk leaves the last diagram, not a cut one.
    if (!ok || !CheckedOutput::WriteFile(path, bytes).isEmpty())
        throw StabilityError(StabilityDiagram::tr("Das Diagramm „%1“ konnte nicht geschrieben werden.").arg(path));
}

} // namespace kw
