#include "tools/AppIcon.h"

#include "bench/Logarithmus.h"
#include "platform/drawing/BitmapSurface.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

const QColor Tile(0, 0, 128); // navy, the colour of the score digits
const QColor Gold(255, 205, 60);

// The part of the drawing that holds the figure, in the complex plane.
constexpr double CropLeft = -2.25;
constexpr double CropTop = -1.5;
constexpr double CropSide = 3.0;

// An even limit, so that the inside of the set is painted like in the benchmark.
// Small icons get few stripes: finer ones would only blur into noise.
int LimitFor(int size)
{
    return size <= 32 ? 12 : size <= 64 ? 16 : 24;
}

double MarginOf(int size)
{
    return size * 1.0 / 32.0;
}

double CornerOf(int size)
{
    return size * 5.0 / 32.0;
}

// The figure as the renderer draws it, side × side pixels: black where it paints.
QImage Figure(int side, int limit)
{
    // The renderer always samples its fixed rectangle; draw it large enough that the
    // crop around the figure comes out at the wanted size.
    const double perUnit = side / CropSide;
    BitmapSurface surface(int(std::lround(3.0 * perUnit)), int(std::lround(3.3 * perUnit)));
    Logarithmus(surface, limit);
    const int left = int(std::lround((CropLeft + 2.25) * perUnit));
    const int top = int(std::lround((CropTop + 1.8) * perUnit));
    return surface.Picture().Image().copy(left, top, side, side);
}

// Painted pixels in the colour, the rest see-through.
QImage Tinted(const QImage& figure, const QColor& colour)
{
    QImage tinted(figure.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < figure.height(); ++y)
        for (int x = 0; x < figure.width(); ++x)
            tinted.setPixel(x, y, qGray(figure.pixel(x, y)) < 128 ? colour.rgba() : qRgba(0, 0, 0, 0));
    return tinted;
}

void DrawTile(QPainter& p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Tile);
    p.drawRoundedRect(QRectF(0, 0, size, size), CornerOf(size), CornerOf(size));
}

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// The outline of pixels is a staircase. Cutting every corner back to the middle of
// its edges (at most two pixels) puts the new points on the line the steps follow,
// so a run of steps becomes one slanted edge, as a traced outline would be, while
// long straight edges stay straight.
QPolygonF Bevelled(QPolygonF corners)
{
    if (corners.size() > 1 && corners.first() == corners.last())
        corners.removeLast();
    const qsizetype n = corners.size();
    QPolygonF cut;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF here = corners[i];
        for (const QPointF there : {corners[(i + n - 1) % n], corners[(i + 1) % n]}) {
            const QPointF step = there - here;
            const double length = std::hypot(step.x(), step.y());
            const QPointF point = here + step * (std::min(length / 2, 2.0) / length);
            if (cut.isEmpty() || cut.last() != point)
                cut << point;
        }
    }
    // Points in the middle of a straight stretch add nothing.
    QPolygonF corner;
    const qsizetype m = cut.size();
    for (qsizetype i = 0; i < m; ++i) {
        const QPointF a = cut[(i + m - 1) % m];
        const QPointF b = cut[i];
        const QPointF c = cut[(i + 1) % m];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        if (std::abs(cross) > 1e-9)
            corner << b;
    }
    return corner;
}

QString PathData(const QPolygonF& polygon)
{
    QString d;
    for (qsizetype i = 0; i < polygon.size(); ++i)
        d += (i == 0 ? QStringLiteral("M") : QStringLiteral("L")) + Number(polygon[i].x()) + QLatin1Char(' ')
            + Number(polygon[i].y());
    return d.isEmpty() ? d : d + QStringLiteral("Z");
}

// Straight colours from premultiplied ones in integer arithmetic. QImage's own
// conversion divides by alpha through the processor's approximate reciprocal (RCPPS),
// whose last bits differ between Intel and AMD; where the quotient is exactly n + 0.5,
// as on the tile's anti-aliased corners, that turned into a colour step of difference.
QImage Unpremultiplied(const QImage& premultiplied)
{
    QImage straight(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            const auto channel = [alpha](int value) { return alpha == 0 ? 0 : (value * 255 + alpha / 2) / alpha; };
            out[x] = qRgba(channel(qRed(in[x])), channel(qGreen(in[x])), channel(qBlue(in[x])), alpha);
        }
    }
    return straight;
}

} // namespace

const QList<int> AppIcon::PngSizes = {16, 24, 32, 48, 64, 128, 256};

QString AppIcon::PngFileName(int size)
{
    return QStringLiteral("kringelwert-%1.png").arg(size);
}

QString AppIcon::SvgFileName()
{
    return QStringLiteral("kringelwert.svg");
}

QImage AppIcon::Png(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    DrawTile(p, size);

    // Drawn four times as large and scaled down, so that the stripes are smoothed
    // instead of breaking up into single pixels.
    const double margin = MarginOf(size);
    const int side = int(std::lround(size - 2 * margin));
    constexpr int Oversample = 4;
    const QImage large = Tinted(Figure(side * Oversample, LimitFor(size)), Gold);
    // The stripes run up to a rounded edge just inside the tile's own.
    QPainterPath inner;
    inner.addRoundedRect(QRectF(margin, margin, side, side), CornerOf(size) - margin, CornerOf(size) - margin);
    p.setClipPath(inner);
    p.drawImage(QPointF(margin, margin), large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    return Unpremultiplied(icon);
}

QByteArray AppIcon::Svg()
{
    constexpr int Size = 256;
    const double margin = MarginOf(Size);
    const int side = int(std::lround(Size - 2 * margin));
    const QImage figure = Figure(side, LimitFor(Size));

    // Painted pixels become one region, its outline one path: every run of pixels
    // is merged with its neighbours, holes stay holes. Its corners are then bevelled.
    QImage mask = figure.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QPainterPath outline;
    outline.addRegion(QRegion(QBitmap::fromImage(mask)));
    outline = outline.simplified();

    QString d;
    for (const QPolygonF& polygon : outline.toSubpathPolygons())
        d += PathData(Bevelled(polygon));
    const QString fillRule =
        outline.fillRule() == Qt::WindingFill ? QStringLiteral("nonzero") : QStringLiteral("evenodd");

    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg +=
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
            .arg(Size);
    svg += QStringLiteral("<title>Kringelwert</title>\n");
    svg += QStringLiteral("<rect width=\"%1\" height=\"%1\" rx=\"%2\" fill=\"%3\"/>\n")
               .arg(Size)
               .arg(Number(CornerOf(Size)), Tile.name());
    svg += QStringLiteral("<clipPath id=\"inner\"><rect width=\"%1\" height=\"%1\" rx=\"%2\"/></clipPath>\n")
               .arg(side)
               .arg(Number(CornerOf(Size) - margin));
    svg +=
        QStringLiteral(
            "<path clip-path=\"url(#inner)\" transform=\"translate(%1 %1)\" fill=\"%2\" fill-rule=\"%3\" d=\"%4\"/>\n")
            .arg(Number(margin), Gold.name(), fillRule, d);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace kw
