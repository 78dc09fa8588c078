// The core map for spreadsheets: one line per processor under a header line.
#pragma once

#include "cli/Reporter.h"
#include "stability/CoreMap.h"

#include <QString>

namespace kw {

class CoreMapCsvReporter : public Reporter<CoreMapResult> {
public:
    static const QString Header;

    void Write(const CoreMapResult& result, const ReportContext& context, TextOutput& out) const override;
};

} // namespace kw
