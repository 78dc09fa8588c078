// The bitmap an image control holds, created on first use of its canvas.
#pragma once

#include "platform/drawing/Canvas.h"

#include <QImage>

namespace kw {

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    bool IsEmpty() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }
    // Creates a white bitmap of the given size when there is no picture yet.
    TCanvas& CanvasFor(int width, int height);

private:
    QImage image_;
    TCanvas canvas_{image_};
};

} // namespace kw
