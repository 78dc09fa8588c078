#include "platform/linux/SensorReader.h"

#include "platform/linux/SystemFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace kw {

SensorReader::SensorReader(QString root, std::vector<int> processors)
    : root_(std::move(root)), processors_(std::move(processors))
{}

bool SensorReader::IsProcessorChip(const QString& name)
{
    static const QStringList chips{QStringLiteral("k10temp"), QStringLiteral("coretemp"), QStringLiteral("zenpower"),
                                   QStringLiteral("k8temp"), QStringLiteral("cpu_thermal")};
    return chips.contains(name);
}

void SensorReader::ReadTemperatures(SensorReading& reading) const
{
    const QDir hwmon(QDir(root_).filePath(QStringLiteral("sys/class/hwmon")));
    static const QRegularExpression input(QStringLiteral("^temp[0-9]+_input$"));
    // Counts the chips of each name met so far, to tell chips of the same name apart.
    std::map<QString, int> seen;
    for (const QString& entry : hwmon.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = QStringLiteral("sys/class/hwmon/") + entry + QLatin1Char('/');
        const QString name = SystemFiles::Text(root_, folder + QStringLiteral("name")).value_or(QString()).trimmed();
        if (!IsProcessorChip(name))
            continue;
        // A machine with two packages has two coretemp chips; the second is "coretemp 2".
        const int number = ++seen[name];
        // The number is taken before the sensors are read, so a chip without a usable value still
        // uses up its number and the next one keeps its name.
        const QString chip = number == 1 ? name : QStringLiteral("%1 %2").arg(name).arg(number);
        // Stays empty until a usable value is found; starting from 0 would hide readings below
        // freezing.
        std::optional<double> hottest;
        const QDir chipDir(hwmon.filePath(entry));
        for (const QString& file : chipDir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!input.match(file).hasMatch())
                continue;
            const auto millidegrees = SystemFiles::Number(root_, folder + file);
            // Values outside what a working sensor reports are a broken sensor, not a temperature.
            if (!millidegrees || *millidegrees < -60000 || *millidegrees > 200000)
                continue;
            // The kernel reports thousandths of a degree: 54500 is 54.5 °C. Of several sensors on
            // one chip the hottest is kept.
            const double celsius = double(*millidegrees) / 1000.0;
            if (!hottest || celsius > *hottest)
                hottest = celsius;
        }
        if (hottest)
            reading.temperatures[chip] = *hottest;
    }
}

void SensorReader::ReadProcessors(SensorReading& reading) const
{
    for (const int p : processors_) {
        const QString folder = QStringLiteral("sys/devices/system/cpu/cpu%1/").arg(p);
        // The file is in kHz, so 3600000 becomes 3600 MHz. A zero is treated as unknown and gets
        // no entry.
        if (const auto kHz = SystemFiles::Number(root_, folder + QStringLiteral("cpufreq/scaling_cur_freq"));
            kHz && *kHz > 0)
            reading.clockMHz[p] = double(*kHz) / 1000.0;
        const auto core = SystemFiles::Number(root_, folder + QStringLiteral("thermal_throttle/core_throttle_count"));
        const auto package =
            SystemFiles::Number(root_, folder + QStringLiteral("thermal_throttle/package_throttle_count"));
        // One missing counter counts as 0, but when both are missing there is no entry, so "not
        // throttled" and "not known" stay distinct.
        if (core || package)
            reading.throttleCount[p] = core.value_or(0) + package.value_or(0);
    }
}

