// The stability test's units measured: each kernel's steps per second on the benchmark
// picture against its floor (tools/UnitFloorLoops.h), on one processor; and every unit's
// pictures per minute, one processor after the other and all of them at once.
//
//   build/tools/kw_bench_units [--processors 3,4,5,6] [--seconds 20] [--limit 100000]
//
// The first listed processor takes the kernel and floor figures. Every picture is checked
// against its unit's fingerprint (exit 70 when one is wrong). English, like the docs.
#include "UnitFloorLoops.h"

#include "bench/MandelbrotSamples.h"
#include "platform/linux/CpuAffinity.h"
#include "stability/StabilityWorkload.h"
#include "stability/UnitCounts.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <time.h>
#include <vector>

using namespace kw;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// This thread's processor time: what it computed, whatever else the machine ran.
double ThreadSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The command line's values. The processor list starts empty, so main can tell an omitted option
// from a given one.
struct Setup {
    std::vector<int> processors;
    // Spent as processor time in the kernel table and as wall-clock time in the second one, where
    // the one-by-one pass divides it among the processors.
    double seconds = 20;
    std::int32_t limit = 100000;
};

// One picture of the unit; false when it is not the exact one.
bool Picture(ArithmeticUnit unit, const StabilityWorkload& workload, const SampleGrid& grid,
             const std::vector<std::int32_t>& exact)
{
    // The x87 has no kernel in UnitCounts here; it is measured with the renderer's own loop, which
    // takes the picture's size instead of the grid.
    if (unit == ArithmeticUnit::X87)
        return MandelbrotEscapeCounts(workload.width, workload.height, workload.limit) == exact;
    // A unit that yields no counts at all is treated like one with wrong counts.
    const auto counts = UnitCounts::Compute(unit, grid, workload.limit);
    return counts && *counts == exact;
}

// Samples one vector step advances: eight or four for the wide units, and one for SSE2 and x87.
int Lanes(ArithmeticUnit unit)
{
    return unit == ArithmeticUnit::Avx512 ? 8 : unit == ArithmeticUnit::Avx2 ? 4 : 1;
}

