// The SSE2 kernel: scalar IEEE double (the low lane of each register), without FMA, four
// points in flight. SSE2 belongs to every x86-64 processor, so this file is built with
// the program's own flags.
#include "stability/KernelLanes.h"

#include <immintrin.h>

namespace kw {
namespace {

constexpr int Width = 1;

struct Chain {
    __m128d zr, zi, k, cr, ci;
    unsigned want = 0;
    std::int64_t samples[Width];
};

struct Constants {
    __m128d four, one, limit;
};

// Selects `yes` where the mask is set (only the low lane counts).
inline __attribute__((always_inline)) __m128d Select(__m128d mask, __m128d yes, __m128d no)
{
    return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

inline __attribute__((always_inline)) unsigned Step(Chain& c, const Constants& n)
{
    const __m128d zr2 = _mm_mul_sd(c.zr, c.zr);
    const __m128d zi2 = _mm_mul_sd(c.zi, c.zi);
    const __m128d magnitude = _mm_add_sd(zr2, zi2);
    const __m128d zr = _mm_add_sd(_mm_sub_sd(zr2, zi2), c.cr);
    const __m128d zi = _mm_add_sd(_mm_mul_sd(_mm_add_sd(c.zr, c.zr), c.zi), c.ci);
    const __m128d live = _mm_and_pd(_mm_cmplt_sd(magnitude, n.four), _mm_cmplt_sd(c.k, n.limit));
    c.zr = Select(live, zr, c.zr);
    c.zi = Select(live, zi, c.zi);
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

inline __attribute__((always_inline)) void Start(Chain& c, LaneFeed& feed)
{
    double lanes[LaneRows * Width];
    StartAllLanes(lanes, Width, c.samples, c.want, feed);
    Load(c, lanes);
}

inline __attribute__((always_inline)) void Refill(Chain& c, unsigned live, LaneFeed& feed)
{
    double lanes[LaneRows * Width];
    _mm_store_sd(lanes + LaneZr, c.zr);
    _mm_store_sd(lanes + LaneZi, c.zi);
    _mm_store_sd(lanes + LaneK, c.k);
    _mm_store_sd(lanes + LaneCr, c.cr);
    _mm_store_sd(lanes + LaneCi, c.ci);
    RefillLanes(lanes, Width, c.samples, c.want, live, feed);
    Load(c, lanes);
}

} // namespace

bool Sse2EscapeCounts(const KernelPicture& picture)
{
    LaneFeed feed;
    feed.picture = &picture;
    const Constants n{_mm_set_sd(4.0), _mm_set_sd(1.0), _mm_set_sd(double(picture.limit))};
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
