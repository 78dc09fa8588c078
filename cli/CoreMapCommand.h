// The command line's core map: times the benchmark's drawing on every allowed processor
// in turn and writes the table, the JSON and the diagram.
#pragma once

#include <QCoreApplication>
#include "cli/CoreMapOptions.h"
#include "cli/ReportContext.h"
#include "cli/StabilityCommand.h"
#include "cli/Workload.h"

#include "platform/TextOutput.h"

namespace kw {

struct CoreMapCommand {
    Q_DECLARE_TR_FUNCTIONS(CoreMapCommand)

public:
    // Returns the exit code: success, a wrong picture (3), interrupted (5), or 1 when the
    // diagram cannot be written.
    // Each processor is timed on `workload`, the timed runs' drawing.
    static int Run(const CoreMapOptions& options, const CommandServices& common, const StabilityTestServices& services,
                   const Workload& workload, const ReportContext& context, TextOutput& out, TextOutput& err);
};

} // namespace kw
