// The AVX2 kernel: four points a vector, four vectors in flight, with FMA. Built with
// -mavx2 -mfma (stability/CMakeLists.txt) and called only where UnitSupport found both.
#include "stability/KernelLanes.h"

#include <immintrin.h>

namespace kw {
namespace {

constexpr int Width = 4;

struct Chain {
    __m256d zr, zi, k, cr, ci;
    unsigned want = 0;
    std::int64_t samples[Width];
};

struct Constants {
    __m256d four, one, limit;
};

inline __attribute__((always_inline)) unsigned Step(Chain& c, const Constants& n)
{
    const __m256d zi2 = _mm256_mul_pd(c.zi, c.zi);
    const __m256d magnitude = _mm256_fmadd_pd(c.zr, c.zr, zi2);
    const __m256d zr = _mm256_add_pd(_mm256_fmsub_pd(c.zr, c.zr, zi2), c.cr);
    const __m256d zi = _mm256_fmadd_pd(_mm256_add_pd(c.zr, c.zr), c.zi, c.ci);
    const __m256d live =
        _mm256_and_pd(_mm256_cmp_pd(magnitude, n.four, _CMP_LT_OQ), _mm256_cmp_pd(c.k, n.limit, _CMP_LT_OQ));
    c.zr = _mm256_blendv_pd(c.zr, zr, live);
    c.zi = _mm256_blendv_pd(c.zi, zi, live);
    c.k = _mm256_add_pd(c.k, _mm256_and_pd(live, n.one));
    return unsigned(_mm256_movemask_pd(live));
}

inline __attribute__((always_inline)) void Load(Chain& c, const double* lanes)
{
    c.zr = _mm256_load_pd(lanes + LaneZr * Width);
    c.zi = _mm256_load_pd(lanes + LaneZi * Width);
    c.k = _mm256_load_pd(lanes + LaneK * Width);
    c.cr = _mm256_load_pd(lanes + LaneCr * Width);
    c.ci = _mm256_load_pd(lanes + LaneCi * Width);
}

inline __attribute__((always_inline)) void Start(Chain& c, LaneFeed& feed)
{
    alignas(32) double lanes[LaneRows * Width];
    StartAllLanes(lanes, Width, c.samples, c.want, feed);
    Load(c, lanes);
}

inline __attribute__((always_inline)) void Refill(Chain& c, unsigned live, LaneFeed& feed)
{
    alignas(32) double lanes[LaneRows * Width];
    _mm256_store_pd(lanes + LaneZr * Width, c.zr);
    _mm256_store_pd(lanes + LaneZi * Width, c.zi);
    _mm256_store_pd(lanes + LaneK * Width, c.k);
    _mm256_store_pd(lanes + LaneCr * Width, c.cr);
    _mm256_store_pd(lanes + LaneCi * Width, c.ci);
    RefillLanes(lanes, Width, c.samples, c.want, live, feed);
    Load(c, lanes);
}

} // namespace

bool Avx2EscapeCounts(const KernelPicture& picture)
{
    LaneFeed feed;
    feed.picture = &picture;
    const Constants n{_mm256_set1_pd(4.0), _mm256_set1_pd(1.0), _mm256_set1_pd(double(picture.limit))};
    Chain c0, c1, c2, c3;
    Start(c0, feed);
    Start(c1, feed);
    Start(c2, feed);
    Start(c3, feed);
    while (feed.active > 0 && !feed.gaveUp) {
        if (const unsigned live = Step(c0, n); live != c0.want)
            Refill(c0, live, feed);
        if (const unsigned live = Step(c1, n); live != c1.want)
            Refill(c1, live, feed);
        if (const unsigned live = Step(c2, n); live != c2.want)
            Refill(c2, live, feed);
        if (const unsigned live = Step(c3, n); live != c3.want)
            Refill(c3, live, feed);
    }
    return !feed.gaveUp;
}

} // namespace kw
