// An off-screen render surface of a fixed size, for tools and tests.
#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/RenderSurface.h"

namespace kw {

class BitmapSurface : public RenderSurface {
public:
    BitmapSurface(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    TCanvas& Canvas() override { return picture_.CanvasFor(width_, height_); }

    const TPicture& Picture() const { return picture_; }

private:
    int width_;
    int height_;
    TPicture picture_;
};

} // namespace kw
