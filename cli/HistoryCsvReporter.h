// --verlauf --csv: one line per entry under a header line, the figures in C locale.
#pragma once

#include "cli/HistoryReport.h"
#include "cli/Reporter.h"

#include <QString>

namespace kw {

class HistoryCsvReporter : public Reporter<HistoryReport> {
public:
    static const QString Header;

    void Write(const HistoryReport& report, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
