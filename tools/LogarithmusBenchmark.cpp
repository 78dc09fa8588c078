// Benchmark program for the renderer. It answers two questions, each side by side in one
// run, and ends with the tables of docs/renderer.md:
//
// 1. How close is the drawing to the floor? Time-stamp ticks per iteration of one full
//    drawing on the main window's surface (the real canvas calls included), next to the
//    fastest of several hand-written loops that do exactly the same work on the same
//    sample walk (tools/FloorLoops.h), and to the plain C++ form of the loop, which the
//    renderer used before.
// 2. Does holding the drawing thread on one processor steady the result? Drawings with
//    and without the CpuAffinity guard, alternating, and the spread of each way.
//
// Ticks count wall time, so a drawing shared with other processes reads slow. Each figure
// therefore comes with the share of its wall time the thread was on a processor, and the
// summary takes the best of all rounds: other load only ever adds ticks.
//
// Usage: kw_bench_logarithmus [--rounds N] [--spread N] [--limit N]
// A developer tool: like the documents it feeds, it speaks English.
// Exit codes: 0 measured; 64 a bad option value; 70 a loop gave other escape counts than
// the renderer, so nothing it measured would compare like with like.
#include "bench/Logarithmus.h"
#include "bench/MandelbrotReference.h"
#include "bench/MandelbrotSamples.h"
#include "score/Scoring.h"
#include "platform/drawing/BitmapSurface.h"
#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"
#include "platform/SystemTime.h"
#include "platform/linux/CpuAffinity.h"
#include "platform/linux/TimeStampCounter.h"
#include "tools/FloorLoops.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// The size of the main window's image control.
constexpr int SurfaceWidth = 212;
constexpr int SurfaceHeight = 193;

std::int64_t ThreadCpuNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// How often the scheduler has moved this thread to another processor so far; -1 when
// the kernel does not tell.
long long ThreadMigrations()
{
    QByteArray sched;
    try {
        sched = kw::ReadRegularFile(QStringLiteral("/proc/thread-self/sched"), 1 << 16).bytes;
    } catch (const kw::EInOutError&) {
        return -1;
    }
    for (const QByteArray& line : sched.split('\n')) {
        if (line.startsWith("se.nr_migrations")) {
            const qsizetype colon = line.indexOf(':');
            bool ok = false;
            const long long migrations = colon < 0 ? 0 : line.mid(colon + 1).trimmed().toLongLong(&ok);
            return ok ? migrations : -1;
        }
    }
    return -1;
}

long ThreadInvoluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

struct Timing {
    std::uint64_t ticks = 0;
    std::int64_t wallNs = 0;
    double cpuShare = 1.0;
    long long migrations = 0;
    long preemptions = 0;
};

// Times fn(); nothing but fn runs between the two readings of the counter. The readings
// of the scheduler's counters lie outside.
template <class Fn>
Timing Time(Fn&& fn)
{
    const long long migrations = ThreadMigrations();
    const long preemptions = ThreadInvoluntarySwitches();
    const std::int64_t startCpu = ThreadCpuNanoseconds();
    const std::int64_t startWall = kw::MonotonicNanoseconds();
    const std::uint64_t startTicks = kw::ReadTimeStampCounter();
    fn();
    const std::uint64_t endTicks = kw::ReadTimeStampCounter();
    const std::int64_t endWall = kw::MonotonicNanoseconds();
    const std::int64_t endCpu = ThreadCpuNanoseconds();
    Timing t;
    t.ticks = endTicks - startTicks;
    t.wallNs = endWall - startWall;
    t.cpuShare = t.wallNs > 0 ? double(endCpu - startCpu) / double(t.wallNs) : 1.0;
    const long long migrationsAfter = ThreadMigrations();
    t.migrations = migrations < 0 || migrationsAfter < 0 ? -1 : migrationsAfter - migrations;
    t.preemptions = ThreadInvoluntarySwitches() - preemptions;
    return t;
}

// What a loop side hands back, so that every side is seen to do the same work: the sum
// of the escape counts and a digest of their sequence (FNV-1a over the counts).
struct WalkResult {
    std::int64_t iterations = 0;
    std::uint64_t digest = 14695981039346656037ull;

