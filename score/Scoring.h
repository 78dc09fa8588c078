// Turning the time of one drawing into points.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace kw {

struct Scoring {
    static constexpr std::int32_t IterationLimit = 100000;
    static constexpr std::int64_t ScoreDividend = 150000000;
    static constexpr std::int32_t ScoreOffset = 2000;
    static constexpr std::int32_t GaugeDivisor = 95;
    // The fingerprint (bench/PictureFingerprint) of the picture every valid run draws:
    // 212 × 193 at IterationLimit, by a correct build (x87 extended arithmetic, every
    // assignment rounded to double). Here, so that a reader of results needs no renderer.
    static constexpr const char* BenchmarkFingerprint =
        "9770aa9a3e86ae6796cc5798b483061639291d2a7bace1ca7c4eb705202e0b8f";

    // Points for a drawing that took the given milliseconds. A drawing that measured
    // 0 ms counts as 1 ms; a longer one than 75 s scores below zero.
    static std::int32_t Score(std::int64_t elapsedMs);
    // The gauge value for a score of 0 or more (the gauge itself clamps at 100).
    static std::int32_t GaugeValue(std::int32_t score) { return score / GaugeDivisor; }
    // Points per GHz of clock rate, so that machines of different clock rates compare by
    // their work per cycle; nothing for a clock rate that is not positive.
    static std::optional<double> PerGHz(double score, double clockMHz)
    {
        if (clockMHz <= 0)
            return std::nullopt;
        return score * 1000.0 / clockMHz;
    }
};

// Whole milliseconds of a monotonic clock; the run's time source.
using TimeSource = std::function<std::int64_t()>;

} // namespace kw
