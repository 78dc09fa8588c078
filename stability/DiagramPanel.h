// The drawing the stability test's diagrams share: a panel of lines (or dots) over an
// axis with its ticks, a legend at its right; and the diagram written whole as SVG (Qt's
// SVG generator) or PNG (QPainter on a QImage), chosen by the file's ending.
#pragma once

#include <QCoreApplication>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace kw {

struct DiagramLine {
    QString name;
    std::vector<std::optional<double>> values; // one per position of the axis
    bool joined = true;                        // a line through the values, or dots alone
};

struct DiagramAxis {
    std::vector<double> positions; // of the values, from 0 to `end`
    double end = 1;
    std::vector<std::pair<double, QString>> ticks;
};

struct DiagramPanel {
    Q_DECLARE_TR_FUNCTIONS(DiagramPanel)

public:
    static void Paint(QPainter& painter, const QRectF& area, const QString& title,
                      const std::vector<DiagramLine>& lines, const DiagramAxis& axis);

    // Where a panel on `area` draws its values: the axis runs from its left to its right.
    static QRectF PlotArea(const QRectF& area);

    // A round step for an axis over `span` with about five marks.
    static double Step(double span);

    // ".svg" or ".png", upper or lower case.
    static bool KnownFormat(const QString& path);

    // A diagram that cannot be written is found out before the long work that precedes
    // it: throws StabilityError naming the file and the reason.
    static void Probe(const QString& path);

    // Writes the picture `paint` makes on `size`, whole or not at all; throws
    // StabilityError naming the file when that fails.
    static void Write(const QString& path, QSize size, const QString& title,
                      const std::function<void(QPainter&)>& paint);
};

} // namespace kw
