// The run over time: one sample every few seconds with the sensors and each processor's
// rate. Bounded for long runs: when full, the older half is thinned by averaging
// neighbouring samples, so the start of a long run stays visible at a coarser step.
#pragma once

#include "platform/linux/SensorReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kw {

// The sensors' reading at the end of the span, carried whole (its `ms` counts from the start
// of the test), with what the test adds to it: the span and each processor's rate. A new
// value of the reading is in the sample without being copied over; its row in `SensorField`
// tells the series' merge, the JSON, the journal, the summary and the diagram what to make of it.
struct SensorSample : SensorReading {
    SensorSample() = default;
    explicit SensorSample(SensorReading reading) : SensorReading(std::move(reading)) {}

    std::int64_t spanMs = 0;                 // the time the sample stands for
    std::map<int, double> picturesPerMinute; // only processors that finished a picture in the span

    std::optional<double> Hottest() const;
};

class SensorSeries {
public:
    static constexpr std::size_t DefaultCapacity = 720;

    explicit SensorSeries(std::size_t capacity = DefaultCapacity);

    void Append(SensorSample sample);
    const std::vector<SensorSample>& Samples() const { return samples_; }

    // Two neighbouring samples as one, each field as its row in `SensorField` says.
    static SensorSample Merge(const SensorSample& earlier, const SensorSample& later);

private:
    std::size_t capacity_;
    std::vector<SensorSample> samples_;
};

} // namespace kw
