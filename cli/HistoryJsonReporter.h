// --verlauf --json: the file's head and every entry as its line of the history's JSON.
#pragma once

#include "cli/HistoryReport.h"
#include "cli/Reporter.h"

namespace kw {

class HistoryJsonReporter : public Reporter<HistoryReport> {
public:
    void Write(const HistoryReport& report, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
