// The table for people of a headless measurement; the JSON document for programs, with the
// same figures, is written by ReportWriter.
#pragma once

#include <QCoreApplication>
#include "report/BuildInfo.h"
#include "cli/HeadlessSession.h"

#include <QString>

namespace kw {

struct Reports {
    Q_DECLARE_TR_FUNCTIONS(Reports)

public:
    static QString Text(const SessionResult& result, const QString& version, const BuildInfo& build);

    // The rows the stability test's table shares with this one.
    static QString MachineRows(const MachineState& machine, const BuildInfo& build);
};

} // namespace kw
