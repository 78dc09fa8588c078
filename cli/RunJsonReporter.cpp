/*
 * Adds the fingerprint given at construction to the result and context for `ReportWriter::Json`.
 */
#include "cli/RunJsonReporter.h"

#include "report/ReportWriter.h"

namespace kw {

void RunJsonReporter::Write(const SessionResult& result, const ReportContext& context, TextOutput& out) const
{
    out << ReportWriter::Json(result, context.version, expectedFingerprint_, context.build);
}

} // namespace kw
