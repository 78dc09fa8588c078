// The run over time: one sample every few seconds with the sensors and each processor's
// rate. Bounded for long runs: when full, the older half is thinned by averaging
// neighbouring samples, so the start of a long run stays visible at a coarser step.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kw {

struct SensorSample {
    std::int64_t ms = 0;     // since the start of the test, at the end of the span
    std::int64_t spanMs = 0; // the time the sample stands for
    std::map<QString, double> temperatures;
    std::map<int, double> clockMHz;
    std::map<int, double> picturesPerMinute; // only processors that finished a picture in the span
    std::map<int, std::int64_t> throttleCount;
    std::optional<double> packageWatts;

    std::optional<double> Hottest() const;
};

class SensorSeries {
public:
    static constexpr std::size_t DefaultCapacity = 720;

    explicit SensorSeries(std::size_t capacity = DefaultCapacity);

    void Append(SensorSample sample);
    const std::vector<SensorSample>& Samples() const { return samples_; }

    // Two neighbouring samples as one: values averaged by span, counters from the later.
    static SensorSample Merge(const SensorSample& earlier, const SensorSample& later);

private:
    std::size_t capacity_;
    std::vector<SensorSample> samples_;
};

} // namespace kw