    void Add(std::int32_t k)
    {
        iterations += k;
        digest = (digest ^ std::uint32_t(k)) * 1099511628211ull;
    }
    bool operator==(const WalkResult&) const = default;
};

template <class Count>
WalkResult Walk(std::int32_t limit, Count count)
{
    WalkResult r;
    kw::ForEachMandelbrotSample(
        SurfaceWidth, SurfaceHeight, limit, [&r](std::int32_t, std::int32_t, std::int32_t k) { r.Add(k); }, count);
    return r;
}

enum class Kind { Drawing, Floor, Compiled };

struct Side {
    Kind kind;
    const char* name;
    std::function<WalkResult(std::int32_t)> run; // empty for the drawing
};

std::vector<Side> Sides()
{
    return {
        {Kind::Drawing, "drawing (Logarithmus, canvas)", {}},
        {Kind::Floor, kw::floorloops::InOrder::Name,
         [](std::int32_t limit) { return Walk(limit, kw::floorloops::InOrder{}); }},
        {Kind::Floor, kw::floorloops::Interleaved::Name,
         [](std::int32_t limit) { return Walk(limit, kw::floorloops::Interleaved{}); }},
        {Kind::Floor, kw::floorloops::RegisterCopies::Name,
         [](std::int32_t limit) { return Walk(limit, kw::floorloops::RegisterCopies{}); }},
        {Kind::Compiled, "compiled C++ loop (before)",
         [](std::int32_t limit) { return Walk(limit, &kw::ReferenceEscapeCount); }},
    };
}

// Every loop must give the renderer's escape counts before any of them is timed.
bool LoopsAgree(const std::vector<Side>& sides)
{
    const std::int32_t limit = 3000;
    const std::vector<std::int32_t> counts = kw::MandelbrotEscapeCounts(SurfaceWidth, SurfaceHeight, limit);
    WalkResult expected;
    for (std::int32_t k : counts)
        expected.Add(k);
    bool agree = true;
    for (const Side& side : sides) {
        if (!side.run)
            continue;
        const WalkResult r = side.run(limit);
        if (!(r == expected)) {
            std::fprintf(stderr, "Loop \"%s\" differs from the renderer (limit %d).\n", side.name, limit);
            agree = false;
        }
    }
    return agree;
}

Timing Draw(std::int32_t limit, bool pinned)
{
    kw::BitmapSurface surface(SurfaceWidth, SurfaceHeight);
    if (!pinned)
        return Time([&] { kw::Logarithmus(surface, limit); });
    // Pinned before the timed span, released after it.
    const kw::CpuAffinity pin;
    return Time([&] { kw::Logarithmus(surface, limit); });
}

double PerIteration(std::uint64_t ticks, std::int64_t iterations)
{
    return double(ticks) / double(iterations);
}

// Ticks the thread spent on a processor: the wall ticks times its share.
double OnProcessor(const Timing& t, std::int64_t iterations)
{
    return PerIteration(t.ticks, iterations) * std::min(1.0, t.cpuShare);
}

double Percent(double value, double reference)
{
    return 100.0 * (value - reference) / reference;
}

struct RoundRow {
    double drawing = 0, floor = 0, compiled = 0;
    double drawingShare = 0, floorShare = 0;
    double drawingOn = 0, floorOn = 0;
    const char* floorName = "";
};