// The limit a package holds its power to over seconds: a clock that falls while the package
// stays cool is often this limit at work, and a daemon or the firmware may lower it during a
// run. A package that two interfaces control (the MSR's zone and the MMIO's, both named
// "package-0") is held to the lower of their limits.
void SensorReader::ReadPowerLimit(SensorReading& reading) const
{
    std::map<QString, double> perPackage;
    const QDir powercap(QDir(root_).filePath(QStringLiteral("sys/class/powercap")));
    for (const QString& entry : powercap.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = QStringLiteral("sys/class/powercap/") + entry + QLatin1Char('/');
        const QString name = SystemFiles::Text(root_, folder + QStringLiteral("name")).value_or(QString()).trimmed();
        if (!name.startsWith(QStringLiteral("package")))
            continue;
        // A limit switched off holds nothing.
        if (SystemFiles::Number(root_, folder + QStringLiteral("enabled")) == 0)
            continue;
        // The constraints are numbered from 0 without a gap; the long-term one is found by its name.
        for (int c = 0;; ++c) {
            const auto constraint = SystemFiles::Text(root_, folder + QStringLiteral("constraint_%1_name").arg(c));
            if (!constraint)
                break;
            if (constraint->trimmed() != QStringLiteral("long_term"))
                continue;
            const auto microwatts =
                SystemFiles::Number(root_, folder + QStringLiteral("constraint_%1_power_limit_uw").arg(c));
            if (microwatts && *microwatts > 0) {
                const double watts = double(*microwatts) / 1e6;
                const auto known = perPackage.find(name);
                perPackage[name] = known == perPackage.end() ? watts : std::min(known->second, watts);
            }
            break;
        }
    }
    if (perPackage.empty())
        return;
    double watts = 0;
    for (const auto& [name, limit] : perPackage)
        watts += limit;
    reading.packageLimitWatts = watts;
}

std::map<QString, SensorReader::EnergyCounter> SensorReader::ReadEnergy() const
{
    std::map<QString, EnergyCounter> counters;
    const QDir powercap(QDir(root_).filePath(QStringLiteral("sys/class/powercap")));
    for (const QString& entry : powercap.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = QStringLiteral("sys/class/powercap/") + entry + QLatin1Char('/');
        // Only the packages: their subzones (cores, uncore, dram) would count twice.
        const QString name = SystemFiles::Text(root_, folder + QStringLiteral("name")).value_or(QString()).trimmed();
        if (!name.startsWith(QStringLiteral("package")))
            continue;
        const auto energy = SystemFiles::Number(root_, folder + QStringLiteral("energy_uj"));
        if (!energy || *energy < 0)
            continue;
        // A missing range is stored as 0, which makes Read give up on a wrapped counter instead of
        // guessing.
        const auto range = SystemFiles::Number(root_, folder + QStringLiteral("max_energy_range_uj"));
        // Keyed by the folder entry, which is unique, and not by the zone's name.
        counters[entry] = EnergyCounter{*energy, range.value_or(0)};
    }
    return counters;
}

SensorReading SensorReader::Read(std::int64_t ms)
{
    SensorReading reading;
    reading.ms = ms;
    ReadTemperatures(reading);
    ReadProcessors(reading);
    ReadPowerLimit(reading);

    std::map<QString, EnergyCounter> energy = ReadEnergy();
    if (!energy.empty() && energy.size() == lastEnergy_.size() && ms > lastEnergyMs_) {
        double microjoules = 0;
        bool complete = true;
        for (const auto& [zone, counter] : energy) {
            const auto last = lastEnergy_.find(zone);
            if (last == lastEnergy_.end()) {
                complete = false;
                break;
            }
            std::int64_t used = counter.microjoules - last->second.microjoules;
            if (used < 0) {
                // The counter runs from 0 to its range, both included (the kernel's range is
                // the largest value the counter shows), so a wrap lost range + 1. A reading
                // beyond the range is not that counter: the span is unknown.
                if (counter.range <= 0 || counter.microjoules > counter.range
                    || last->second.microjoules > counter.range) {
                    complete = false;
                    break;
                }
                used += counter.range + 1;
            }
            microjoules += double(used);
        }
        if (complete)
            reading.packageWatts = microjoules / double(ms - lastEnergyMs_) / 1000.0;
    }
    lastEnergy_ = std::move(energy);
    lastEnergyMs_ = ms;
    return reading;
}

} // namespace kw
