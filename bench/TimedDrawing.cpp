/*
 * Times drawings between two clock readings, either one on the calling thread or one per surface
 * on parallel threads. The parallel form waits until its threads have started, reads the clock,
 * releases them through a second latch and joins them before the closing reading.
 */
#include "bench/TimedDrawing.h"

#include "bench/Logarithmus.h"

#include <exception>
#include <latch>
#include <sched.h>
#include <thread>
#include <vector>

namespace kw {

TimedSpan TimeDrawing(RenderSurface& surface, const TimeSource& now)
{
    TimedSpan span;
    const int before = ::sched_getcpu();
    span.start = now();
    Logarithmus(surface, Scoring::IterationLimit);
    span.end = now();
    // sched_getcpu returns -1 on failure, so two equal failures must not count as a processor.
    if (const int after = ::sched_getcpu(); after >= 0 && after == before)
        span.processor = after;
    return span;
}

TimedSpan TimeDrawingsAtOnce(std::span<RenderSurface* const> surfaces, const TimeSource& now)
{
    const std::ptrdiff_t count = std::ssize(surfaces);
    std::latch ready(count);
    std::latch go(1);
    std::vector<std::exception_ptr> errors(surfaces.size());
    std::vector<std::jthread> threads;
    threads.reserve(surfaces.size());
    try {
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            threads.emplace_back([&, i] {
                ready.count_down();
                go.wait();
                try {
                    Logarithmus(*surfaces[i], Scoring::IterationLimit);
                } catch (...) {
                    // Each thread writes only its own slot, so no lock is needed; the joins come
                    // before the slots are read.
                    errors[i] = std::current_exception();
                }
            });
        }
    } catch (...) {
        // No thread for every picture: let the ones that wait draw and end.
        go.count_down();
        throw;
    }

    ready.wait();
    TimedSpan span;
    span.start = now();
    go.count_down();
    for (std::jthread& thread : threads)
        thread.join();
    span.end = now();

    // Of several errors, the first in surface order is rethrown.
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
    return span;
}

} // namespace kw
