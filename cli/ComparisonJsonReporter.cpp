/*
 * Passes on the document the comparison builds itself; the context goes unused.
 */
#include "cli/ComparisonJsonReporter.h"

namespace kw {

void ComparisonJsonReporter::Write(const Comparison& comparison, const ReportContext&, TextOutput& out) const
{
    out << QString::fromUtf8(comparison.Json());
}

} // namespace kw
