// statistik (statistics): how many messages were accepted, rejected and left out, and from
// how many senders.
#pragma once

#include "collector/Subcommand.h"

namespace kw {

class StatisticsCommand : public Subcommand {
public:
    Access DatabaseAccess() const override { return Access::Reads; }
    QList<QCommandLineOption> Options() const override;
    std::optional<QString> ReadOptions(const QCommandLineParser& parser, const CollectorContext& context) override;
    int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) override;

private:
    bool json_ = false;
};

} // namespace kw
