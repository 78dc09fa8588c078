/*
 * Turns milliseconds into points by whole-number division: 10000 ms gives 15000 - 2000 = 13000.
 */
#include "score/Scoring.h"

#include <algorithm>

namespace kw {

std::int32_t Scoring::Score(std::int64_t elapsedMs)
{
    const std::int64_t e = std::max<std::int64_t>(elapsedMs, 1);
    return static_cast<std::int32_t>(ScoreDividend / e - ScoreOffset);
}

} // namespace kw
