// Median, extremes and spread of the scores of repeated runs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

struct RunStatistics {
    int count = 0;
    double median = 0; // of an even count, the mean of the middle two
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    // Coefficient of variation in percent: the sample standard deviation over the
    // mean. Unknown for fewer than two runs or a mean of 0.
    std::optional<double> spreadPercent;

    // Nothing for no scores.
    static std::optional<RunStatistics> Of(std::vector<std::int32_t> scores);
};

} // namespace kw
