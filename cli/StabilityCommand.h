// The command line's stability test: runs it on the given services, shows the status
// line and each wrong picture on the error output, and writes the summary, the JSON
// and the diagram.
#pragma once

#include <QCoreApplication>
#include "report/BuildInfo.h"
#include "cli/CommandLine.h"
#include "cli/HeadlessSession.h"

#include "platform/TextOutput.h"

namespace kw {

struct StabilityCommand {
    Q_DECLARE_TR_FUNCTIONS(StabilityCommand)

public:
    // Returns the exit code: success, a wrong picture, or interrupted.
    static int Run(const CommandLine& options, const HeadlessServices& services, const MachineState& machine,
                   const BuildInfo& build, const QString& version, TextOutput& out, TextOutput& err);
};

} // namespace kw
