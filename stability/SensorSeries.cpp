/*
 * Bounds a run's samples by letting Append replace the older half with pairs joined through Merge
 * before it adds the new one, which itself goes in unaveraged.
 */
#include "stability/SensorSeries.h"

#include "stability/SensorField.h"

#include <algorithm>

namespace kw {
std::optional<double> SensorSample::Hottest() const
{
    std::optional<double> hottest;
    for (const auto& [chip, celsius] : temperatures)
        if (!hottest || celsius > *hottest)
            hottest = celsius;
    return hottest;
}

SensorSeries::SensorSeries(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 4)) {}

SensorSample SensorSeries::Merge(const SensorSample& earlier, const SensorSample& later)
{
    // The weights are at least 1, so two samples of span 0 still weigh equally; the merged span is
    // the true sum.
    const double wa = double(std::max<std::int64_t>(earlier.spanMs, 1));
    const double wb = double(std::max<std::int64_t>(later.spanMs, 1));
    SensorSample merged;
    merged.ms = later.ms;
    merged.spanMs = earlier.spanMs + later.spanMs;
    for (const SensorField& field : SensorField::All())
        field.Merge(merged, earlier, wa, later, wb);
    return merged;
}

void SensorSeries::Append(SensorSample sample)
{
    if (samples_.size() >= capacity_) {
        // At 720 samples, 360 are older: they become 180 and the total 540; an odd one out stays
        // as it is.
        const std::size_t older = samples_.size() / 2;
        std::vector<SensorSample> thinned;
        thinned.reserve(capacity_);
        std::size_t i = 0;
        for (; i + 1 < older; i += 2)
            thinned.push_back(Merge(samples_[i], samples_[i + 1]));
        for (; i < samples_.size(); ++i)
            thinned.push_back(std::move(samples_[i]));
        samples_ = std::move(thinned);
    }
    samples_.push_back(std::move(sample));
}

} // namespace kw
