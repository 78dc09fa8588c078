// The scores as a chart: one point per entry, evenly spaced in the order of the entries, a
// line through them, and a dashed mark with a letter where the conditions changed (the letter
// above the frame, explained below it; the table names the same letter). SVG (Qt's SVG generator) or
// PNG; painting text needs a QGuiApplication (the offscreen platform is enough).
#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryTimeline.h"

#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace kw {

class HistoryChart {
    Q_DECLARE_TR_FUNCTIONS(HistoryChart)

public:
    static constexpr int Width = 960;
    static constexpr int Height = 480;

    // The frame of the points inside the chart's area.
    static QRectF PlotArea(const QRectF& area);
    // Where the i-th of `count` points stands across the chart.
    static double PointX(const QRectF& area, std::size_t count, std::size_t i);
    // The letter of the n-th change of conditions, from 0: A … Z, AA, AB, …
    static QString MarkLetter(int mark);
    // For each point, the letter its mark has, where the conditions changed.
    static std::vector<std::optional<QString>> MarkLetters(const std::vector<TimelinePoint>& points);
    // The chart's face and size, the same on screen and in a file.
    static QFont ChartFont();

    // Paints into `area` of any paint device.
    static void Paint(QPainter& painter, const QRectF& area, const std::vector<HistoryEntry>& entries,
                      const std::vector<TimelinePoint>& points);

    // Writes the chart to a .svg or .png file through a temporary file; throws
    // HistoryError naming the file when that fails (the old file stays then).
    static void Write(const std::vector<HistoryEntry>& entries, const QString& path);
};

} // namespace kw
