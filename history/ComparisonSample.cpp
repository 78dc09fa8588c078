/*
 * Builds one side of a comparison from either a JSON report or chosen history entries. Both ways
 * sort the runs alike: valid ones give scores, the others are only counted. A report supplies its
 * conditions directly, whereas entries are merged field by field. Trouble with reading or using a
 * report reaches the caller as ComparisonError.
 */
#include "history/ComparisonSample.h"

#include "platform/BoundedRead.h"
#include "report/ReportReader.h"

#include <algorithm>
#include <limits>

namespace kw {
namespace {

// Folds one entry's value into the common one. A missing value counts as disagreement, and a
// conflict is final: after A, B the result is empty, and a further B differs from empty and leaves
// it so.
template <class T>
void Agree(std::optional<T>& common, const std::optional<T>& value, bool first)
{
    if (first)
        common = value;
    else if (common != value)
        common.reset();
}

} // namespace

ComparisonSample ComparisonSample::FromReport(const QByteArray& json, const QString& label)
{
    ReadReport report;
    try {
        report = ReportReader::Read(json, label);
    } catch (const ReportError& e) {
        throw ComparisonError(e.Message());
    }
    if (!report.runs)
        throw ComparisonError(tr("%1 enthält keine Läufe.").arg(label));

    ComparisonSample sample;
    sample.label = label;
    for (const ReportRun& run : *report.runs) {
        // The most negative 32-bit number has no positive counterpart: no score is that.
        if (!run.score || *run.score == std::numeric_limits<std::int32_t>::min())
            throw ComparisonError(tr("%1 enthält einen Lauf ohne gültige Punktzahl.").arg(label));
        // Only an explicit true counts as valid. The score check above comes first, so even a run
        // with a wrong picture makes the whole report unusable if its score is missing.
        if (run.valid == true)
            sample.scores.push_back(*run.score);
        else
            ++sample.wrongPictures;
    }
    RunConditions& c = sample.conditions;
    c.TakeMachine(report.environment);
    // A clock rate outside 0 to 9999999 is passed over; it does not make the report fail.
    if (report.clockAfterMHz && *report.clockAfterMHz >= 0 && *report.clockAfterMHz < 10000000)
        c.clockMHz = *report.clockAfterMHz;
    c.buildType = report.build.type;
    c.compiler = report.build.compiler;
    c.version = report.version;
    return sample;
}

ComparisonSample ComparisonSample::FromReportFile(const QString& path)
{
    BoundedContent content;
    try {
        content = ReadRegularFile(path, MaxReportBytes);
    } catch (const EInOutError& e) {
        throw ComparisonError(tr("Der Bericht %1 ließ sich nicht lesen: %2.").arg(path, ReadFailureText(e)));
    }
    // Content cut off at the limit must not reach the parser, which would blame the JSON instead
    // of the size.
    if (!content.complete)
        throw ComparisonError(tr("%1 ist zu groß für einen JSON-Bericht von Kringelwert.").arg(path));
    return FromReport(content.bytes, path);
}

ComparisonSample ComparisonSample::FromEntries(const std::vector<HistoryEntry>& entries,
                                               const std::vector<int>& numbers, const QString& label)
{
    ComparisonSample sample;
    sample.label = label;
    RunConditions& c = sample.conditions;
    std::vector<int> clocks;
    bool first = true;
    for (const int number : numbers) {
        // Numbers count from 1. A 0 turns into a huge index, so at() throws std::out_of_range for
        // it just as for a number past the end. A number given twice adds its runs twice.
        const HistoryEntry& entry = entries.at(std::size_t(number - 1));
        for (const HistoryRun& run : entry.runs) {
            if (run.valid)
                sample.scores.push_back(run.score);
            else
                ++sample.wrongPictures;
        }
        const RunConditions& e = entry.conditions;
        Agree(c.processorModel, e.processorModel, first);
        Agree(c.onlineProcessors, e.onlineProcessors, first);
        Agree(c.governor, e.governor, first);
        Agree(c.onBattery, e.onBattery, first);
        Agree(c.virtualMachine, e.virtualMachine, first);
        Agree(c.buildType, e.buildType, first);
        Agree(c.compiler, e.compiler, first);
        Agree(c.version, e.version, first);
        Agree(c.kernel, e.kernel, first);
        Agree(c.loadAverage, e.loadAverage, first);
        if (e.clockMHz)
            clocks.push_back(*e.clockMHz);
        // Cleared only after all fields are merged, so that each of them takes the first entry's
        // value as its start.
        first = false;
    }
    // Clock rates vary from entry to entry: the middle one stands for the set.
    if (!clocks.empty()) {
        std::sort(clocks.begin(), clocks.end());
        // With an even count this is the upper of the two middle values: 3000, 3200, 3400 and 3600
        // give 3400, a rate that was really recorded. Entries without a rate have no say.
        c.clockMHz = clocks[clocks.size() / 2];
    }
    return sample;
}

} // namespace kw
