/*
 * Creates the bitmap on the first call with a positive size; later sizes are ignored.
 */
#include "platform/drawing/Picture.h"

namespace kw {

TCanvas& TPicture::CanvasFor(int width, int height)
{
    if (image_.isNull() && width > 0 && height > 0) {
        image_ = QImage(width, height, QImage::Format_RGB32);
        image_.fill(qRgb(255, 255, 255));
    }
    return canvas_;
}

} // namespace kw
