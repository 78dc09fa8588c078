// A picture of the core map: each processor's score and time, with the fastest and the
// slowest named, drawn with the stability test's panels as SVG or PNG.
#pragma once

#include <QCoreApplication>
#include "stability/CoreMap.h"

#include <QString>

class QPainter;

namespace kw {

class CoreMapDiagram {
    Q_DECLARE_TR_FUNCTIONS(CoreMapDiagram)

public:
    static constexpr int Width = 960;
    static constexpr int Height = 520;

    // Writes the diagram; throws StabilityError naming the file when that fails.
    static void Write(const CoreMapResult& result, const QString& path);
    static void Paint(QPainter& painter, const CoreMapResult& result);
};

} // namespace kw
