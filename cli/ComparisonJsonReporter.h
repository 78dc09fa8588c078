// --vergleich --json: the comparison as one JSON document.
#pragma once

#include "cli/Reporter.h"
#include "history/Comparison.h"

namespace kw {

class ComparisonJsonReporter : public Reporter<Comparison> {
public:
    void Write(const Comparison& comparison, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
