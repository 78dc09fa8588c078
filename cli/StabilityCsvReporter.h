// The stability test for spreadsheets: one line per processor and arithmetic unit under
// a header line, the figures of the JSON document in C locale.
#pragma once

#include "cli/Reporter.h"
#include "stability/StabilityRun.h"

#include <QString>

namespace kw {

class StabilityCsvReporter : public Reporter<StabilityResult> {
public:
    static const QString Header;

    void Write(const StabilityResult& result, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
