/*
 * Builds one table per command that maps an output format to a factory for its reporter. Each
 * function holds its table as a local static, built on the first call and shared by reference
 * afterwards. `ReporterTable::Choose` calls the matching factory, so the caller gets a new
 * reporter of its own each time, while `Has` and `Require` only look for the row.
 */
#include "cli/Reporters.h"

#include "cli/ComparisonJsonReporter.h"
#include "cli/ComparisonTextReporter.h"
#include "cli/CoreMapCsvReporter.h"
#include "cli/CoreMapJsonReporter.h"
#include "cli/CoreMapTextReporter.h"
#include "cli/HistoryCsvReporter.h"
#include "cli/HistoryJsonReporter.h"
#include "cli/HistoryTextReporter.h"
#include "cli/RunJsonReporter.h"
#include "cli/RunTextReporter.h"
#include "cli/StabilityCsvReporter.h"
#include "cli/StabilityJsonReporter.h"
#include "cli/StabilityTextReporter.h"

namespace kw {

const ReporterTable<SessionResult, QByteArray>& Reporters::Runs()
{
    // There is no CSV row, so `Require` throws for that format on the timed runs. Both factories
    // take the fingerprint because `Make` has one signature per table, though only JSON uses it.
    static const ReporterTable<SessionResult, QByteArray> table{
        {OutputFormat::Text, [](const QByteArray&) { return std::make_unique<RunTextReporter>(); }},
        {OutputFormat::Json,
         [](const QByteArray& fingerprint) { return std::make_unique<RunJsonReporter>(fingerprint); }},
    };
    return table;
}

const ReporterTable<StabilityResult, StabilityWorkload>& Reporters::Stability()
{
    // `StabilityWorkload` reaches the JSON reporter alone; the other two factories drop it.
    static const ReporterTable<StabilityResult, StabilityWorkload> table{
        {OutputFormat::Text, [](const StabilityWorkload&) { return std::make_unique<StabilityTextReporter>(); }},
        {OutputFormat::Json,
         [](const StabilityWorkload& workload) { return std::make_unique<StabilityJsonReporter>(workload); }},
        {OutputFormat::Csv, [](const StabilityWorkload&) { return std::make_unique<StabilityCsvReporter>(); }},
    };
    return table;
}

const ReporterTable<CoreMapResult>& Reporters::CoreMap()
{
    static const ReporterTable<CoreMapResult> table{
        {OutputFormat::Text, [] { return std::make_unique<CoreMapTextReporter>(); }},
        {OutputFormat::Json, [] { return std::make_unique<CoreMapJsonReporter>(); }},
        {OutputFormat::Csv, [] { return std::make_unique<CoreMapCsvReporter>(); }},
    };
    return table;
}

const ReporterTable<HistoryReport>& Reporters::History()
{
    static const ReporterTable<HistoryReport> table{
        {OutputFormat::Text, [] { return std::make_unique<HistoryTextReporter>(); }},
        {OutputFormat::Json, [] { return std::make_unique<HistoryJsonReporter>(); }},
        {OutputFormat::Csv, [] { return std::make_unique<HistoryCsvReporter>(); }},
    };
    return table;
}

const ReporterTable<Comparison>& Reporters::Comparison()
{
    // Within this member function plain `Comparison` names the function itself, so the type needs
    // `kw::`. Without a CSV row, that format is refused.
    static const ReporterTable<kw::Comparison> table{
        {OutputFormat::Text, [] { return std::make_unique<ComparisonTextReporter>(); }},
        {OutputFormat::Json, [] { return std::make_unique<ComparisonJsonReporter>(); }},
    };
    return table;
}

} // namespace kw
