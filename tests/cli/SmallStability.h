// The stability command on a small picture, for the journal's tests and the child
// process they kill: services with a fixture root and a clock of the caller's choice.
#pragma once

#include "cli/HeadlessCommand.h"
#include "stability/ProcessorTopology.h"

#include "SmallWorkload.h"

namespace kw {

inline HeadlessServices SmallStabilityServices(const WorkingDirectory& workingDirectory, const QString& root,
                                               TimeSource now)
{
    HeadlessServices services{[] { return 2000.0; }, std::move(now), workingDirectory, root, Workload::Benchmark(), {}};
    services.stabilityWorkload = SmallWorkload();
    const std::vector<int> allowed = ProcessorTopology::Allowed();
    services.processors = {allowed.front(), allowed.back()};
    services.sampleIntervalMs = 200;
    return services;
}

} // namespace kw