void PrintSpreadLine(const char* name, const std::vector<Timing>& drawings, std::int64_t iterations)
{
    double lo = 1e300, hi = 0, loOn = 1e300, hiOn = 0;
    std::int64_t loMs = INT64_MAX, hiMs = 0;
    long long migrations = 0;
    long preemptions = 0;
    for (const Timing& t : drawings) {
        lo = std::min(lo, PerIteration(t.ticks, iterations));
        hi = std::max(hi, PerIteration(t.ticks, iterations));
        loOn = std::min(loOn, OnProcessor(t, iterations));
        hiOn = std::max(hiOn, OnProcessor(t, iterations));
        loMs = std::min(loMs, t.wallNs / 1'000'000);
        hiMs = std::max(hiMs, t.wallNs / 1'000'000);
        migrations = migrations < 0 || t.migrations < 0 ? -1 : migrations + t.migrations;
        preemptions += t.preemptions;
    }
    std::printf("| %s | %zu | %.2f to %.2f | %.1f %% | %.2f to %.2f | %.1f %% | %d to %d | %lld | %ld |\n", name,
                drawings.size(), lo, hi, Percent(hi, lo), loOn, hiOn, Percent(hiOn, loOn), kw::Scoring::Score(hiMs),
                kw::Scoring::Score(loMs), migrations, preemptions);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // progress shows when piped into a file
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures the drawing against the fastest exact loop, and the spread with and "
                       "without pinning to one processor; ends with the tables of docs/renderer.md."));
    parser.addHelpOption();
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Rounds, each with every side (default 5, 0 = spread only)."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption spreadOption(QStringLiteral("spread"),
                                          QStringLiteral("Drawings of each kind for the spread (default 5, 0 = none)."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption limitOption(QStringLiteral("limit"), QStringLiteral("Iteration limit (default 100000)."),
                                         QStringLiteral("n"), QString::number(kw::Scoring::IterationLimit));
    parser.addOptions({roundsOption, spreadOption, limitOption});
    parser.process(app);

    auto number = [&parser](const QCommandLineOption& option, int lowest, int& value) {
        bool ok = false;
        value = parser.value(option).toInt(&ok);
        if (!ok || value < lowest) {
            std::fprintf(stderr, "Bad value for --%s: \"%s\" (a whole number from %d expected).\n",
                         qPrintable(option.names().constFirst()), qPrintable(parser.value(option)), lowest);
            return false;
        }
        return true;
    };
    int rounds = 0, spread = 0, limitValue = 0;
    if (!number(roundsOption, 0, rounds) || !number(spreadOption, 0, spread) || !number(limitOption, 1, limitValue))
        return 64; // EX_USAGE
    const std::int32_t limit = limitValue;

    const std::vector<Side> sides = Sides();
    if (!LoopsAgree(sides))
        return 70; // EX_SOFTWARE

    std::printf("surface %d x %d, limit %d, %d samples per drawing\n", SurfaceWidth, SurfaceHeight, limit,
                (SurfaceWidth + 1) * (SurfaceHeight + 1));
    std::printf("figures: ticks per iteration (wall), share of the wall time on a processor,\n"
                "ticks per iteration on a processor (wall ticks times that share)\n\n");

    const std::size_t n = sides.size();
    std::vector<double> best(n, 1e300), bestOn(n, 1e300);
    std::vector<RoundRow> rows;
    WalkResult work;
    double tscMHz = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another side and runs them forwards or backwards, so
        // that no side always follows the same one or meets a drift of the clock first.
        std::vector<std::size_t> order;
        for (std::size_t s = 0; s < n; ++s)
            order.push_back((std::size_t(round) + s) % n);
        if (round % 2 == 1)
            std::reverse(order.begin(), order.end());

        std::vector<Timing> timing(n);
        std::printf("round %d of %d\n", round + 1, rounds);
        for (std::size_t s : order) {
            WalkResult r;
            if (sides[s].kind == Kind::Drawing) {
                timing[s] = Draw(limit, false);
                tscMHz = 1000.0 * double(timing[s].ticks) / double(timing[s].wallNs);
            } else {
                timing[s] = Time([&] { r = sides[s].run(limit); });
                if (work.iterations == 0)
                    work = r;
                if (!(r == work)) {
                    std::fprintf(stderr, "Loop \"%s\" counts differently from the others.\n", sides[s].name);
                    return 70;
                }
            }
        }
        // The drawing's own count is pinned by the tests; the loops' agreed total stands for it.
        RoundRow row;
        double floorBest = 1e300;
        for (std::size_t s = 0; s < n; ++s) {
            const double per = PerIteration(timing[s].ticks, work.iterations);
            const double on = OnProcessor(timing[s], work.iterations);
            std::printf("  %-32s %8.3f  %5.1f %%  %8.3f\n", sides[s].name, per, 100.0 * timing[s].cpuShare, on);
            best[s] = std::min(best[s], per);
            bestOn[s] = std::min(bestOn[s], on);
            switch (sides[s].kind) {
            case Kind::Drawing:
                row.drawing = per, row.drawingShare = timing[s].cpuShare, row.drawingOn = on;
                break;
            case Kind::Floor:
                if (per < floorBest) {
                    floorBest = per;
                    row.floor = per, row.floorShare = timing[s].cpuShare, row.floorOn = on;
                    row.floorName = sides[s].name;
                }
                break;
            case Kind::Compiled:
                row.compiled = per;
                break;
            }
        }
        std::printf("  drawing against the floor: %+.2f %% (on a processor %+.2f %%)\n",
                    Percent(row.drawing, row.floor), Percent(row.drawingOn, row.floorOn));
        rows.push_back(row);
    }

    if (work.iterations == 0) // no rounds: the iterations of a drawing, untimed
        work = Walk(limit, kw::floorloops::InOrder{});
    std::vector<Timing> freeRuns, pinnedRuns;
    for (int d = 0; d < 2 * spread; ++d) {
        // Alternating, and the pair's order swapped every pair: pinned, free, free, pinned, ...
        const bool pin = (d % 2 == 0) == (d / 2 % 2 == 0);
        (pin ? pinnedRuns : freeRuns).push_back(Draw(limit, pin));
        const Timing& t = (pin ? pinnedRuns : freeRuns).back();
        tscMHz = 1000.0 * double(t.ticks) / double(t.wallNs);
        std::printf("spread drawing %d of %d (%s)\n", d + 1, 2 * spread, pin ? "pinned" : "free");
    }

    // The tables of docs/renderer.md.
    std::printf("\nIterations per drawing: %lld; time-stamp counter %.0f MHz\n\n",
                static_cast<long long>(work.iterations), tscMHz);
    if (rounds > 0) {
        std::printf("| round | drawing | floor | difference | share on a processor (drawing / floor) | "
                    "compiled C++ loop |\n|---|---|---|---|---|---|\n");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const RoundRow& row = rows[r];
            std::printf("| %zu | %.2f | %.2f (%s) | %+.2f %% | %.0f %% / %.0f %% | %.2f |\n", r + 1, row.drawing,
                        row.floor, row.floorName, Percent(row.drawing, row.floor), 100.0 * row.drawingShare,
                        100.0 * row.floorShare, row.compiled);
        }
        double floorBest = 1e300, floorBestOn = 1e300, drawingBest = 0, drawingBestOn = 0, compiledBest = 0,
               compiledBestOn = 0;
        const char* floorName = "";
        for (std::size_t s = 0; s < n; ++s) {
            if (sides[s].kind == Kind::Floor) {
                if (best[s] < floorBest)
                    floorBest = best[s], floorName = sides[s].name;
                floorBestOn = std::min(floorBestOn, bestOn[s]);
            } else if (sides[s].kind == Kind::Drawing) {
                drawingBest = best[s], drawingBestOn = bestOn[s];
            } else {
                compiledBest = best[s], compiledBestOn = bestOn[s];
            }
        }
        std::printf("| best of all | %.2f | %.2f (%s) | %+.2f %% | | %.2f |\n", drawingBest, floorBest, floorName,
                    Percent(drawingBest, floorBest), compiledBest);
        std::printf("| best on a processor | %.2f | %.2f | %+.2f %% | | %.2f |\n", drawingBestOn, floorBestOn,
                    Percent(drawingBestOn, floorBestOn), compiledBestOn);
        std::printf("\nfloor loops, best of all rounds:");
        for (std::size_t s = 0; s < n; ++s)
            if (sides[s].kind == Kind::Floor)
                std::printf(" %s %.2f;", sides[s].name, best[s]);
        std::printf("\n");
    }

    if (spread > 0) {
        std::printf("\n| drawings | count | ticks/iteration | spread | on a processor | spread | "
                    "score | migrations | preemptions |\n|---|---|---|---|---|---|---|---|---|\n");
        PrintSpreadLine("free", freeRuns, work.iterations);
        PrintSpreadLine("pinned", pinnedRuns, work.iterations);
    }
    return 0;
}
