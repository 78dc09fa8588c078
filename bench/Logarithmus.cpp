// The benchmark's workload: the escape-count loop and the drawing of the set.
//
// The escape-count loop is x87 assembly (x86-64 only, which CMake ensures); the sample
// walk around it is C++ with long double as the x87 80-bit format, compiled with
// -ffp-contract=off (see bench/CMakeLists.txt).
#include "bench/Logarithmus.h"

#include "bench/MandelbrotSamples.h"

namespace kw {

namespace {

// The escape bound, read once per sample onto the x87 stack.
const float EscapeBound = 4.0f;

} // namespace

// The loop is written in x87 assembly so that the measured work is the arithmetic and
// nothing else: compiled C++ took about a fifth more time per iteration for the same
// operations, spent on register exchanges and on an order that let the escape test's
// multiplications hold up those of the update (see the README). What it computes:
//
//   while (k < limit && zr·zr + zi·zi < 4) {      sum in extended precision, unrounded
//       t  := zr·zr - zi·zi + cr                   extended, rounded to double when stored
//       zi := 2·zr·zi + ci                         extended, rounded when stored (2·zr is
//                                                  formed exactly, as zr + zr)
//       zr := t;  ++k
//   }
//
// Every iteration forms zr·zr and zi·zi twice, once for the test and once for the update,
// and (2·zr)·zi once. zr and zi are stored as doubles (that store is the rounding)
// and every use loads them afresh, so no copy is shuffled on the register stack. The
// update of a step is written before its escape test: the processor runs it ahead of
// the branch in any case, and first in the code, its multiplications go first. Only
// when the test lets the step pass are t and the new zi stored; a sample that escapes
// drops the one update computed for its last test.
std::int32_t MandelbrotEscapeCount(double cr, double ci, std::int32_t limit)
{
    double zr = 0.0;
    double zi = 0.0;
    std::int32_t k = 0;
    if (k >= limit)
        return k;
    // Register stack after each line on the right, top first.
    asm("flds   %[four]              \n\t" // 4
        ".p2align 4                  \n"
        "1:                          \n\t"
        "fldl   %[zr]                \n\t" // zr              4
        "fmull  %[zr]                \n\t" // zr·zr           4
        "fldl   %[zi]                \n\t" // zi  zr·zr       4
        "fmull  %[zi]                \n\t" // zi·zi  zr·zr    4
        "fsubrp                      \n\t" // zr·zr-zi·zi     4   (st1 - st0, pop)
        "faddl  %[cr]                \n\t" // t               4
        "fldl   %[zr]                \n\t" // zr  t           4
        "fadd   %%st(0), %%st        \n\t" // 2·zr  t         4
        "fmull  %[zi]                \n\t" // 2·zr·zi  t      4
        "faddl  %[ci]                \n\t" // zi'  t          4
        "fldl   %[zr]                \n\t" // escape test of this step:
        "fmull  %[zr]                \n\t" // zr·zr  zi'  t   4
        "fldl   %[zi]                \n\t"
        "fmull  %[zi]                \n\t" // zi·zi  zr·zr  zi'  t  4
        "faddp                       \n\t" // sum  zi'  t     4
        "fcomip %%st(3), %%st        \n\t" // sum against 4, pop
        "jae    2f                   \n\t" // sum >= 4: escaped
        "fstpl  %[zi]                \n\t" // zi := zi' rounded    t  4
        "fstpl  %[zr]                \n\t" // zr := t rounded      4
        "addl   $1, %[k]             \n\t"
        "cmpl   %[limit], %[k]       \n\t"
        "jl     1b                   \n\t" // limit first, next step
        "jmp    3f                   \n"
        "2:                          \n\t"
        "fstp   %%st(0)              \n\t" // drop zi' and t
        "fstp   %%st(0)              \n"
        "3:                          \n\t"
        "fstp   %%st(0)              \n\t" // drop 4: the stack is empty again
        : [k] "+r"(k), [zr] "+m"(zr), [zi] "+m"(zi)
        : [cr] "m"(cr), [ci] "m"(ci), [limit] "r"(limit), [four] "m"(EscapeBound)
        : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "cc");
    return k;
}

std::vector<std::int32_t> MandelbrotEscapeCounts(std::int32_t width, std::int32_t height, std::int32_t limit)
{
    std::vector<std::int32_t> counts;
    ForEachMandelbrotSample(width, height, limit,
                            [&counts](std::int32_t, std::int32_t, std::int32_t k) { counts.push_back(k); });
    return counts;
}

void Logarithmus(RenderSurface& surface, std::int32_t limit)
{
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    ForEachMandelbrotSample(width, height, limit, [&surface](std::int32_t i, std::int32_t j, std::int32_t k) {
        // Column j paints pixel j - 1. The canvas is fetched anew
        // for each call: those fetches belong to the measured work.
        if (k % 2 == 0) {
            surface.Canvas().MoveTo(j - 1, i);
            surface.Canvas().LineTo(j, i);
        }
    });
}

} // namespace kw
