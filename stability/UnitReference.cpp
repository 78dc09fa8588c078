#include "stability/UnitReference.h"

#include <cmath>

namespace kw {

// This file is built with -ffp-contract=off: a product and a sum fused by the compiler
// would be another computation than the one the sse2 kernel is held against.
std::int32_t UnitReference::DoubleEscapeCount(double cr, double ci, std::int32_t limit)
{
    double zr = 0.0;
    double zi = 0.0;
    std::int32_t k = 0;
    while (k < limit) {
        const double zr2 = zr * zr;
        const double zi2 = zi * zi;
        if (!(zr2 + zi2 < 4.0))
            break;
        const double next = (zr2 - zi2) + cr;
        zi = (zr + zr) * zi + ci;
        zr = next;
        ++k;
    }
    return k;
}

std::int32_t UnitReference::FusedEscapeCount(double cr, double ci, std::int32_t limit)
{
    double zr = 0.0;
    double zi = 0.0;
    std::int32_t k = 0;
    while (k < limit) {
        const double zi2 = zi * zi;
        if (!(std::fma(zr, zr, zi2) < 4.0))
            break;
        const double next = std::fma(zr, zr, -zi2) + cr;
        zi = std::fma(zr + zr, zi, ci);
        zr = next;
        ++k;
    }
    return k;
}

} // namespace kw
