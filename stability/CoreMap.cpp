/*
 * Times one drawing on each processor of a list in turn and compares the results. Measure gathers
 * the entries through the callbacks in Services, then hands the whole result to Mark, which looks
 * only at exact drawings. DrawWithUnit makes a single drawing on the calling thread and leaves any
 * pinning to its caller.
 */
#include "stability/CoreMap.h"

#include "score/Scoring.h"

#include <algorithm>
#include <sched.h>

namespace kw {

// True for an empty list as well, for instance after an interruption before the first processor.
bool CoreMapResult::AllExact() const
{
    return std::all_of(entries.begin(), entries.end(), [](const CoreMapEntry& e) { return e.drawing.exact; });
}

CoreMapResult CoreMap::Measure(const std::vector<int>& processors, const Services& services)
{
    CoreMapResult result;
    result.unit = services.unit;
    for (const int processor : processors) {
        // Entries measured before the interruption stay in the result and are still marked below.
        if (services.interrupted && services.interrupted()) {
            result.interrupted = true;
            break;
        }
        if (services.measuring)
            services.measuring(processor);
        CoreMapEntry entry;
        entry.where = ProcessorTopology::Read(services.systemRoot, processor);
        entry.drawing = services.time(processor);
        if (result.Scored())
            entry.score = Scoring::Score(entry.drawing.elapsedMs);
        result.entries.push_back(std::move(entry));
    }
    Mark(result);
    return result;
}

CoreMapDrawing CoreMap::DrawWithUnit(ArithmeticUnit unit, const StabilityWorkload& workload, const SampleGrid& grid,
                                     const TimeSource& now)
{
    const int before = ::sched_getcpu();
    const std::int64_t start = now();
    const auto counts = UnitCounts::Compute(unit, grid, workload.limit);
    const std::int64_t end = now();
    const int after = ::sched_getcpu();
    CoreMapDrawing drawing;
    drawing.elapsedMs = end - start;
    // A computation that returns no counts makes the drawing inexact, and nothing is dereferenced.
    drawing.exact = counts && UnitCounts::Fingerprint(*counts) == workload.UnitFingerprint(unit);
    // sched_getcpu returns -1 on failure; then, or when the two readings differ, ranOn stays
    // empty.
    if (after >= 0 && after == before)
        drawing.ranOn = after;
    return drawing;
}

void CoreMap::Mark(CoreMapResult& result)
{
    std::optional<std::int64_t> fastest;
    std::optional<std::int64_t> slowest;
    for (const CoreMapEntry& e : result.entries)
        if (e.drawing.exact) {
            fastest = std::min(fastest.value_or(e.drawing.elapsedMs), e.drawing.elapsedMs);
            slowest = std::max(slowest.value_or(e.drawing.elapsedMs), e.drawing.elapsedMs);
        }
    // Old marks go first, so Mark can run again on the same result. Exact times of 200 and 250 ms
    // give 100 * 50 / 200 = 25 percent.
    result.spreadPercent.reset();
    for (CoreMapEntry& e : result.entries)
        e.fastest = e.slowest = false;
    if (!fastest)
        return;
    // A drawing of 0 ms (a coarse clock) has no share to speak of.
    result.spreadPercent = *fastest > 0 ? 100.0 * double(*slowest - *fastest) / double(*fastest) : 0.0;
    if (*fastest == *slowest)
        return;
    for (CoreMapEntry& e : result.entries)
        if (e.drawing.exact) {
            e.fastest = e.drawing.elapsedMs == *fastest;
            e.slowest = e.drawing.elapsedMs == *slowest;
        }
}

} // namespace kw
