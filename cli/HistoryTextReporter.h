// --verlauf for people: one line per entry with its figures and the changes against the
// one before, the first entry's whole machine state under it.
#pragma once

#include <QCoreApplication>
#include "cli/HistoryReport.h"
#include "cli/Reporter.h"

namespace kw {

class HistoryTextReporter : public Reporter<HistoryReport> {
    Q_DECLARE_TR_FUNCTIONS(HistoryTextReporter)

public:
    void Write(const HistoryReport& report, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
