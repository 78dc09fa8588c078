// A command's reporters as one table by format: each row makes the reporter of one
// format, given what that command's reporters need beyond the result and the context
// (the stability test's workload, the timed runs' expected fingerprint). A format
// without a row is one the command does not write.
#pragma once

#include <QCoreApplication>
#include "cli/OutputFormat.h"
#include "cli/Reporter.h"
#include "cli/UsageError.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kw {

struct ReporterTableTexts {
    Q_DECLARE_TR_FUNCTIONS(ReporterTableTexts)

public:
    static QString Missing(OutputFormat format);
};

template <class Result, class... Needs>
class ReporterTable {
public:
    using Make = std::function<std::unique_ptr<Reporter<Result>>(const Needs&...)>;
    struct Row {
        OutputFormat format;
        Make make;
    };

    ReporterTable(std::initializer_list<Row> rows) : rows_(rows) {}

    bool Has(OutputFormat format) const { return Find(format) != nullptr; }
    // A format without a row is a UsageError, found out before the command does its work.
    void Require(OutputFormat format) const
    {
        if (!Has(format))
            throw UsageError(ReporterTableTexts::Missing(format));
    }

    // The reporter of `format`; a format without a row is a UsageError.
    std::unique_ptr<Reporter<Result>> Choose(OutputFormat format, const Needs&... needs) const
    {
        Require(format);
        return Find(format)->make(needs...);
    }

private:
    const Row* Find(OutputFormat format) const
    {
        for (const Row& row : rows_)
            if (row.format == format)
                return &row;
        return nullptr;
    }

    std::vector<Row> rows_;
};

} // namespace kw
