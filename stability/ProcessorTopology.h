// Which logical processors the test runs on, and where each one sits: its core and its
// package, read from /sys/devices/system/cpu/cpuN/topology below a root folder.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kw {

struct LogicalProcessor {
    int processor = 0;
    std::optional<int> core;
    std::optional<int> package;
};

struct ProcessorTopology {
    // The processors this process may run on, in rising order (taskset narrows them).
    static std::vector<int> Allowed();
    // Core and package of one processor; unknown where the files are missing.
    static LogicalProcessor Read(const QString& root, int processor);
};

} // namespace kw
