// The value axis of a chart: round steps (1, 2 or 5 times a power of ten) from a round value
// at or below the lowest point to one at or above the highest, so that a reader takes the
// labels in at a glance ("10 000, 10 500, 11 000" rather than "10 569, 10 179").
#pragma once

#include <vector>

namespace kw {

struct ChartAxis {
    double bottom = 0;
    double top = 1;
    double step = 1;
    // From bottom to top, every step.
    std::vector<double> Ticks() const;

    // An axis over [low, high] with at most `maxTicks` labels (at least two) and steps of at
    // least `smallestStep`: the scores are whole numbers, so no label has a fraction. A single
    // value gets a step either side.
    static ChartAxis Round(double low, double high, int maxTicks = 6, double smallestStep = 1);
};

} // namespace kw
