// The stability test for programs: the JSON document (stability/StabilityJson) as the
// command's reporter.
#pragma once

#include "cli/Reporter.h"
#include "stability/StabilityJson.h"

namespace kw {

class StabilityJsonReporter : public Reporter<StabilityResult> {
public:
    StabilityJsonReporter(const MachineState& machine, const BuildInfo& build, const QString& version,
                          const StabilityWorkload& workload)
        : json_(machine, build, version, workload)
    {}
    void Write(const StabilityResult& result, TextOutput& out) const override { json_.Write(result, out); }

private:
    StabilityJson json_;
};

} // namespace kw
