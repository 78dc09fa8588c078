// The core map for programs: one JSON document.
#pragma once

#include "cli/Reporter.h"
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "stability/CoreMap.h"

#include <QString>

namespace kw {

class CoreMapJsonReporter : public Reporter<CoreMapResult> {
public:
    static constexpr int JsonFormat = 1;

    void Write(const CoreMapResult& result, const ReportContext& context, TextOutput& out) const override;

    // "passed", "wrong_picture" or "interrupted".
    static QString VerdictKey(const CoreMapResult& result);
};

} // namespace kw
