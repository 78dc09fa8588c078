// The timed runs for people: the machine, the runs' table, the figures, the comparison
// as in the window and what happened to result.bh.
#pragma once

#include <QCoreApplication>
#include "cli/Reporter.h"
#include "report/BuildInfo.h"
#include "report/SessionResult.h"

#include <QString>

namespace kw {

class RunTextReporter : public Reporter<SessionResult> {
    Q_DECLARE_TR_FUNCTIONS(RunTextReporter)

public:
    // The machine is the result's own; the context's build and version name who measured.
    void Write(const SessionResult& result, const ReportContext& context, TextOutput& out) const override;

    // The rows the stability test's and the core map's tables share with this one.
    static QString MachineRows(const MachineState& machine, const BuildInfo& build);
};

} // namespace kw
