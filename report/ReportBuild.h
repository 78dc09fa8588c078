// The "build" object as the documents hold it: the report's, the stability test's and its
// journal's, the history's. Every field may be unknown (missing, or of the wrong type, in an
// older or a damaged file); the reader that holds one decides what an unknown field means.
#pragma once

#include "report/BuildInfo.h"

#include <QString>

#include <optional>

namespace kw {

struct ReportBuild {
    std::optional<QString> type;
    std::optional<QString> compiler;
    std::optional<bool> optimized;
    std::optional<bool> sanitized;

    // This build, every field known.
    static ReportBuild Of(const BuildInfo& build);
    // The build as the program names it: an unknown text is empty, an unknown flag false.
    BuildInfo Info() const;
};

} // namespace kw
