// The benchmark's workload: the escape-count loop and the drawing of the set.
//
// This file is compiled with -ffp-contract=off (see bench/CMakeLists.txt); the loop
// relies on long double being the x87 80-bit format, which CMake ensures by refusing
// anything but x86-64.
#include "bench/Logarithmus.h"

#include "bench/MandelbrotSamples.h"

namespace kw {

namespace {

using Extended = long double;

// Hands back the value in a way the optimiser cannot see through, so that products
// formed from it are computed again instead of being taken over from earlier ones.
inline Extended Opaque(Extended x)
{
    asm volatile("" : "+t"(x));
    return x;
}

} // namespace

std::int32_t MandelbrotEscapeCount(double cr, double ci, std::int32_t limit)
{
    double zr = 0.0;
    double zi = 0.0;
    std::int32_t k = 0;
    for (;;) {
        if (k >= limit)
            break;
        if (Extended(zr) * Extended(zr) + Extended(zi) * Extended(zi) >= Extended(4))
            break;
        // The update squares again rather than reusing the test's products: both
        // multiplications are part of the measured work of every step.
        const Extended ur = Opaque(zr);
        const Extended ui = Opaque(zi);
        const double t = static_cast<double>(ur * ur - ui * ui + Extended(cr));
        zi = static_cast<double>(Extended(2) * Extended(zr) * Extended(zi) + Extended(ci));
        zr = t;
        ++k;
    }
    return k;
}

std::vector<std::int32_t> MandelbrotEscapeCounts(std::int32_t width, std::int32_t height,
                                                 std::int32_t limit)
{
    std::vector<std::int32_t> counts;
    ForEachMandelbrotSample(width, height, limit,
                            [&counts](std::int32_t, std::int32_t, std::int32_t k) {
                                counts.push_back(k);
                            });
    return counts;
}

void Logarithmus(RenderSurface& surface, std::int32_t limit)
{
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    ForEachMandelbrotSample(width, height, limit,
                            [&surface](std::int32_t i, std::int32_t j, std::int32_t k) {
                                // Column j paints pixel j - 1. The canvas is fetched anew
                                // for each call: those fetches belong to the measured work.
                                if (k % 2 == 0) {
                                    surface.Canvas().MoveTo(j - 1, i);
                                    surface.Canvas().LineTo(j, i);
                                }
                            });
}

} // namespace kw
