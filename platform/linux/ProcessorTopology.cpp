/*
 * Answers two separate questions: which processors the scheduler allows the caller, from its
 * affinity mask, and where a given processor sits, from /sys. Read does not check its processor
 * against Allowed; for a number without files it returns the number with the other fields unset.
 */
#include "platform/linux/ProcessorTopology.h"

#include "platform/linux/SystemFiles.h"

#include <sched.h>

#include <algorithm>
#include <utility>

namespace kw {

std::vector<int> ProcessorTopology::Allowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int p = 0; p < CPU_SETSIZE; ++p)
            if (CPU_ISSET(p, &set))
                processors.push_back(p);
    }
    // If the mask cannot be read, processor 0 stands in, so the result holds at least one entry.
    if (processors.empty())
        processors.push_back(0);
    return processors;
}

LogicalProcessor ProcessorTopology::Read(const QString& root, int processor)
{
    const QString cpu = QStringLiteral("sys/devices/system/cpu/cpu%1/").arg(processor);
    const QString folder = cpu + QStringLiteral("topology/");
    LogicalProcessor result;
    result.processor = processor;
    // The kernel numbers cores within a package, so two processors share a core only if both core
    // and package agree.
    if (const auto core = SystemFiles::Number(root, folder + QStringLiteral("core_id")))
        result.core = int(*core);
    if (const auto package = SystemFiles::Number(root, folder + QStringLiteral("physical_package_id")))
        result.package = int(*package);
    // The kernel's list includes the processor itself, which is left out here: "0,8" read for
    // processor 8 leaves 0 as its sibling. Without SMT the result stays empty.
    if (const auto text = SystemFiles::Text(root, folder + QStringLiteral("thread_siblings_list")))
        if (const auto list = SystemFiles::CpuList(text->trimmed()))
            for (const int p : *list)
                if (p != processor)
                    result.siblings.push_back(p);
    // Hybrid processors: the kernel lists each kind of core under its own PMU.
    for (const auto& [path, type] : {std::pair{QStringLiteral("sys/devices/cpu_core/cpus"), CoreType::Performance},
                                     std::pair{QStringLiteral("sys/devices/cpu_atom/cpus"), CoreType::Efficiency}})
        if (const auto text = SystemFiles::Text(root, path))
            if (const auto list = SystemFiles::CpuList(text->trimmed()))
                if (std::find(list->begin(), list->end(), processor) != list->end())
                    result.coreType = type;
    // Both hints stay unset where the driver does not offer them, which differs from a value of
    // zero.
    result.maxClockKHz = SystemFiles::Number(root, cpu + QStringLiteral("cpufreq/cpuinfo_max_freq"));
    result.highestPerf = SystemFiles::Number(root, cpu + QStringLiteral("acpi_cppc/highest_perf"));
    return result;
}

QString ProcessorTopology::Key(CoreType type)
{
    return type == CoreType::Performance ? QStringLiteral("performance") : QStringLiteral("efficiency");
}

} // namespace kw
