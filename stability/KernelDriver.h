// The loop every unit kernel shares: handing out the samples in order, running the steps
// of all chains until a lane is done, writing its count and starting the next sample in
// it. A kernel file gives only its unit (the vector type, its loads and stores, one step)
// and instantiates RunKernel with it. Included only by stability/*Kernel.cpp; everything
// here has internal linkage, so each kernel file keeps its own copy, built with its own
// instruction set, and no copy is shared between them.
//
// The step count lives outside the vectors: all chains step together, so one scalar
// counts the steps of the whole loop, and each lane remembers the step its sample
// started at. A lane's count is the steps between its start and the step it escaped at;
// the limit is a deadline, the earliest step at which a lane has done `limit` steps, and
// the loop stops there rather than comparing a count in every step. So a chain keeps
// only zr and zi in registers, and a step is the arithmetic, its escape test and the
// mask taken out.
#pragma once

#include "stability/UnitKernels.h"

#include <algorithm>
#include <limits>

namespace kw {
namespace {

struct LaneFeed {
    const KernelPicture* picture = nullptr;
    std::int64_t next = 0;
    int active = 0; // lanes computing a sample
    bool gaveUp = false;
};

constexpr std::int64_t NoDeadline = std::numeric_limits<std::int64_t>::max();

// What a chain's lanes compute, beside zr and zi in its registers: the step reads cr and
// ci from here, so that they take no register through the loop.
template <int Width>
struct ChainLanes {
    alignas(Width * 8) double cr[Width];
    alignas(Width * 8) double ci[Width];
    std::int64_t sample[Width];
    std::int64_t start[Width]; // the loop's step at which the lane's sample started
    unsigned want = 0;         // the lanes computing a sample
};

// Starts the next sample in lane `lane` at step `step`, or leaves the lane frozen when
// there is none: z is NaN there, so its escape test fails in every step and the lane
// never looks live, and its bit is out of `want`.
template <int Width>
void StartLane(double* zr, double* zi, ChainLanes<Width>& lanes, int lane, std::int64_t step, std::int64_t& deadline,
               LaneFeed& feed)
{
    const KernelPicture& p = *feed.picture;
    std::int64_t s = -1;
    if (!feed.gaveUp && feed.next < p.samples) {
        s = feed.next++;
        if (feed.next % p.samplesPerRow == 0 && p.rowDone && !p.rowDone(p.context))
            feed.gaveUp = true;
    }
    lanes.sample[lane] = s;
    if (s < 0) {
        zr[lane] = zi[lane] = lanes.cr[lane] = lanes.ci[lane] = std::numeric_limits<double>::quiet_NaN();
        lanes.want &= ~(1u << lane);
        return;
    }
    zr[lane] = s == p.faultSample ? 2.0 : 0.0; // 2.0 is 0.0 with bit 62 set
    zi[lane] = 0.0;
    lanes.cr[lane] = p.cr[s];
    lanes.ci[lane] = p.ci[s];
    lanes.start[lane] = step;
    lanes.want |= 1u << lane;
    deadline = std::min(deadline, step + p.limit);
    ++feed.active;
}

// Every lane in `done` has its count written (where it was computing one) and the next
// sample started in it. Rare against the steps, so it stays out of the loop.
template <int Width>
__attribute__((noinline)) void RefillLanes(double* zr, double* zi, ChainLanes<Width>& lanes, unsigned done,
                                           std::int64_t escapedAt, std::int64_t step, std::int64_t& deadline,
                                           LaneFeed& feed)
{
    const KernelPicture& p = *feed.picture;
    for (int lane = 0; lane < Width; ++lane) {
        const unsigned bit = 1u << lane;
        if ((done & bit) == 0)
            continue;
        if ((lanes.want & bit) != 0) {
            // Escaped in the last step, or done its `limit` steps without escaping.
            const std::int64_t count = (escapedAt & bit) ? step - 1 - lanes.start[lane] : std::int64_t(p.limit);
            p.counts[lanes.sample[lane]] = std::int32_t(count);
            --feed.active;
        }
        StartLane(zr, zi, lanes, lane, step, deadline, feed);
    }
}

// A chain's registers go through memory only here, so that none of them has its address
// taken and each stays in a register through the loop.
template <class Unit>
__attribute__((always_inline)) inline void RefillChain(typename Unit::Vector& zr, typename Unit::Vector& zi,
                                                       ChainLanes<Unit::Width>& lanes, unsigned done, unsigned escaped,
                                                       std::int64_t step, std::int64_t& deadline, LaneFeed& feed)
{
    alignas(Unit::Width * 8) double r[Unit::Width];
    alignas(Unit::Width * 8) double m[Unit::Width];
    Unit::Store(r, zr);
    Unit::Store(m, zi);
    RefillLanes(r, m, lanes, done, escaped, step, deadline, feed);
    zr = Unit::Load(r);
    zi = Unit::Load(m);
}

// Unit: the vector type `Vector` of `Width` doubles, `Chains` of them in flight,
// `Load`/`Store` of an aligned array, and `Step(zr, zi, cr, ci)`, which computes one step
// of every lane and returns the mask of the lanes whose escape test passed.
template <class Unit>
bool RunKernel(const KernelPicture& picture)
{
    using Vector = typename Unit::Vector;
    constexpr int Width = Unit::Width;
    constexpr int Chains = Unit::Chains;
    LaneFeed feed;
    feed.picture = &picture;
    const std::int64_t limit = picture.limit;
    Vector zr[Chains] = {};
    Vector zi[Chains] = {};
    ChainLanes<Width> lanes[Chains];
    std::int64_t step = 0;
    std::int64_t deadline = NoDeadline;

#pragma GCC unroll 16
    for (int i = 0; i < Chains; ++i)
        RefillChain<Unit>(zr[i], zi[i], lanes[i], (1u << Width) - 1u, 0, step, deadline, feed);

    while (feed.active > 0 && !feed.gaveUp) {
        // The steps alone, with no call in the loop, until a lane escapes or reaches the
        // deadline; the lanes that are done are refilled outside it.
        unsigned live[Chains];
#pragma GCC unroll 16
        for (int i = 0; i < Chains; ++i)
            live[i] = lanes[i].want;
        for (bool allLive = true; allLive && step < deadline; ++step) {
#pragma GCC unroll 16
            for (int i = 0; i < Chains; ++i) {
                live[i] = Unit::Step(zr[i], zi[i], lanes[i].cr, lanes[i].ci);
                allLive &= live[i] == lanes[i].want;
            }
        }
        const bool atDeadline = step >= deadline;
        if (atDeadline)
            deadline = NoDeadline; // found again below, from every lane computing
#pragma GCC unroll 16
        for (int i = 0; i < Chains; ++i) {
            const unsigned escaped = lanes[i].want & ~live[i];
            unsigned done = escaped;
            if (atDeadline)
                for (int lane = 0; lane < Width; ++lane)
                    if ((lanes[i].want >> lane & 1u) != 0 && lanes[i].start[lane] + limit == step)
                        done |= 1u << lane;
            if (done != 0)
                RefillChain<Unit>(zr[i], zi[i], lanes[i], done, escaped, step, deadline, feed);
        }
        if (atDeadline)
            for (int i = 0; i < Chains; ++i)
                for (int lane = 0; lane < Width; ++lane)
                    if ((lanes[i].want >> lane & 1u) != 0)
                        deadline = std::min(deadline, lanes[i].start[lane] + limit);
    }
    return !feed.gaveUp;
}

} // namespace
} // namespace kw
