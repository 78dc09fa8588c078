// The SSE2 kernel: scalar IEEE double (the low lane of each register), without FMA, four
// points in flight. SSE2 belongs to every x86-64 processor, so this file is built with
// the program's own flags.
#include "stability/KernelLanes.h"

#include <immintrin.h>

namespace kw {
namespace {

constexpr int Width = 1;
constexpr int Chains = 6;

struct Chain {
    __m128d zr, zi, k, cr, ci;
};

struct Constants {
    __m128d four, one, limit;
};

inline __attribute__((always_inline)) unsigned Step(Chain& c, const Constants& n)
{
    const __m128d zr2 = _mm_mul_sd(c.zr, c.zr);
    const __m128d zi2 = _mm_mul_sd(c.zi, c.zi);
    const __m128d magnitude = _mm_add_sd(zr2, zi2);
    const __m128d zr = _mm_add_sd(_mm_sub_sd(zr2, zi2), c.cr);
    const __m128d zi = _mm_add_sd(_mm_mul_sd(_mm_add_sd(c.zr, c.zr), c.zi), c.ci);
    const __m128d live = _mm_and_pd(_mm_cmplt_sd(magnitude, n.four), _mm_cmplt_sd(c.k, n.limit));
    // Only the count stays where a lane is done: its z is not read again, the lane is
    // refilled before the next step (or, with no sample left, stays at 0 and never counts).
    c.zr = zr;
    c.zi = zi;
    c.k = _mm_add_sd(c.k, _mm_and_pd(live, n.one));
    return unsigned(_mm_movemask_pd(live)) & 1u;
}

inline __attribute__((always_inline)) void Load(Chain& c, const double* lanes)
{
    c.zr = _mm_set_sd(lanes[LaneZr]);
    c.zi = _mm_set_sd(lanes[LaneZi]);
    c.k = _mm_set_sd(lanes[LaneK]);
    c.cr = _mm_set_sd(lanes[LaneCr]);
    c.ci = _mm_set_sd(lanes[LaneCi]);
}

// What a chain's lanes compute lives apart from its registers: RefillLanes gets its
// address, and a chain whose address is taken would be kept in memory through the loop.
struct Lanes {
    unsigned want = 0;
    std::int64_t samples[Width];
};

inline __attribute__((always_inline)) void Start(Chain& c, Lanes& l, LaneFeed& feed)
{
    double lanes[LaneRows * Width];
    StartAllLanes(lanes, Width, l.samples, l.want, feed);
    Load(c, lanes);
}

inline __attribute__((always_inline)) void Refill(Chain& c, Lanes& l, unsigned live, LaneFeed& feed)
{
    double lanes[LaneRows * Width];
    _mm_store_sd(lanes + LaneZr, c.zr);
    _mm_store_sd(lanes + LaneZi, c.zi);
    _mm_store_sd(lanes + LaneK, c.k);
    _mm_store_sd(lanes + LaneCr, c.cr);
    _mm_store_sd(lanes + LaneCi, c.ci);
    RefillLanes(lanes, Width, l.samples, l.want, live, feed);
    Load(c, lanes);
}

} // namespace

bool Sse2EscapeCounts(const KernelPicture& picture)
{
    LaneFeed feed;
    feed.picture = &picture;
    const Constants n{_mm_set_sd(4.0), _mm_set_sd(1.0), _mm_set_sd(double(picture.limit))};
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
