// The table of every command's reporters by format: which formats a command writes is
// read here, and nowhere else (the command line refuses a format a command lacks).
#pragma once

#include "cli/HistoryReport.h"
#include "cli/ReporterTable.h"
#include "history/Comparison.h"
#include "report/SessionResult.h"
#include "stability/CoreMap.h"
#include "stability/StabilityRun.h"
#include "stability/StabilityWorkload.h"

#include <QByteArray>

namespace kw {

struct Reporters {
    // The timed runs; the JSON needs the picture's expected fingerprint.
    static const ReporterTable<SessionResult, QByteArray>& Runs();
    // The stability test and a journal read back; the JSON needs the workload tested.
    static const ReporterTable<StabilityResult, StabilityWorkload>& Stability();
    static const ReporterTable<CoreMapResult>& CoreMap();
    // --verlauf and --vergleich, which work on the history and measure nothing.
    static const ReporterTable<HistoryReport>& History();
    static const ReporterTable<kw::Comparison>& Comparison();
};

} // namespace kw
