// The escape-count loop in plain C++, as the compiler builds it: the oracle the tests and
// the benchmark program hold the assembly loop of Logarithmus.cpp against. The program
// itself never runs it.
#pragma once

#include <cstdint>

namespace kw {

// Same contract as MandelbrotEscapeCount. Extended precision within each statement,
// every assignment rounded to double; the sum of the escape test is never rounded.
inline std::int32_t ReferenceEscapeCount(double cr, double ci, std::int32_t limit)
{
    using Extended = long double;
    double zr = 0.0;
    double zi = 0.0;
    std::int32_t k = 0;
    for (;;) {
        if (k >= limit)
            break;
        if (Extended(zr) * Extended(zr) + Extended(zi) * Extended(zi) >= Extended(4))
            break;
        // The update squares again rather than reusing the test's products; the empty
        // asm hides the values so that the optimiser cannot merge the products.
        Extended ur = zr;
        Extended ui = zi;
        asm volatile("" : "+t"(ur));
        asm volatile("" : "+t"(ui));
        const double t = static_cast<double>(ur * ur - ui * ui + Extended(cr));
        zi = static_cast<double>(Extended(2) * Extended(zr) * Extended(zi) + Extended(ci));
        zr = t;
        ++k;
    }
    return k;
}

} // namespace kw
