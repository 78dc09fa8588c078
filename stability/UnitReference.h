// The known answer of the units without x87: the escape count of one point computed in
// plain scalar C++, each step as the kernels of stability/UnitKernels.h do it, the fused
// steps with std::fma. Nothing here uses a vector register, so a kernel that gives the
// same counts is proved against an independent computation, not against itself.
#pragma once

#include <cstdint>

namespace kw {

struct UnitReference {
    // IEEE double, every operation rounded: the sse2 kernel's steps.
    static std::int32_t DoubleEscapeCount(double cr, double ci, std::int32_t limit);
    // With std::fma where the avx2 and avx512 kernels fuse: their steps, lane by lane.
    static std::int32_t FusedEscapeCount(double cr, double ci, std::int32_t limit);
};

} // namespace kw
