// The core map for people: the table with the fastest and slowest marked, and the spread.
#pragma once

#include <QCoreApplication>
#include "cli/Reporter.h"
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "stability/CoreMap.h"

#include <QString>

namespace kw {

class CoreMapTextReporter : public Reporter<CoreMapResult> {
    Q_DECLARE_TR_FUNCTIONS(CoreMapTextReporter)

public:
    void Write(const CoreMapResult& result, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
