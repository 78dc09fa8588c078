// The stability command on a small picture, for the journal's tests and the child
// process they kill: services with a fixture root and a clock of the caller's choice.
#pragma once

#include "cli/HeadlessCommand.h"
#include "platform/linux/ProcessorTopology.h"

#include "SmallWorkload.h"

namespace kw {

inline HeadlessServices SmallStabilityServices(const WorkingDirectory& workingDirectory, const QString& root,
                                               TimeSource now)
{
    HeadlessServices services{CommandServices{workingDirectory, root, std::move(now)}};
    services.stability.runner.workload = SmallWorkload();
    const std::vector<int> allowed = ProcessorTopology::Allowed();
    // Two distinct processors even where only one may be used (taskset -c 0): a journal keeps
    // its processors apart by number. Pinning to the other fails, and its worker runs where it may.
    services.stability.processors = {allowed.front(), allowed.size() > 1 ? allowed.back() : allowed.front() + 1};
    services.stability.runner.sampleIntervalMs = 200;
    return services;
}

} // namespace kw
