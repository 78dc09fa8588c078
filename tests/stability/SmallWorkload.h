// A small picture for the stability test's tests: the benchmark's drawing at a size and
// limit that take a fraction of a millisecond, with its own exact fingerprint.
#pragma once

#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "platform/drawing/BitmapSurface.h"
#include "stability/StabilityWorkload.h"

namespace kw {

inline StabilityWorkload SmallWorkload(int width = 16, int height = 12, std::int32_t limit = 200)
{
    StabilityWorkload w;
    w.width = width;
    w.height = height;
    w.limit = limit;
    BitmapSurface surface(w.width, w.height);
    Logarithmus(surface, w.limit);
    w.expectedFingerprint = PictureFingerprint::Of(surface.Picture().Image());
    return w;
}

} // namespace kw
