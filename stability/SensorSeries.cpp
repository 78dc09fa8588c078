/*
 * Keeps a bounded list of samples by coarsening its older half whenever it is full. `Append` thins
 * through `Merge`, which joins the maps key by key through `Weighted`. Samples must be appended
 * oldest first, since `Merge` takes the end time and the counters from its second argument.
 */
#include "stability/SensorSeries.h"

#include <algorithm>

namespace kw {
namespace {

template <class Key>
std::map<Key, double> Weighted(const std::map<Key, double>& a, double wa, const std::map<Key, double>& b, double wb)
{
    std::map<Key, double> result = a;
    for (const auto& [key, value] : b) {
        const auto it = result.find(key);
        // A key found in only one map keeps its value unweighted. 60 over 5 s and 66 over 10 s
        // give (60 * 5 + 66 * 10) / 15 = 64.
        result[key] = it == result.end() ? value : (it->second * wa + value * wb) / (wa + wb);
    }
    return result;
}

} // namespace

std::optional<double> SensorSample::Hottest() const
{
    std::optional<double> hottest;
    for (const auto& [chip, celsius] : temperatures)
        if (!hottest || celsius > *hottest)
            hottest = celsius;
    return hottest;
}

// Below 4 the older half would hold fewer than two samples, nothing could be merged and the list
// would outgrow its capacity.
SensorSeries::SensorSeries(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 4)) {}

SensorSample SensorSeries::Merge(const SensorSample& earlier, const SensorSample& later)
{
    // A span of zero weighs as 1 ms, so the weights never add up to zero.
    const double wa = double(std::max<std::int64_t>(earlier.spanMs, 1));
    const double wb = double(std::max<std::int64_t>(later.spanMs, 1));
    SensorSample merged;
    merged.ms = later.ms;
    merged.spanMs = earlier.spanMs + later.spanMs;
    merged.temperatures = Weighted(earlier.temperatures, wa, later.temperatures, wb);
    merged.clockMHz = Weighted(earlier.clockMHz, wa, later.clockMHz, wb);
    merged.picturesPerMinute = Weighted(earlier.picturesPerMinute, wa, later.picturesPerMinute, wb);
    merged.throttleCount = earlier.throttleCount;
    for (const auto& [p, count] : later.throttleCount)
        merged.throttleCount[p] = count;
    if (earlier.packageWatts && later.packageWatts)
        merged.packageWatts = (*earlier.packageWatts * wa + *later.packageWatts * wb) / (wa + wb);
    else
        merged.packageWatts = later.packageWatts ? later.packageWatts : earlier.packageWatts;
    return merged;
}

void SensorSeries::Append(SensorSample sample)
{
    if (samples_.size() >= capacity_) {
        // Of 720 samples the older 360 become 180 and the newer 360 move over unchanged, which
        // leaves 540 before the new one. In an odd older half the last sample has no partner and
        // moves over as it is.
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
