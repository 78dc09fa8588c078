// A report of a command's result in one output format, as a benchmark library keeps
// measuring apart from reporting: the command measures, then chooses a reporter (the
// table for people or the JSON for programs) and hands it the result to write.
#pragma once

#include "platform/TextOutput.h"

namespace kw {

template <class Result>
class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void Write(const Result& result, TextOutput& out) const = 0;
};

} // namespace kw
