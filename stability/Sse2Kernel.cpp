// The SSE2 kernel: scalar IEEE double (the low lane of each register), without FMA, six
// points in flight. SSE2 belongs to every x86-64 processor, so this file is built with
// the program's own flags.
#include "stability/KernelDriver.h"

#include <immintrin.h>

namespace kw {
namespace {

struct Sse2 {
    using Vector = __m128d;
    static constexpr int Width = 1;
    static constexpr int Chains = 6;

    static __attribute__((always_inline)) Vector Load(const double* p) { return _mm_load_sd(p); }
    static __attribute__((always_inline)) void Store(double* p, Vector v) { _mm_store_sd(p, v); }

    static __attribute__((always_inline)) unsigned Step(Vector& zr, Vector& zi, const double* cr, const double* ci)
    {
        const __m128d zr2 = _mm_mul_sd(zr, zr);
        const __m128d zi2 = _mm_mul_sd(zi, zi);
        const __m128d magnitude = _mm_add_sd(zr2, zi2);
        const __m128d next = _mm_add_sd(_mm_sub_sd(zr2, zi2), _mm_load_sd(cr));
        zi = _mm_add_sd(_mm_mul_sd(_mm_add_sd(zr, zr), zi), _mm_load_sd(ci));
        zr = next;
        return unsigned(_mm_movemask_pd(_mm_cmplt_sd(magnitude, _mm_set_sd(4.0)))) & 1u;
    }
};

} // namespace

bool Sse2EscapeCounts(const KernelPicture& picture)
{
    return RunKernel<Sse2>(picture);
}

} // namespace kw
