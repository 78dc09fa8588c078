// http: one result over HTTP, answered as a CGI program run by a web server.
#pragma once

#include "collector/Subcommand.h"

#include <chrono>

namespace kw {

class HttpCommand : public Subcommand {
public:
    struct Settings {
        // A web client waits less long than a mail system.
        std::chrono::milliseconds deadline = std::chrono::seconds(CollectorCommand::HttpDeadlineSeconds);
        QString pagesBase;  // the published pages' address, for the entry's link; empty: no link
        int perClient = 60; // requests per client address in an hour; 0: no limit
        int perSender = 20; // new results per sender address in an hour; 0: no limit
    };

    Access DatabaseAccess() const override { return Access::Creates; }
    QList<QCommandLineOption> Options() const override;
    std::optional<QString> ReadOptions(const QCommandLineParser& parser, const CollectorContext& context) override;
    int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) override;

private:
    Settings settings_;
};

} // namespace kw
