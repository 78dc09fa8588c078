// Which logical processors this process may run on, and where each one sits: its core, its
// package and its SMT siblings, and what the kernel tells of its kind (a performance or
// an efficiency core) or of its highest clock, read from /sys below a root folder.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kw {

enum class CoreType { Performance, Efficiency };

struct LogicalProcessor {
    int processor = 0;
    std::optional<int> core;
    std::optional<int> package;
    std::vector<int> siblings;         // the other logical processors of its core (SMT)
    std::optional<CoreType> coreType;  // where the kernel names hybrid cores
    std::optional<qint64> maxClockKHz; // cpufreq's cpuinfo_max_freq: a hint of preferred cores
    std::optional<qint64> highestPerf; // ACPI CPPC's highest_perf: the same hint, finer
};

struct ProcessorTopology {
    // The processors this process may run on, in rising order (taskset narrows them).
    static std::vector<int> Allowed();
    // Where one processor sits and what it is; unknown where the files are missing.
    static LogicalProcessor Read(const QString& root, int processor);

    static QString Key(CoreType type);
};

} // namespace kw
