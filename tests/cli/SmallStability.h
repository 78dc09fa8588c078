// The stability command on a small picture, for the journal's tests and the child
// process they kill: services with a fixture root and a clock of the caller's choice.
#pragma once

#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "cli/HeadlessCommand.h"
#include "platform/BitmapSurface.h"
#include "stability/ProcessorTopology.h"

namespace kw {

inline StabilityWorkload SmallStabilityWorkload()
{
    StabilityWorkload small;
    small.width = 16;
    small.height = 12;
    small.limit = 200;
    BitmapSurface surface(small.width, small.height);
    Logarithmus(surface, small.limit);
    small.expectedFingerprint = PictureFingerprint::Of(surface.Picture().Image());
    return small;
}

inline HeadlessServices SmallStabilityServices(const WorkingDirectory& workingDirectory, const QString& root,
                                               TimeSource now)
{
    HeadlessServices services{[] { return 2000.0; }, std::move(now), workingDirectory, root, Workload::Benchmark(), {}};
    services.stabilityWorkload = SmallStabilityWorkload();
    const std::vector<int> allowed = ProcessorTopology::Allowed();
    services.processors = {allowed.front(), allowed.back()};
    services.sampleIntervalMs = 200;
    return services;
}

} // namespace kw
