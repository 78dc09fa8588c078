/*
 * Finds a value axis by trying larger and larger round steps until the labels fit, and lists the
 * label values from the result.
 */
#include "history/ChartAxis.h"

#include <algorithm>
#include <cmath>

namespace kw {

std::vector<double> ChartAxis::Ticks() const
{
    std::vector<double> ticks;
    // Rounded, since the quotient can land a hair below the whole number and lose the top tick.
    const long long count = std::llround((top - bottom) / step);
    for (long long i = 0; i <= count; ++i)
        ticks.push_back(bottom + double(i) * step);
    return ticks;
}

ChartAxis ChartAxis::Round(double low, double high, int maxTicks, double smallestStep)
{
    if (high < low)
        std::swap(low, high);
    maxTicks = std::max(maxTicks, 2);
    const double span = std::max(high - low, smallestStep);
    // The smallest round step that covers the span in the ticks allowed: 1, 2, 5 × 10^k.
    double magnitude = std::pow(10.0, std::floor(std::log10(span / double(maxTicks - 1))));
    // For 10179 to 10569 and six ticks, steps 10, 20 and 50 need 41, 22 and 10 ticks; 100 gives
    // 10100 to 10600 with six.
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = std::max(factor * magnitude, smallestStep);
            ChartAxis axis{std::floor(low / step) * step, std::ceil(high / step) * step, step};
            // HistoryChart::Paint divides by top minus bottom, so the ends must differ: 500 alone
            // becomes 499 to 501.
            if (axis.top == axis.bottom) {
                axis.bottom -= step;
                axis.top += step;
            }
            if (std::llround((axis.top - axis.bottom) / step) + 1 <= maxTicks)
                return axis;
        }
        magnitude *= 10.0;
    }
}

} // namespace kw
