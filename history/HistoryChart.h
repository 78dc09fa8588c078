// The score over time as a chart: one point per entry, a line through them, and a
// dashed mark with a letter where the conditions changed. SVG (Qt's SVG generator) or
// PNG; painting text needs a QGuiApplication (the offscreen platform is enough).
#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryTimeline.h"

#include <QCoreApplication>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace kw {

class HistoryChart {
    Q_DECLARE_TR_FUNCTIONS(HistoryChart)

public:
    static constexpr int Width = 960;
    static constexpr int Height = 480;

    // Paints into `area` of any paint device.
    static void Paint(QPainter& painter, const QRectF& area, const std::vector<HistoryEntry>& entries,
                      const std::vector<TimelinePoint>& points);

    // Writes the chart to a .svg or .png file through a temporary file; throws
    // HistoryError naming the file when that fails (the old file stays then).
    static void Write(const std::vector<HistoryEntry>& entries, const QString& path);
};

} // namespace kw
