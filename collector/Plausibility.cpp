/*
 * Runs the score formula backwards to the longest drawing time it allows, and holds the ticks that
 * time gives against the least possible.
 */
#include "collector/Plausibility.h"

#include "score/Scoring.h"

#include <limits>

namespace kw {

double Plausibility::TicksPerIteration(std::int32_t score, std::int32_t clockMHz)
{
    // Score = floor(dividend / ms) - offset, so ms <= dividend / (score + offset).
    const double points = double(score) + Scoring::ScoreOffset;
    if (points <= 0)
        return std::numeric_limits<double>::infinity();
    const double maxMs = double(Scoring::ScoreDividend) / points;
    // MHz times 1000 is ticks per millisecond: score 3000 at 1000 MHz allows 30000 ms, about 48
    // ticks per iteration.
    return double(clockMHz) * 1000.0 * maxMs / double(IterationsPerDrawing);
}

bool Plausibility::Plausible(std::int32_t score, std::int32_t clockMHz)
{
    return PlausibleOnThreads(score, clockMHz, 1);
}

bool Plausibility::PlausibleOnThreads(std::int32_t score, std::int32_t clockMHz, std::int32_t threads)
{
    return clockMHz > 0 && threads > 0 && TicksPerIteration(score, clockMHz) * threads >= MinTicksPerIteration;
}

} // namespace kw
