// The escape-count loops of the arithmetic units other than the x87: SSE2 (scalar IEEE
// double), AVX2 with FMA (four points a vector) and AVX-512F with FMA (eight points a
// vector). Each runs several independent points at once and refills a lane as soon as
// its point is done, so the unit is kept busy instead of waiting on one chain.
//
// The files that define them are compiled with their unit's instruction set
// (stability/CMakeLists.txt), so this header holds plain declarations only: an inline
// function included there would be built for that unit too and could be the copy the
// linker keeps for the whole program, which then fails on a processor without the unit.
// Call a kernel only after UnitSupport has found its unit.
#pragma once

#include <cstdint>

namespace kw {

// Per point, in this order, every step rounded to double (fma: one rounding):
//   sse2:        zr2 = zr·zr, zi2 = zi·zi; escaped when !(zr2 + zi2 < 4);
//                zr' = (zr2 - zi2) + cr;  zi' = (zr + zr)·zi + ci
//   avx2/avx512: zi2 = zi·zi; escaped when !(fma(zr, zr, zi2) < 4);
//                zr' = fma(zr, zr, -zi2) + cr;  zi' = fma(zr + zr, zi, ci)
// from z = 0, until `limit` steps are done or the point escaped; the count is the steps done.
struct KernelPicture {
    const double* cr = nullptr; // per sample, row by row
    const double* ci = nullptr;
    std::int64_t samples = 0;
    std::int64_t samplesPerRow = 1;
    std::int32_t limit = 0;
    std::int32_t* counts = nullptr; // out: one per sample
    // Called once the last sample of a row is under way (it may wait there); false: give up.
    bool (*rowDone)(void* context) = nullptr;
    void* context = nullptr;
    // The fault seam of the tests: the lane that takes up this sample starts it with bit
    // 62 of zr set (2 instead of 0), as a unit that flips one bit of one lane would.
    std::int64_t faultSample = -1;
};

// Each returns false when rowDone told it to give up; the counts are then incomplete.
bool Sse2EscapeCounts(const KernelPicture& picture);
bool Avx2EscapeCounts(const KernelPicture& picture);
bool Avx512EscapeCounts(const KernelPicture& picture);

} // namespace kw
