// The AVX2 kernel: four points a vector, six vectors in flight, with FMA. Built with
// -mavx2 -mfma (stability/CMakeLists.txt) and called only where UnitSupport found both.
#include "stability/KernelDriver.h"

#include <immintrin.h>

namespace kw {
namespace {

struct Avx2 {
    using Vector = __m256d;
    static constexpr int Width = 4;
    // Each chain keeps zr and zi in registers: six of them, the constant 4 and the values
    // of the step in between fit the 16 vector registers, with cr and ci read from memory;
    // seven already keep a chain on the stack (see docs/stability-test.md).
    static constexpr int Chains = 6;

    static __attribute__((always_inline)) Vector Load(const double* p) { return _mm256_load_pd(p); }
    static __attribute__((always_inline)) void Store(double* p, Vector v) { _mm256_store_pd(p, v); }

    static __attribute__((always_inline)) unsigned Step(Vector& zr, Vector& zi, const double* cr, const double* ci)
    {
        const __m256d zi2 = _mm256_mul_pd(zi, zi);
        const __m256d magnitude = _mm256_fmadd_pd(zr, zr, zi2);
        const __m256d next = _mm256_add_pd(_mm256_fmsub_pd(zr, zr, zi2), _mm256_load_pd(cr));
        zi = _mm256_fmadd_pd(_mm256_add_pd(zr, zr), zi, _mm256_load_pd(ci));
        zr = next;
        return unsigned(_mm256_movemask_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(4.0), _CMP_LT_OQ)));
    }
};

} // namespace

bool Avx2EscapeCounts(const KernelPicture& picture)
{
    return RunKernel<Avx2>(picture);
}

} // namespace kw
