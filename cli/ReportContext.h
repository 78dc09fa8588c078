// What every report names beside its result: the machine it was measured on, the build
// and the version that measured it. Handed to a reporter with the result, so that no
// reporter keeps its own copy.
#pragma once

#include "report/BuildInfo.h"
#include "report/MachineState.h"

#include <QString>

namespace kw {

struct ReportContext {
    MachineState machine;
    BuildInfo build;
    QString version;
};

} // namespace kw
