// The AVX-512F kernel: eight points a vector, four vectors in flight, with FMA and mask
// registers. Built with -mavx512f (stability/CMakeLists.txt) and called only where
// UnitSupport found the unit.
#include "stability/KernelLanes.h"

#include <immintrin.h>

namespace kw {
namespace {

constexpr int Width = 8;
constexpr int Chains = 8;

struct Chain {
    __m512d zr, zi, k, cr, ci;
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
    // Only the count stays where a lane is done: its z is not read again, the lane is
    // refilled before the next step (or, with no sample left, stays at 0 and never counts).
    c.zr = zr;
    c.zi = zi;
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

// What a chain's lanes compute lives apart from its registers: RefillLanes gets its
// address, and a chain whose address is taken would be kept in memory through the loop.
struct Lanes {
    unsigned want = 0;
    std::int64_t samples[Width];
};

inline __attribute__((always_inline)) void Start(Chain& c, Lanes& l, LaneFeed& feed)
{
    alignas(64) double lanes[LaneRows * Width];
    StartAllLanes(lanes, Width, l.samples, l.want, feed);
    Load(c, lanes);
}

inline __attribute__((always_inline)) void Refill(Chain& c, Lanes& l, unsigned live, LaneFeed& feed)
{
    alignas(64) double lanes[LaneRows * Width];
    _mm512_store_pd(lanes + LaneZr * Width, c.zr);
    _mm512_store_pd(lanes + LaneZi * Width, c.zi);
    _mm512_store_pd(lanes + LaneK * Width, c.k);
    _mm512_store_pd(lanes + LaneCr * Width, c.cr);
    _mm512_store_pd(lanes + LaneCi * Width, c.ci);
    RefillLanes(lanes, Width, l.samples, l.want, live, feed);
    Load(c, lanes);
}

} // namespace

bool Avx512EscapeCounts(const KernelPicture& picture)
{
    LaneFeed feed;
    feed.picture = &picture;
    const Constants n{_mm512_set1_pd(4.0), _mm512_set1_pd(1.0), _mm512_set1_pd(double(picture.limit))};
    Chain chains[Chains];
    Lanes lanes[Chains];
#pragma GCC unroll 16
    for (int i = 0; i < Chains; ++i)
        Start(chains[i], lanes[i], feed);
    while (feed.active > 0 && !feed.gaveUp) {
        // The steps alone, with no call in the loop, so that every chain stays in registers;
        // the lanes that are done are refilled outside it.
        unsigned live[Chains];
        for (bool allLive = true; allLive;) {
#pragma GCC unroll 16
            for (int i = 0; i < Chains; ++i) {
                live[i] = Step(chains[i], n);
                allLive &= live[i] == lanes[i].want;
            }
        }
#pragma GCC unroll 16
        for (int i = 0; i < Chains; ++i)
            if (live[i] != lanes[i].want)
                Refill(chains[i], lanes[i], live[i], feed);
    }
    return !feed.gaveUp;
}

} // namespace kw
