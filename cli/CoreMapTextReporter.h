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
    CoreMapTextReporter(const MachineState& machine, const BuildInfo& build, const QString& version)
        : machine_(machine), build_(build), version_(version)
    {}
    void Write(const CoreMapResult& result, TextOutput& out) const override;

private:
    MachineState machine_;
    BuildInfo build_;
    QString version_;
};

} // namespace kw
