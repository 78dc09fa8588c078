// einliefern (deliver): one message from the mail system's pipe, in a transaction of its own.
#pragma once

#include "collector/Subcommand.h"

#include <chrono>

namespace kw {

class DeliverCommand : public Subcommand {
public:
    Access DatabaseAccess() const override { return Access::Creates; }
    bool KeepsMailQueued() const override { return true; }
    QList<QCommandLineOption> Options() const override;
    std::optional<QString> ReadOptions(const QCommandLineParser& parser, const CollectorContext& context) override;
    int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) override;

private:
    std::chrono::milliseconds deadline_ = std::chrono::seconds(CollectorCommand::DefaultDeadlineSeconds);
};

} // namespace kw
