// The scalar bookkeeping shared by the kernel files: handing out the samples in order,
// writing a finished lane's count and starting the next sample in it. Included only by
// stability/*Kernel.cpp; everything here has internal linkage, so each kernel file keeps
// its own copy, built with its own instruction set, and no copy is shared between them.
#pragma once

#include "stability/UnitKernels.h"

namespace kw {
namespace {

// The lanes of one vector as doubles, one row per value: zr, zi, k, cr, ci.
constexpr int LaneZr = 0;
constexpr int LaneZi = 1;
constexpr int LaneK = 2;
constexpr int LaneCr = 3;
constexpr int LaneCi = 4;
constexpr int LaneRows = 5;

struct LaneFeed {
    const KernelPicture* picture = nullptr;
    std::int64_t next = 0;
    int active = 0; // lanes computing a sample
    bool gaveUp = false;
};

// Starts the next sample in lane `lane`, or leaves it frozen (k = limit, never live again)
// when there is none.
inline void StartLane(double* lanes, int width, int lane, std::int64_t& sample, unsigned& want, LaneFeed& feed)
{
    const KernelPicture& p = *feed.picture;
    std::int64_t s = -1;
    if (!feed.gaveUp && feed.next < p.samples) {
        s = feed.next++;
        if (feed.next % p.samplesPerRow == 0 && p.rowDone && !p.rowDone(p.context))
            feed.gaveUp = true;
    }
    sample = s;
    double* const zr = lanes + LaneZr * width;
    double* const zi = lanes + LaneZi * width;
    double* const k = lanes + LaneK * width;
    double* const cr = lanes + LaneCr * width;
    double* const ci = lanes + LaneCi * width;
    zi[lane] = 0.0;
    if (s < 0) {
        zr[lane] = cr[lane] = ci[lane] = 0.0;
        k[lane] = double(p.limit);
        want &= ~(1u << lane);
        return;
    }
    zr[lane] = s == p.faultSample ? 2.0 : 0.0; // 2.0 is 0.0 with bit 62 set
    k[lane] = 0.0;
    cr[lane] = p.cr[s];
    ci[lane] = p.ci[s];
    want |= 1u << lane;
    ++feed.active;
}

// Every lane that was computing and is no longer live is done: its count is written and
// the next sample started in it. Rare against the steps, so it stays out of the loop.
__attribute__((noinline)) void RefillLanes(double* lanes, int width, std::int64_t* samples, unsigned& want,
                                           unsigned live, LaneFeed& feed)
{
    for (int lane = 0; lane < width; ++lane) {
        const unsigned bit = 1u << lane;
        if ((want & bit) == 0 || (live & bit) != 0)
            continue;
        feed.picture->counts[samples[lane]] = std::int32_t(lanes[LaneK * width + lane]);
        --feed.active;
        StartLane(lanes, width, lane, samples[lane], want, feed);
    }
}

inline void StartAllLanes(double* lanes, int width, std::int64_t* samples, unsigned& want, LaneFeed& feed)
{
    want = 0;
    for (int lane = 0; lane < width; ++lane)
        StartLane(lanes, width, lane, samples[lane], want, feed);
}

} // namespace
} // namespace kw
