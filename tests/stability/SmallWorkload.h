// A small picture for the stability test's tests: the benchmark's drawing at a size and
// limit that take a fraction of a millisecond, with its own exact fingerprint.
#pragma once

#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "platform/drawing/BitmapSurface.h"
#include "stability/StabilityWorkload.h"
#include "stability/UnitCounts.h"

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
    // The other units' known answers from their scalar references, as for the benchmark.
    const SampleGrid grid = SampleGrid::Of(w.width, w.height);
    for (const ArithmeticUnit unit : {ArithmeticUnit::Sse2, ArithmeticUnit::Avx2, ArithmeticUnit::Avx512})
        w.unitFingerprints[unit] = UnitCounts::Fingerprint(UnitCounts::Reference(unit, grid, w.limit));
    return w;
}

} // namespace kw
