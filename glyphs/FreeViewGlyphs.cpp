#include "glyphs/FreeViewGlyphs.h"

#include "glyphs/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace kw {
namespace {

// One floppy disk: body, metal shutter and label, its top left at (x, y).
void DrawDisk(QPainter& p, int x, int y, int side)
{
    p.setPen(QColor(20, 20, 60));
    p.setBrush(QColor(40, 60, 150));
    p.drawRect(x, y, side - 1, side - 1);
    const int shutterWidth = side / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(x + (side - shutterWidth) / 2, y + 1, shutterWidth, side / 3);
    p.setBrush(Qt::white);
    p.drawRect(x + 2, y + side / 2 + 1, side - 4, side / 2 - 2);
}

// A coloured square with slightly rounded corners. The corners stay see-through, so the
// button does not take the square's own colour for its transparent one.
QPixmap Square(int size, const QColor& fill, const QColor& edge)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 1.5, 1.5);
    return pm;
}

} // namespace

QPixmap FreeViewGlyphs::Start(int size)
{
    QPixmap pm = Square(size, QColor(30, 150, 50), QColor(0, 90, 20));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Shaft and head of the arrow.
    const double mid = size / 2.0;
    QPainterPath arrow;
    arrow.moveTo(size * 0.18, mid - size * 0.1);
    arrow.lineTo(size * 0.5, mid - size * 0.1);
    arrow.lineTo(size * 0.5, size * 0.2);
    arrow.lineTo(size * 0.84, mid);
    arrow.lineTo(size * 0.5, size * 0.8);
    arrow.lineTo(size * 0.5, mid + size * 0.1);
    arrow.lineTo(size * 0.18, mid + size * 0.1);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return pm;
}

QPixmap FreeViewGlyphs::SaveBitmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(QColor(255, 0, 255));
    QPainter p(&pm);
    // Three disks, each offset down and to the right of the one behind it.
    const int side = size - 6;
    for (int i = 0; i < 3; ++i)
        DrawDisk(p, 1 + 2 * i, 1 + 2 * i, side);
    return pm;
}

QPixmap FreeViewGlyphs::Close(int size)
{
    // The same power symbol as the main window's close button, at this button's size.
    return Glyphs::Close(size);
}

} // namespace kw
