// The sample grid the benchmark works through, shared by the renderer, the benchmark
// program and the tests, so that all of them walk the very same samples.
//
// Every assignment is evaluated in x87 extended precision and rounded to double once,
// when stored; that rounding is part of the workload and fixes every escape count.
#pragma once

#include "platform/Exceptions.h"

#include <cstdint>
#include <vector>

namespace kw {

struct MandelbrotBounds {
    static constexpr double RealLeft = -2.25;
    static constexpr double RealRight = 0.75;
    static constexpr double ImagFirstRow = -1.8;
    static constexpr double ImagLastRow = 1.5;
};

// Steps of z -> z² + c from z = 0 until `limit` steps are done or |z|² reaches 4.
// Defined once, in Logarithmus.cpp, so that every drawing runs one and the same copy
// of the loop.
std::int32_t MandelbrotEscapeCount(double cr, double ci, std::int32_t limit);

// The escape counts of all samples of a width × height surface, row by row, each row
// width + 1 counts long; empty when a side is negative. Throws EZeroDivide like the renderer.
std::vector<std::int32_t> MandelbrotEscapeCounts(std::int32_t width, std::int32_t height, std::int32_t limit);

// Visits the (height + 1) × (width + 1) samples top row first, calling
// visit(i, j, k) with row i, column j and escape count k = count(cr, ci, limit). The
// benchmark program passes loops of its own as `count` to time them on the same walk.
template <class Visit, class Count = decltype(&MandelbrotEscapeCount)>
void ForEachMandelbrotSample(std::int32_t width, std::int32_t height, std::int32_t limit, Visit&& visit,
                             Count&& count = &MandelbrotEscapeCount)
{
    using Extended = long double;
    using B = MandelbrotBounds;

    // Linux does not trap on a floating-point division by zero; raise it ourselves
    // before anything is drawn.
    if (width == 0 || height == 0)
        throw EZeroDivide();
    const double dx = static_cast<double>((Extended(B::RealRight) - Extended(B::RealLeft)) / Extended(width));
    const double dy = static_cast<double>((Extended(B::ImagLastRow) - Extended(B::ImagFirstRow)) / Extended(height));

    // The coordinates advance by repeated addition, not by multiplication: the
    // accumulated rounding decides which samples land where.
    double ci = static_cast<double>(Extended(B::ImagFirstRow) - Extended(dy));
    if (height < 0)
        return;
    for (std::int32_t i = 0;; ++i) {
        ci = static_cast<double>(Extended(ci) + Extended(dy));
        double cr = static_cast<double>(Extended(B::RealLeft) - Extended(dx));
        if (width >= 0) {
            for (std::int32_t j = 0;; ++j) {
                cr = static_cast<double>(Extended(cr) + Extended(dx));
                visit(i, j, count(cr, ci, limit));
                if (j == width) // inclusive bound without overflowing at INT32_MAX
                    break;
            }
        }
        if (i == height)
            break;
    }
}

} // namespace kw
