// A drawing canvas over a bitmap, with the classic desktop drawing semantics the
// program relies on: a line paints every pixel except its end point, a rectangle's
// outline takes the pen and its inside the brush, and all drawing is clipped.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace kw {

class TCanvas {
public:
    explicit TCanvas(QImage& bitmap) : bitmap_(&bitmap) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    QRgb PenColor() const { return pen_; }
    void SetPenColor(QRgb color) { pen_ = color; }
    QRgb BrushColor() const { return brush_; }
    void SetBrushColor(QRgb color) { brush_ = color; }

    QPoint PenPos() const { return pos_; }
    void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
    // Paints from the current position up to, not including, (x, y); then moves there.
    void LineTo(int x, int y);
    // Outline from (x1, y1) to (x2 - 1, y2 - 1) in the pen, inside in the brush.
    void Rectangle(int x1, int y1, int x2, int y2);

    QRgb Pixel(int x, int y) const;
    void SetPixel(int x, int y, QRgb color);

private:
    void Plot(int x, int y, QRgb color)
    {
        if (x >= 0 && y >= 0 && x < bitmap_->width() && y < bitmap_->height())
            reinterpret_cast<QRgb*>(bitmap_->scanLine(y))[x] = color;
    }
    void FillRect(int x1, int y1, int x2, int y2, QRgb color);

    QImage* bitmap_;
    QPoint pos_;
    QRgb pen_ = qRgb(0, 0, 0);
    QRgb brush_ = qRgb(255, 255, 255);
};

} // namespace kw
