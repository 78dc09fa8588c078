/*
 * Asks the scheduler for the calling thread's processor set and looks up a processor's core and
 * package below a root folder.
 */
#include "stability/ProcessorTopology.h"

#include "platform/SystemFiles.h"

#include <sched.h>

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
    // Processor 0 stands in when the affinity call fails, so callers never get an empty list.
    if (processors.empty())
        processors.push_back(0);
    return processors;
}

LogicalProcessor ProcessorTopology::Read(const QString& root, int processor)
{
    const QString folder = QStringLiteral("sys/devices/system/cpu/cpu%1/topology/").arg(processor);
    LogicalProcessor result;
    result.processor = processor;
    // Each value is read on its own, so one can stay unknown while the other is set.
    if (const auto core = SystemFiles::Number(root, folder + QStringLiteral("core_id")))
        result.core = int(*core);
    if (const auto package = SystemFiles::Number(root, folder + QStringLiteral("physical_package_id")))
        result.package = int(*package);
    return result;
}

} // namespace kw
