/*
 * Derives the figures of a session from its runs and clock readings, computing them anew on each
 * call. Wrong runs are left out of the medians, yet a single one makes AllPicturesExact false.
 */
#include "report/SessionResult.h"

#include "score/Scoring.h"

#include <algorithm>

namespace kw {

std::optional<RunStatistics> SessionResult::Statistics() const
{
    std::vector<std::int32_t> scores;
    for (const RunRecord& run : runs)
        if (run.valid)
            scores.push_back(run.score);
    return RunStatistics::Of(std::move(scores));
}

std::optional<double> SessionResult::ScorePerGHz() const
{
    const auto stats = Statistics();
    if (!stats)
        return std::nullopt;
    return Scoring::PerGHz(stats->median, (double(clockBeforeMHz) + double(clockAfterMHz)) / 2.0);
}

std::optional<double> SessionResult::PicturesPerSecondRatio() const
{
    // Guards the division below and leaves out an all-core result with wrong pictures.
    if (!allCore || !allCore->Valid() || allCore->wallMs <= 0 || allCore->threads <= 0)
        return std::nullopt;
    std::vector<std::int64_t> times;
    for (const RunRecord& run : runs)
        if (run.valid)
            times.push_back(run.elapsedMs);
    if (times.empty())
        return std::nullopt;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    const double median =
        times.size() % 2 ? double(times[middle]) : (double(times[middle - 1]) + double(times[middle])) / 2.0;
    // A median of 3000 ms with 8 threads done in 6000 ms gives 3000 * 8 / 6000 = 4.
    return median * double(allCore->threads) / double(allCore->wallMs);
}

// True for a session without runs, so callers must check for a valid run themselves.
bool SessionResult::AllPicturesExact() const
{
    for (const RunRecord& run : runs)
        if (!run.valid)
            return false;
    return !allCore || allCore->Valid();
}

} // namespace kw
