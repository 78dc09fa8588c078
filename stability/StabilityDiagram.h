// A picture of a stability run: temperature per chip, clock per processor and pictures
// per minute per processor over time, as SVG (Qt's SVG generator) or PNG (QPainter on a
// QImage). Painting text needs a QGuiApplication; the offscreen platform is enough.
#pragma once

#include <QCoreApplication>
#include "stability/StabilityRun.h"

#include <QColor>
#include <QSize>
#include <QString>

class QPainter;

namespace kw {

class StabilityDiagram {
    Q_DECLARE_TR_FUNCTIONS(StabilityDiagram)

public:
    static constexpr int Width = 960;
    static constexpr int Height = 760;

    // ".svg" or ".png", upper or lower case.
    static bool KnownFormat(const QString& path);

    // Writes the diagram; throws StabilityError naming the file when that fails.
    static void Write(const StabilityResult& result, const QString& path);

    // The diagram on any paint device of Width × Height.
    static void Paint(QPainter& painter, const StabilityResult& result);

    // The three panels' titles, top to bottom.
    static QString TemperatureTitle();
    static QString ClockTitle();
    static QString RateTitle();
    // The rate panel's note of the units, and the label of a throttle mark.
    static QString UnitsText(const std::vector<ArithmeticUnit>& units);
    static QString ThrottleLabel(int processor);
    static QColor ThrottleColour();
};

} // namespace kw
