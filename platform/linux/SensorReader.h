// The machine's sensors during the stability test, read below a root folder ("/" for
// this machine, a fixture tree in tests): the hottest temperature of each hwmon chip
// that belongs to the processor, the current clock of each processor (cpufreq), the
// thermal throttle counters (Intel), the package power from the powercap energy
// counters (RAPL, on current kernels readable by root only) and the packages' long-term
// power limit from the same zones. Whatever is missing or unreadable is left out, which
// reads as unknown.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kw {

struct SensorReading {
    std::int64_t ms = 0;                       // of the time source
    std::map<QString, double> temperatures;    // hottest °C per chip ("k10temp", "coretemp", …)
    std::map<int, double> clockMHz;            // per processor
    std::map<int, std::int64_t> throttleCount; // core and package events per processor
    std::optional<double> packageWatts;        // all packages together, from the second reading on
    std::optional<double> packageLimitWatts;   // the long-term power limit (PL1) of all packages together
};

class SensorReader {
public:
    SensorReader(QString root, std::vector<int> processors);

    // One reading at `ms`; the power is the energy used since the previous reading.
    SensorReading Read(std::int64_t ms);

    // The hwmon chips that measure the processor.
    static bool IsProcessorChip(const QString& name);

private:
    struct EnergyCounter {
        std::int64_t microjoules = 0;
        std::int64_t range = 0; // the counter's largest value, after which it wraps to 0; 0: unknown
    };

    void ReadTemperatures(SensorReading& reading) const;
    void ReadProcessors(SensorReading& reading) const;
    void ReadPowerLimit(SensorReading& reading) const;
    std::map<QString, EnergyCounter> ReadEnergy() const;

    QString root_;
    std::vector<int> processors_;
    std::map<QString, EnergyCounter> lastEnergy_;
    std::int64_t lastEnergyMs_ = 0;
};

} // namespace kw
