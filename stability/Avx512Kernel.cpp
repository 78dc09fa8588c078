// The AVX-512F kernel: eight points a vector, nine vectors in flight, with FMA and mask
// registers. Built with -mavx512f (stability/CMakeLists.txt) and called only where
// UnitSupport found the unit.
#include "stability/KernelDriver.h"

#include <immintrin.h>

namespace kw {
namespace {

struct Avx512 {
    using Vector = __m512d;
    static constexpr int Width = 8;
    // 32 vector registers: nine chains keep zr and zi there and most of their cr and ci;
    // nine were the best of 6 to 12 (see docs/stability-test.md).
    static constexpr int Chains = 9;

    static __attribute__((always_inline)) Vector Load(const double* p) { return _mm512_load_pd(p); }
    static __attribute__((always_inline)) void Store(double* p, Vector v) { _mm512_store_pd(p, v); }

    static __attribute__((always_inline)) unsigned Step(Vector& zr, Vector& zi, const double* cr, const double* ci)
    {
        const __m512d zi2 = _mm512_mul_pd(zi, zi);
        const __m512d magnitude = _mm512_fmadd_pd(zr, zr, zi2);
        const __m512d next = _mm512_add_pd(_mm512_fmsub_pd(zr, zr, zi2), _mm512_load_pd(cr));
        zi = _mm512_fmadd_pd(_mm512_add_pd(zr, zr), zi, _mm512_load_pd(ci));
        zr = next;
        return unsigned(_mm512_cmp_pd_mask(magnitude, _mm512_set1_pd(4.0), _CMP_LT_OQ));
    }
};

} // namespace

bool Avx512EscapeCounts(const KernelPicture& picture)
{
    return RunKernel<Avx512>(picture);
}

} // namespace kw
