// A report of a command's result in one output format, as a benchmark library keeps
// measuring apart from reporting: the command measures, then chooses a reporter from its
// table by format (cli/ReporterTable) and hands it the result and, once, the context the
// result was measured in.
#pragma once

#include "cli/ReportContext.h"
#include "platform/TextOutput.h"

namespace kw {

template <class Result>
class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void Write(const Result& result, const ReportContext& context, TextOutput& out) const = 0;
};

} // namespace kw
