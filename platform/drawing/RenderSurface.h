// What the renderer draws on: an image control's size and its canvas.
#pragma once

#include "platform/drawing/Canvas.h"

namespace kw {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The first call on a surface without a picture creates a white bitmap of its size.
    virtual TCanvas& Canvas() = 0;
};

} // namespace kw
