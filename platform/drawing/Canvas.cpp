/*
 * Draws by writing 32-bit pixels straight into the image's scan lines, clipped to its bounds.
 * Lines go pixel by pixel, rectangles row by row, and each line ends by moving the shared
 * position, so that successive calls join up.
 */
#include "platform/drawing/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace kw {

void TCanvas::LineTo(int x, int y)
{
    // Bresenham from the current position; the end point itself stays unpainted.
    int x0 = pos_.x();
    int y0 = pos_.y();
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    // The error term decides which axis steps; both may in one turn, which gives a diagonal move.
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        Plot(x0, y0, pen_);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    pos_ = QPoint(x, y);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2, QRgb color)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, bitmap_->width());
    y2 = std::min(y2, bitmap_->height());
    for (int y = y1; y < y2; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bitmap_->scanLine(y));
        // The max keeps the range empty when clipping leaves x2 left of x1.
        std::fill(line + x1, line + std::max(x1, x2), color);
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    // The brush overwrites all but a one-pixel rim: for (0, 0, 4, 3) it covers columns 1 and 2 of
    // row 1.
    FillRect(x1, y1, x2, y2, pen_);
    FillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, brush_);
}

QRgb TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= bitmap_->width() || y >= bitmap_->height())
        return qRgb(0, 0, 0);
    return reinterpret_cast<const QRgb*>(bitmap_->constScanLine(y))[x] | 0xff000000u;
}

void TCanvas::SetPixel(int x, int y, QRgb color)
{
    Plot(x, y, color | 0xff000000u);
}

} // namespace kw
