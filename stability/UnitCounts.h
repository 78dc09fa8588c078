// A whole picture through one unit's kernel: the benchmark's samples as coordinates, their
// escape counts through the unit (or through its scalar reference), and the fingerprint
// of a picture's counts. The x87 picture is the renderer's own and does not come here.
#pragma once

#include "stability/ArithmeticUnit.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kw {

struct SampleGrid {
    std::vector<double> cr; // per sample, row by row, (width + 1) × (height + 1)
    std::vector<double> ci;
    int samplesPerRow = 0;

    // The renderer's walk over a width × height surface: the very coordinates the x87
    // picture uses.
    static SampleGrid Of(int width, int height);
};

struct UnitCounts {
    // The counts through `unit`'s kernel, which this processor must have (not the x87).
    // `rowDone` is called once each row is under way; when it returns false, nothing.
    // `faultSample`: the tests' seam, see KernelPicture.
    static std::optional<std::vector<std::int32_t>> Compute(ArithmeticUnit unit, const SampleGrid& grid,
                                                            std::int32_t limit,
                                                            const std::function<bool()>& rowDone = {},
                                                            std::int64_t faultSample = -1);
    // The same counts from the scalar reference, point by point.
    static std::vector<std::int32_t> Reference(ArithmeticUnit unit, const SampleGrid& grid, std::int32_t limit);
    // SHA-256 in lowercase hex over the counts, each four bytes, least significant first.
    static QByteArray Fingerprint(const std::vector<std::int32_t>& counts);
};

} // namespace kw
