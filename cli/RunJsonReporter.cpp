/*
 * Passes the session and the values kept since construction to ReportWriter and streams the
 * resulting JSON.
 */
#include "cli/RunJsonReporter.h"

#include "report/ReportWriter.h"

namespace kw {

void RunJsonReporter::Write(const SessionResult& result, TextOutput& out) const
{
    out << ReportWriter::Json(result, version_, expectedFingerprint_, build_);
}

} // namespace kw
