/*
 * Paints the button pictures at run time with QPainter and gathers the window icon from built-in
 * resources. Each picture starts from a see-through pixmap and is built up back to front, so later
 * shapes cover earlier ones. Most positions are fractions of the requested size, while many pen
 * widths, insets and corner radii are fixed pixels, so a picture does not scale evenly far from
 * its default size. The free view picture takes its content from the program's own renderer.
 * QPixmap needs a running QGuiApplication, so nothing here may be called before one exists.
 */
#include "glyphs/Glyphs.h"

#include "bench/Logarithmus.h"
#include "platform/drawing/BitmapSurface.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

namespace kw {
namespace {

QPixmap Blank(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined pixels; without this fill they would show wherever nothing is
    // painted.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Smooth(QPainter& p)
{
    // The hint belongs to the painter, not the pixmap, so every new painter has to ask for it
    // again.
    p.setRenderHint(QPainter::Antialiasing);
}

// An envelope in the given rectangle.
void DrawLetter(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(80, 80, 80), 1.2));
    p.setBrush(QColor(255, 250, 230));
    p.drawRect(r);
    QPainterPath flap;
    flap.moveTo(r.topLeft());
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.55);
    flap.lineTo(r.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

// A right-pointing arrow with its tip at the given point.
void DrawArrow(QPainter& p, QPointF tip, double length, double thickness, const QColor& color)
{
    QPainterPath arrow;
    // Serves as both the length and the half height of the head, which gives 45° edges. Thickness
    // 4 makes a head 6.4 long and 12.8 high; the length passed in must exceed that for a shaft to
    // remain.
    const double head = thickness * 1.6;
    arrow.moveTo(tip);
    arrow.lineTo(tip.x() - head, tip.y() - head);
    arrow.lineTo(tip.x() - head, tip.y() - thickness / 2);
    arrow.lineTo(tip.x() - length, tip.y() - thickness / 2);
    arrow.lineTo(tip.x() - length, tip.y() + thickness / 2);
    arrow.lineTo(tip.x() - head, tip.y() + thickness / 2);
    arrow.lineTo(tip.x() - head, tip.y() + head);
    arrow.closeSubpath();
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(arrow);
}

// The set itself, drawn by the program's renderer at a small size and low limit.
QImage Mandelbrot(int width, int height, int limit)
{
    BitmapSurface surface(width, height);
    Logarithmus(surface, limit);
    return surface.Picture().Image();
}

} // namespace

QPixmap Glyphs::Start(int size)
{
    QPixmap pm = Blank(size, size);
    QPainter p(&pm);
    Smooth(p);
    p.setPen(QPen(QColor(0, 100, 0), 1));
    p.setBrush(QColor(40, 170, 60));
    // The half-pixel inset centres the 1-pixel pen on whole pixels: at size 16 the outline runs
    // from 0.5 to 15.5 and its stroke fills exactly 0 to 16.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 2, 2);
    QPainterPath play;
    play.moveTo(size * 0.35, size * 0.22);
    play.lineTo(size * 0.78, size * 0.5);
    play.lineTo(size * 0.35, size * 0.78);
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(play);
    return pm;
}

QPixmap Glyphs::Info(int size)
{
    QPixmap pm = Blank(size, size);
    QPainter p(&pm);
    Smooth(p);
    const QRectF r(2, 2, size - 4, size - 4);
    p.setPen(QPen(QColor(20, 60, 140), 1.5));
    p.setBrush(QColor(60, 120, 210));
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // One unit of the 34-pixel design. At size 34 the bar runs from 15 to 28; at size 17 the unit
    // is 0.5 and it runs from 7.5 to 14.
    const double u = size / 34.0;
    p.drawEllipse(QPointF(size / 2.0, 10 * u), 2.6 * u, 2.6 * u);
    p.drawRoundedRect(QRectF(size / 2.0 - 2.6 * u, 15 * u, 5.2 * u, 13 * u), 1.5, 1.5);
    return pm;
}

QPixmap Glyphs::Send(int width, int height)
{
    QPixmap pm = Blank(width, height);
    QPainter p(&pm);
    Smooth(p);
    DrawLetter(p, QRectF(1.5, height * 0.3, width - 3, height * 0.45));
    DrawArrow(p, QPointF(width - 2, height * 0.2), width * 0.55, 4, QColor(40, 170, 60));
    return pm;
}

QPixmap Glyphs::FreeView(int width, int height)
{
    QPixmap pm = Blank(width, height);
    QPainter p(&pm);
    // A clear one-pixel margin, so that no part of the frame is taken for the
    // button's see-through colour.
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    // Without smoothing, a 1-pixel outline covers one pixel more than the width given: at width 37
    // it spans columns 1 to 35, and the 33-pixel image below fills columns 2 to 34 inside it.
    p.drawRect(1, 1, width - 3, height - 3);
    p.drawImage(2, 2, Mandelbrot(width - 4, height - 4, 12));
    return pm;
}

QPixmap Glyphs::Close(int size)
{
    QPixmap pm = Blank(size, size);
    QPainter p(&pm);
    Smooth(p);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(200, 30, 30));
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 4, 4);
    QPen pen(Qt::white, size / 10.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF ring(size * 0.25, size * 0.27, size * 0.5, size * 0.5);
    p.drawArc(ring, 120 * 16, -240 * 16);
    p.drawLine(QPointF(size / 2.0, size * 0.2), QPointF(size / 2.0, size * 0.5));
    return pm;
}

QPixmap Glyphs::Cancel(int size)
{
    QPixmap pm = Blank(size, size);
    QPainter p(&pm);
    Smooth(p);
    QPen pen(QColor(200, 30, 30), size / 7.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const double a = size * 0.22;
    const double b = size * 0.78;
    // The round caps reach half a pen width past the ends, so the 22 % margin has to hold them: at
    // size 34 the line starts at 7.5 and its cap at about 5.
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(a, b), QPointF(b, a));
    return pm;
}

QPixmap Glyphs::SendNow(int width, int height)
{
    QPixmap pm = Blank(width, height);
    QPainter p(&pm);
    Smooth(p);
    DrawLetter(p, QRectF(1.5, height * 0.25, width * 0.7, height * 0.4));
    DrawArrow(p, QPointF(width - 1, height * 0.78), width * 0.7, 5, QColor(30, 110, 200));
    return pm;
}

QIcon Glyphs::WindowIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"), QStringLiteral("*.png"));
    // Adding a size takes only another PNG in the resource folder. If none matches, the icon stays
    // null.
    for (const QString& name : sizes.entryList())
        icon.addFile(sizes.filePath(name));
    return icon;
}

} // namespace kw
