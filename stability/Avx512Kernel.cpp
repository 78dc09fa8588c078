// The AVX-512F kernel: eight points a vector, four vectors in flight, with FMA and mask
// registers. Built with -mavx512f (stability/CMakeLists.txt) and called only where
// UnitSupport found the unit.
#include "stability/KernelLanes.h"

#include <immintrin.h>

namespace kw {
namespace {

constexpr int Width = 8;

struct Chain {
    __m512d zr, zi, k, cr, ci;
    unsigned want = 0;
    std::int64_t samples[Width];
};

struct Constants {
    __m512d four, one, limit;
};

inline __attribute__((always_inline)) unsigned Step(Chain& c, const Constants& n)
{
    const __m512d zi2 = _mm512_mul_pd(c.zi, c.zi);
    const __m512d magnitude = _mm512_fmadd_pd(c.zr, c.zr, zi2);
    const __m512d zr = _mm512_add_pd(_mm512_fmsub_pd(c.zr, c.zr, zi2), c.cr);
    const __m512d zi = _mm512_fmadd_pd(_mm512_add_pd(c.zr, c.zr), c.zi, c.ci);
    const __mmask8 counting = _mm512_cmp_pd_mask(c.k, n.limit, _CMP_LT_OQ);
    const __mmask8 live = _mm512_mask_cmp_pd_mask(counting, magnitude, n.four, _CMP_LT_OQ);
    c.zr = _mm512_mask_mov_pd(c.zr, live, zr);
    c.zi = _mm512_mask_mov_pd(c.zi, live, zi);
    c.k = _mm512_mask_add_pd(c.k, live, c.k, n.one);
    return unsigned(live);
}

inline __attribute__((always_inline)) void Load(Chain& c, const double* lanes)
{
    c.zr = _mm512_load_pd(lanes + LaneZr * Width);
    c.zi = _mm512_load_pd(lanes + LaneZi * Width);
    c.k = _mm512_load_pd(lanes + LaneK * Width);
    c.cr = _mm512_load_pd(lanes + LaneCr * Width);
    c.ci = _mm512_load_pd(lanes + LaneCi * Width);
}

inline __attribute__((always_inline)) void Start(Chain& c, LaneFeed& feed)
{
    alignas(64) double lanes[LaneRows * Width];
    StartAllLanes(lanes, Width, c.samples, c.want, feed);
    Load(c, lanes);
}

inline __attribute__((always_inline)) void Refill(Chain& c, unsigned live, LaneFeed& feed)
{
    alignas(64) double lanes[LaneRows * Width];
    _mm512_store_pd(lanes + LaneZr * Width, c.zr);
    _mm512_store_pd(lanes + LaneZi * Width, c.zi);
    _mm512_store_pd(lanes + LaneK * Width, c.k);
    _mm512_store_pd(lanes + LaneCr * Width, c.cr);
    _mm512_store_pd(lanes + LaneCi * Width, c.ci);
    RefillLanes(lanes, Width, c.samples, c.want, live, feed);
    Load(c, lanes);
}

} // namespace

bool Avx512EscapeCounts(const KernelPicture& picture)
{
    LaneFeed feed;
    feed.picture = &picture;
    const Constants n{_mm512_set1_pd(4.0), _mm512_set1_pd(1.0), _mm512_set1_pd(double(picture.limit))};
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
