// Benchmark program for the renderer: time-stamp ticks per iteration of one full drawing
// on the main window's surface, next to the same figure for the bare iteration loop, so
// that the share the canvas adds to the measured work is known.
//
// Usage: kw_bench_logarithmus [rounds]   (each round draws once and runs the bare loop once;
// with several rounds the best figure of each side is compared as well)
#include "bench/Logarithmus.h"
#include "bench/MandelbrotSamples.h"
#include "bench/Scoring.h"
#include "platform/BitmapSurface.h"
#include "platform/SystemTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The size of the main window's image control.
constexpr int SurfaceWidth = 212;
constexpr int SurfaceHeight = 193;

std::int64_t BareIterationTotal(std::int32_t limit)
{
    std::int64_t total = 0;
    kw::ForEachMandelbrotSample(SurfaceWidth, SurfaceHeight, limit,
                                [&total](std::int32_t, std::int32_t, std::int32_t k) {
                                    total += k;
                                });
    return total;
}

std::int64_t ThreadCpuNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Ticks count wall time, so a round shared with other processes reads slow; the share of
// the wall time the thread actually ran shows which rounds were disturbed.
struct Span {
    std::uint64_t startTicks = kw::ReadTimeStampCounter();
    std::int64_t startWall = kw::MonotonicNanoseconds();
    std::int64_t startCpu = ThreadCpuNanoseconds();

    void Stop(std::uint64_t& ticks, double& cpuShare) const
    {
        ticks = kw::ReadTimeStampCounter() - startTicks;
        const std::int64_t cpu = ThreadCpuNanoseconds() - startCpu;
        const std::int64_t wall = kw::MonotonicNanoseconds() - startWall;
        cpuShare = wall > 0 ? double(cpu) / double(wall) : 1.0;
    }
};

struct Figures {
    std::uint64_t drawTicks = 0;
    std::uint64_t bareTicks = 0;
    double drawCpuShare = 1.0;
    double bareCpuShare = 1.0;
    std::int64_t iterations = 0;
};

Figures MeasureOnce(std::int32_t limit, bool drawFirst)
{
    Figures f;
    auto draw = [&f, limit] {
        kw::BitmapSurface surface(SurfaceWidth, SurfaceHeight);
        const Span span;
        kw::Logarithmus(surface, limit);
        span.Stop(f.drawTicks, f.drawCpuShare);
    };
    auto bare = [&f, limit] {
        const Span span;
        f.iterations = BareIterationTotal(limit);
        span.Stop(f.bareTicks, f.bareCpuShare);
    };
    if (drawFirst) {
        draw();
        bare();
    } else {
        bare();
        draw();
    }
    return f;
}

void Report(const char* title, std::uint64_t drawTicks, std::uint64_t bareTicks,
            std::int64_t iterations, const Figures* shares = nullptr)
{
    const double drawPerIteration = double(drawTicks) / double(iterations);
    const double barePerIteration = double(bareTicks) / double(iterations);
    const double difference = (drawPerIteration - barePerIteration) / barePerIteration;
    std::printf("%s\n", title);
    std::printf("  iterations (sum of k):   %lld\n", static_cast<long long>(iterations));
    std::printf("  Logarithmus with canvas: %.4f ticks/iteration (%llu ticks)\n",
                drawPerIteration, static_cast<unsigned long long>(drawTicks));
    std::printf("  bare iteration loop:     %.4f ticks/iteration (%llu ticks)\n",
                barePerIteration, static_cast<unsigned long long>(bareTicks));
    std::printf("  difference:              %+.2f %% -> %s\n", 100.0 * difference,
                std::fabs(difference) <= 0.02 ? "within 2 %" : "NOT within 2 %");
    if (shares)
        std::printf("  on the processor:        %.1f %% of the drawing, %.1f %% of the bare loop\n",
                    100.0 * shares->drawCpuShare, 100.0 * shares->bareCpuShare);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const std::int32_t limit = kw::Scoring::IterationLimit;

    std::printf("surface %d x %d, limit %d, %d samples per drawing\n", SurfaceWidth,
                SurfaceHeight, limit, (SurfaceWidth + 1) * (SurfaceHeight + 1));
    Figures best;
    best.drawTicks = best.bareTicks = UINT64_MAX;
    for (int round = 1; round <= rounds; ++round) {
        // Alternating the order keeps a slow drift of the clock from favouring one side.
        const bool drawFirst = round % 2 == 0;
        const Figures f = MeasureOnce(limit, drawFirst);
        char title[64];
        std::snprintf(title, sizeof title, "round %d of %d (%s first)", round, rounds,
                      drawFirst ? "drawing" : "bare loop");
        Report(title, f.drawTicks, f.bareTicks, f.iterations, &f);
        best.drawTicks = std::min(best.drawTicks, f.drawTicks);
        best.bareTicks = std::min(best.bareTicks, f.bareTicks);
        best.iterations = f.iterations;
    }
    if (rounds > 1)
        Report("best of all rounds (other load on the machine only ever adds ticks)",
               best.drawTicks, best.bareTicks, best.iterations);
    return 0;
}
