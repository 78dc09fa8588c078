// One side of a comparison: the scores of the valid runs and the conditions, from a
// command line's JSON report (every format ReportReader reads) or from history entries.
#pragma once

#include "history/HistoryEntry.h"
#include "history/RunConditions.h"
#include "platform/Exceptions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <vector>

namespace kw {

// A report that cannot be used; the message names the file.
class ComparisonError : public Exception {
public:
    using Exception::Exception;
};

struct ComparisonSample {
    Q_DECLARE_TR_FUNCTIONS(ComparisonSample)

public:
    QString label; // the file name or the selection, as the user gave it
    std::vector<std::int32_t> scores;
    int wrongPictures = 0; // runs left out for a wrong picture
    RunConditions conditions;

    static ComparisonSample FromReport(const QByteArray& json, const QString& label);
    // The report in the file at `path`, read through the one door (a regular file, at most
    // MaxReportBytes); the path is the label.
    static ComparisonSample FromReportFile(const QString& path);
    // A report is a few kilobytes; anything far larger is no report.
    static constexpr qsizetype MaxReportBytes = 16 * 1024 * 1024;
    // The runs of these entries (numbers from 1); a condition counts only where all agree.
    static ComparisonSample FromEntries(const std::vector<HistoryEntry>& entries, const std::vector<int>& numbers,
                                        const QString& label);
};

} // namespace kw
