// An image control: shows its picture at the top left, unscaled, and lends its canvas
// to the renderer. A transparent image lets the colour beneath show wherever the
// picture has the colour of its bottom-left pixel.
#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/RenderSurface.h"

#include <QWidget>

namespace kw {

class TImage : public QWidget, public RenderSurface {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    int Width() const override { return width(); }
    int Height() const override { return height(); }
    TCanvas& Canvas() override { return picture_.CanvasFor(width(), height()); }

    const TPicture& Picture() const { return picture_; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture picture_;
    bool transparent_ = false;
};

} // namespace kw
