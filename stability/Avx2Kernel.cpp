// The AVX2 kernel: four points a vector, four vectors in flight, with FMA. Built with
// -mavx2 -mfma (stability/CMakeLists.txt) and called only where UnitSupport found both.
#include "stability/KernelLanes.h"

#include <immintrin.h>

namespace kw {
namespace {

constexpr int Width = 4;
constexpr int Chains = 7;

struct Chain {
    __m256d zr, zi, k, cr, ci;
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
    // Only the count stays where a lane is done: its z is not read again, the lane is
    // refilled before the next step (or, with no sample left, stays at 0 and never counts).
    c.zr = zr;
    c.zi = zi;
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

// What a chain's lanes compute lives apart from its registers: RefillLanes gets its
// address, and a chain whose address is taken would be kept in memory through the loop.
struct Lanes {
    unsigned want = 0;
    std::int64_t samples[Width];
};

inline __attribute__((always_inline)) void Start(Chain& c, Lanes& l, LaneFeed& feed)
{
    alignas(32) double lanes[LaneRows * Width];
    StartAllLanes(lanes, Width, l.samples, l.want, feed);
    Load(c, lanes);
}

inline __attribute__((always_inline)) void Refill(Chain& c, Lanes& l, unsigned live, LaneFeed& feed)
{
    alignas(32) double lanes[LaneRows * Width];
    _mm256_store_pd(lanes + LaneZr * Width, c.zr);
    _mm256_store_pd(lanes + LaneZi * Width, c.zi);
    _mm256_store_pd(lanes + LaneK * Width, c.k);
    _mm256_store_pd(lanes + LaneCr * Width, c.cr);
    _mm256_store_pd(lanes + LaneCi * Width, c.ci);
    RefillLanes(lanes, Width, l.samples, l.want, live, feed);
    Load(c, lanes);
}

} // namespace

bool Avx2EscapeCounts(const KernelPicture& picture)
{
    LaneFeed feed;
    feed.picture = &picture;
    const Constants n{_mm256_set1_pd(4.0), _mm256_set1_pd(1.0), _mm256_set1_pd(double(picture.limit))};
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
