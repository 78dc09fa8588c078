#include "tools/AppIcon.h"

#include "bench/Logarithmus.h"
#include "platform/BitmapSurface.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace kw {
namespace {

const QColor Tile(0, 0, 128);     // navy, the colour of the score digits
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

} // namespace

const QList<int> AppIcon::PngSizes = {16, 24, 32, 48, 64, 128, 256};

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
    p.drawImage(QPointF(margin, margin),
                large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QByteArray AppIcon::Svg()
{
    constexpr int Size = 256;
    const double margin = MarginOf(Size);
    const int side = int(std::lround(Size - 2 * margin));
    const QImage figure = Figure(side, LimitFor(Size));

    // Painted pixels become one region, its outline one path: every run of pixels
    // is merged with its neighbours, holes stay holes.
    QImage mask = figure.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QPainterPath outline;
    outline.addRegion(QRegion(QBitmap::fromImage(mask)));
    outline = outline.simplified();

    QString d;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        d += (e.isMoveTo() ? QStringLiteral("M") : QStringLiteral("L")) + Number(e.x) + QLatin1Char(' ')
             + Number(e.y);
    }
    const QString fillRule = outline.fillRule() == Qt::WindingFill ? QStringLiteral("nonzero")
                                                                   : QStringLiteral("evenodd");

    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
               .arg(Size);
    svg += QStringLiteral("<title>Kringelwert</title>\n");
    svg += QStringLiteral("<rect width=\"%1\" height=\"%1\" rx=\"%2\" fill=\"%3\"/>\n")
               .arg(Size)
               .arg(Number(CornerOf(Size)), Tile.name());
    svg += QStringLiteral("<clipPath id=\"inner\"><rect width=\"%1\" height=\"%1\" rx=\"%2\"/></clipPath>\n")
               .arg(side)
               .arg(Number(CornerOf(Size) - margin));
    svg += QStringLiteral("<path clip-path=\"url(#inner)\" transform=\"translate(%1 %1)\" fill=\"%2\" fill-rule=\"%3\" d=\"%4\"/>\n")
               .arg(Number(margin), Gold.name(), fillRule, d);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace kw
