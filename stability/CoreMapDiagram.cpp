/*
 * Draws a core map as two stacked panels, scores above and times below, over one shared axis.
 * Paint turns the entries into parallel lists of optional values, in which one index means the
 * same processor in every line, and hands them to DiagramPanel. Write passes Paint along as a
 * callback for the file's painter.
 */
#include "stability/CoreMapDiagram.h"

#include "stability/DiagramPanel.h"

#include <QPainter>

namespace kw {

void CoreMapDiagram::Paint(QPainter& painter, const CoreMapResult& result)
{
    // One position per processor, in the order measured; a wrong picture has no value.
    DiagramAxis axis;
    // At least 1, so that an empty result still has an axis with a length.
    axis.end = double(std::max<std::size_t>(result.entries.size(), 1));
    DiagramLine score{CoreMapDiagram::tr("Punktwert (Kw)"), {}, false};
    DiagramLine time{CoreMapDiagram::tr("Zeit (ms)"), {}, false};
    DiagramLine fastest{CoreMapDiagram::tr("schnellster"), {}, false};
    DiagramLine slowest{CoreMapDiagram::tr("langsamster"), {}, false};
    for (std::size_t i = 0; i < result.entries.size(); ++i) {
        const CoreMapEntry& e = result.entries[i];
        // The middle of a slot one unit wide: three entries sit at 0.5, 1.5 and 2.5 on an axis
        // from 0 to 3.
        axis.positions.push_back(double(i) + 0.5);
        axis.ticks.emplace_back(double(i) + 0.5, QStringLiteral("CPU %1").arg(e.where.processor));
        const auto when = [&](bool shown, double value) { return shown ? std::optional<double>(value) : std::nullopt; };
        score.values.push_back(when(e.drawing.exact && result.Scored(), e.score));
        time.values.push_back(when(e.drawing.exact, double(e.drawing.elapsedMs)));
        fastest.values.push_back(when(e.fastest && result.Scored(), e.score));
        slowest.values.push_back(when(e.slowest && result.Scored(), e.score));
    }

    painter.fillRect(QRectF(0, 0, Width, Height), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double panel = Height / 2.0;
    // Lines are painted in this order, so the marks for fastest and slowest cover the score's dot
    // beneath them.
    DiagramPanel::Paint(painter, QRectF(0, 0, Width, panel), CoreMapDiagram::tr("Punktwert je Prozessor"),
                        {score, fastest, slowest}, axis);
    DiagramPanel::Paint(painter, QRectF(0, panel, Width, panel),
                        CoreMapDiagram::tr("Zeit einer Zeichnung je Prozessor"), {time}, axis);
}

void CoreMapDiagram::Write(const CoreMapResult& result, const QString& path)
{
    DiagramPanel::Write(path, QSize(Width, Height), CoreMapDiagram::tr("Kringelwert – Kernkarte"),
                        [&](QPainter& painter) { Paint(painter, result); });
}

} // namespace kw
