/*
 * Pairs a factory for fresh benchmark surfaces with the fingerprint expected of them.
 */
#include "cli/Workload.h"

#include "bench/PictureFingerprint.h"

namespace kw {

Workload Workload::Benchmark()
{
    return Workload{[] { return std::make_unique<BitmapSurface>(212, 193); }, PictureFingerprint::Benchmark()};
}

} // namespace kw
