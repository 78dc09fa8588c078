/*
 * Sorts its own copy of the scores to read extremes and median by position, then derives the
 * spread from the mean.
 */
#include "report/RunStatistics.h"

#include <algorithm>
#include <cmath>

namespace kw {

std::optional<RunStatistics> RunStatistics::Of(std::vector<std::int32_t> scores)
{
    if (scores.empty())
        return std::nullopt;
    std::sort(scores.begin(), scores.end());
    RunStatistics s;
    const std::size_t n = scores.size();
    s.count = int(n);
    s.minimum = scores.front();
    s.maximum = scores.back();
    // Both middle values become double before the addition, which could overflow 32 bits.
    s.median = n % 2 == 1 ? double(scores[n / 2]) : (double(scores[n / 2 - 1]) + double(scores[n / 2])) / 2.0;

    double mean = 0;
    for (std::int32_t score : scores)
        mean += score;
    mean /= double(n);
    if (n >= 2 && mean != 0) {
        double squares = 0;
        for (std::int32_t score : scores)
            squares += (score - mean) * (score - mean);
        // Scores 90 and 110 have mean 100 and squares 200, giving about 14.1 percent.
        s.spreadPercent = std::sqrt(squares / double(n - 1)) / std::abs(mean) * 100.0;
    }
    return s;
}

} // namespace kw
