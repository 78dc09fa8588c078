// The stability test for people: the summary table with its verdict line, and the lines
// the command shows while it runs (the status line on a terminal, the message of a wrong
// picture the moment it is found).
#pragma once

#include <QCoreApplication>
#include "cli/Reporter.h"
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "stability/StabilityRun.h"

#include <QString>

#include <optional>

namespace kw {

class StabilityTextReporter : public Reporter<StabilityResult> {
    Q_DECLARE_TR_FUNCTIONS(StabilityTextReporter)

public:
    void Write(const StabilityResult& result, const ReportContext& context, TextOutput& out) const override;

    static QString StatusLine(const StabilityStatus& status);
    static QString WrongPictureLine(const PictureError& error, const LogicalProcessor& where);
    static QString VerdictLine(const StabilityResult& result);
    static QString RiseText(const HardwareErrorRise& rise);
    static QString CrashText(const StabilityCrash& crash);
    // "Absturz: " and the crash's text, as the summary lists it.
    static QString CrashLine(const StabilityCrash& crash);
    static QString ProcessorList(const std::vector<int>& processors); // "CPU 0, CPU 4, …"
};

} // namespace kw
