// The stability test for programs: the JSON document (stability/StabilityJson) as the
// command's reporter.
#pragma once

#include "cli/Reporter.h"
#include "stability/StabilityJson.h"

namespace kw {

class StabilityJsonReporter : public Reporter<StabilityResult> {
public:
    explicit StabilityJsonReporter(const StabilityWorkload& workload) : workload_(workload) {}
    void Write(const StabilityResult& result, const ReportContext& context, TextOutput& out) const override
    {
        StabilityJson(context.machine, context.build, context.version, workload_).Write(result, out);
    }

private:
    StabilityWorkload workload_;
};

} // namespace kw
