/*
 * Prints the comparison's own text unchanged; the context goes unused.
 */
#include "cli/ComparisonTextReporter.h"

namespace kw {

void ComparisonTextReporter::Write(const Comparison& comparison, const ReportContext&, TextOutput& out) const
{
    out << comparison.Text();
}

} // namespace kw
