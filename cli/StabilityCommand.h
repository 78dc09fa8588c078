// The command line's stability test: runs it on the given services, shows the status
// line and each wrong picture on the error output, and writes the summary, the JSON
// and the diagram.
#pragma once

#include <QCoreApplication>
#include "cli/StabilityTestOptions.h"
#include "cli/CommandServices.h"
#include "platform/TextOutput.h"
#include "cli/ReportContext.h"
#include "stability/StabilityRun.h"

#include <vector>

namespace kw {

// What the stability test and the core map need beyond the shared services.
struct StabilityTestServices {
    std::function<void()> catchInterrupts{};          // from now on, Ctrl-C only sets `runner.interrupted`
    std::function<void(const QString&)> statusLine{}; // empty: not on a terminal
    std::vector<int> processors{};                    // empty: all this process may use
    std::vector<ArithmeticUnit> units{};              // empty: what this processor has (CPUID and its flags)
    // The runner's seams of the machine: what it computes, how it is interrupted, how often
    // the sensors are read. The command adds the root folder, the time source and its own
    // reporting.
    StabilityServices runner{};
};

struct StabilityCommand {
    Q_DECLARE_TR_FUNCTIONS(StabilityCommand)

public:
    // Returns the exit code: success, a wrong picture, or interrupted.
    static int Run(const StabilityTestOptions& options, const CommandServices& common,
                   const StabilityTestServices& services, const ReportContext& context, TextOutput& out,
                   TextOutput& err);
};

} // namespace kw
