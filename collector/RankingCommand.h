// rangliste (ranking): the ranking as a table, CSV, JSON or page set, or what it leaves out.
#pragma once

#include "collector/RankingReport.h"
#include "collector/Subcommand.h"

namespace kw {

class RankingCommand : public Subcommand {
public:
    struct Settings {
        bool csv = false;
        bool json = false;
        QString html;     // the page's file, "-" for the standard output; empty: no page
        QString csvFile;  // --html: the same ranking as CSV beside the page
        QString jsonFile; // ... and as JSON
        bool excluded = false;
        bool reasons = false; // the table says why an entry is "ungeprüft"
        RankingOptions ranking;
    };

    Access DatabaseAccess() const override { return Access::Reads; }
    QList<QCommandLineOption> Options() const override;
    std::optional<QString> ReadOptions(const QCommandLineParser& parser, const CollectorContext& context) override;
    int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) override;

private:
    Settings settings_;
};

} // namespace kw
