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

    CoreMapJsonReporter(const MachineState& machine, const BuildInfo& build, const QString& version)
        : machine_(machine), build_(build), version_(version)
    {}
    void Write(const CoreMapResult& result, TextOutput& out) const override;

    // "passed", "wrong_picture" or "interrupted".
    static QString VerdictKey(const CoreMapResult& result);

private:
    MachineState machine_;
    BuildInfo build_;
    QString version_;
};

} // namespace kw