// Vector steps per second of the floor over about `seconds`.
double FloorRate(ArithmeticUnit unit, double seconds)
{
    // Whatever is neither SSE2 nor AVX2 ends up with the AVX-512 loop, here and in the switch
    // below, so x87 must not be passed in; main skips it before this call.
    const int steps = unit == ArithmeticUnit::Sse2 ? unitfloors::Sse2Steps
        : unit == ArithmeticUnit::Avx2             ? unitfloors::Avx2Steps
                                                   : unitfloors::Avx512Steps;
    const auto run = [unit](std::int64_t n) {
        switch (unit) {
        case ArithmeticUnit::Sse2:
            unitfloors::Sse2(n);
            break;
        case ArithmeticUnit::Avx2:
            unitfloors::Avx2(n);
            break;
        default:
            unitfloors::Avx512(n);
            break;
        }
    };
    // A first guess at the length; the loop below grows it until a single run lasts long enough,
    // and only that last run gives the rate.
    std::int64_t n = 1 << 20;
    for (;;) {
        const double t0 = ThreadSeconds();
        run(n);
        const double s = ThreadSeconds() - t0;
        if (s >= seconds)
            return double(steps) * double(n) / s;
        // Aims 10 % past the target, within bounds. For 5 s, a first run of 0.01 s asks for 550
        // times as many and gets 64; the next takes about 0.64 s, grows 8.6 times and ends at
        // about 5.5 s. The lower bound of 1.5 keeps near misses from creeping up, and the 1e-6
        // prevents a division by zero.
        n = std::int64_t(double(n) * std::clamp(seconds / std::max(s, 1e-6) * 1.1, 1.5, 64.0));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Setup setup;
    const QStringList args = app.arguments();
    // Options are read in pairs of name and value. An unknown name is skipped together with its
    // value, and a last name without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--processors")
            for (const QString& p : args[i + 1].split(','))
                setup.processors.push_back(p.toInt());
        else if (args[i] == "--seconds")
            setup.seconds = args[i + 1].toDouble();
        else if (args[i] == "--limit")
            setup.limit = args[i + 1].toInt();
    }
    if (setup.processors.empty())
        setup.processors = {0};

    StabilityWorkload workload = StabilityWorkload::Benchmark();
    // Must equal the limit the exact answers are computed with below, or correct pictures would be
    // reported as wrong.
    workload.limit = setup.limit;
    const SampleGrid grid = SampleGrid::Of(workload.width, workload.height);
    const std::vector<ArithmeticUnit> units = ArithmeticUnits::OfThisMachine(QStringLiteral("/"));
    std::printf("units on this processor: %s\n", qPrintable(ArithmeticUnits::Keys(units)));

    // The exact answers: the renderer's loop for the x87, the scalar references for the rest.
    std::vector<std::vector<std::int32_t>> exact;
    // Filled in the order of units, so both tables can use one index for a unit and its answer.
    for (const ArithmeticUnit unit : units)
        exact.push_back(unit == ArithmeticUnit::X87
                            ? MandelbrotEscapeCounts(workload.width, workload.height, setup.limit)
                            : UnitCounts::Reference(unit, grid, setup.limit));

    std::printf("\nOn CPU %d, %.0f s of this thread's processor time each:\n\n", setup.processors.front(),
                setup.seconds);
    std::printf("| unit | lanes | picture (s of CPU) | kernel steps/s | floor steps/s | kernel / floor |\n");
    std::printf("|---|---|---|---|---|---|\n");
    {
        // Held for the whole table, so that a kernel and its floor run on the same processor.
        const CpuAffinity pin(setup.processors.front());
        for (std::size_t u = 0; u < units.size(); ++u) {
            const ArithmeticUnit unit = units[u];
            std::int64_t pictures = 0;
            const double t0 = ThreadSeconds();
            // At least one picture is made, however short the time, and one under way at the
            // deadline is finished and counted.
            do {
                if (!Picture(unit, workload, grid, exact[u])) {
                    std::fprintf(stderr, "%s: a wrong picture\n", qPrintable(ArithmeticUnits::Key(unit)));
                    return 70;
                }
                ++pictures;
            } while (ThreadSeconds() - t0 < setup.seconds);
            const double perPicture = (ThreadSeconds() - t0) / double(pictures);
            if (unit == ArithmeticUnit::X87) {
                std::printf("| x87 | 1 | %.3f | – | – | – |\n", perPicture);
                continue;
            }
            // Every sample takes its count of steps and one more, the test it fails; one
            // that reaches the limit stops there, with no further test.
            double steps = 0;
            // With a limit of 100000, a sample with count 5 adds 6 steps and one with count 100000
            // adds exactly 100000.
            for (const std::int32_t k : exact[u])
                steps += double(k) + (k < setup.limit ? 1.0 : 0.0);
            // Converts sample steps to vector steps as if every lane were always busy: 8e9 steps
            // in 4 lanes at 2 s per picture give 1e9 per second. Idle lanes therefore lower the
            // share of the floor.
            const double kernel = steps / double(Lanes(unit)) / perPicture;
            const double floor = FloorRate(unit, std::min(setup.seconds, 5.0));
            std::printf("| %s | %d | %.3f | %.3g | %.3g | %.1f %% |\n", qPrintable(ArithmeticUnits::Key(unit)),
                        Lanes(unit), perPicture, kernel, floor, 100.0 * kernel / floor);
        }
    }

    std::printf("\nPictures per minute (wall clock), %zu processors, %.0f s each:\n\n", setup.processors.size(),
                setup.seconds);
    std::printf("| unit | one by one (sum over processors) | all at once | all at once / one by one |\n");
    std::printf("|---|---|---|---|\n");
    for (std::size_t u = 0; u < units.size(); ++u) {
        const ArithmeticUnit unit = units[u];
        double oneByOne = 0;
        // The processors share the time: 20 s over four of them is 5 s each.
        for (const int p : setup.processors) {
            const CpuAffinity pin(p);
            std::int64_t pictures = 0;
            const auto t0 = Clock::now();
            do {
                if (!Picture(unit, workload, grid, exact[u]))
                    return 70;
                ++pictures;
            } while (Seconds(t0, Clock::now()) < setup.seconds / double(setup.processors.size()));
            oneByOne += 60.0 * double(pictures) / Seconds(t0, Clock::now());
        }
        std::atomic<std::int64_t> pictures{0};
        std::atomic<bool> wrong{false};
        // Sized before the threads start; each writes only its own element, so no lock is needed.
        std::vector<double> rates(setup.processors.size());
        {
            // The jthreads join when this block ends, so the flag and the rates are complete when
            // read after it.
            std::vector<std::jthread> threads;
            // The index is copied because the loop goes on changing it; the rest is taken by
            // reference and outlives the threads.
            for (std::size_t i = 0; i < setup.processors.size(); ++i)
                threads.emplace_back([&, i] {
                    const CpuAffinity pin(setup.processors[i]);
                    std::int64_t mine = 0;
                    // Started after pinning, so the thread's start-up does not lower its rate.
                    const auto t0 = Clock::now();
                    do {
                        if (!Picture(unit, workload, grid, exact[u]))
                            wrong = true;
                        ++mine;
                    } while (Seconds(t0, Clock::now()) < setup.seconds);
                    rates[i] = 60.0 * double(mine) / Seconds(t0, Clock::now());
                    pictures += mine;
                });
        }
        if (wrong)
            return 70;
        double atOnce = 0;
        for (const double r : rates)
            atOnce += r;
        // Four processors at 30 pictures alone make 120; if they reach 90 together, the last
        // column shows 0.750.
        std::printf("| %s | %.2f | %.2f | %.3f |\n", qPrintable(ArithmeticUnits::Key(unit)), oneByOne, atOnce,
                    atOnce / oneByOne);
    }
    return 0;
}
