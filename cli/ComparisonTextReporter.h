// --vergleich for people: the two sides, the difference, whether it is above the noise,
// and every condition that differs.
#pragma once

#include "cli/Reporter.h"
#include "history/Comparison.h"

namespace kw {

class ComparisonTextReporter : public Reporter<Comparison> {
public:
    void Write(const Comparison& comparison, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
