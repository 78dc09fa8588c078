// The core map's outputs: the table for people, with the fastest and slowest marked and
// the spread, and one JSON document for programs.
#pragma once

#include <QCoreApplication>
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "stability/CoreMap.h"

#include <QByteArray>
#include <QString>

namespace kw {

struct CoreMapReports {
    Q_DECLARE_TR_FUNCTIONS(CoreMapReports)

public:
    static constexpr int JsonFormat = 1;

    static QString Text(const CoreMapResult& result, const MachineState& machine, const BuildInfo& build,
                        const QString& version);
    static QByteArray Json(const CoreMapResult& result, const MachineState& machine, const BuildInfo& build,
                           const QString& version);
    // "passed", "wrong_picture" or "interrupted".
    static QString VerdictKey(const CoreMapResult& result);
};

} // namespace kw
