// abgelehnt (rejected): the rejected messages with their reason, or one of them whole.
#pragma once

#include "collector/Subcommand.h"

namespace kw {

class RejectedCommand : public Subcommand {
public:
    Access DatabaseAccess() const override { return Access::Reads; }
    Arguments Positional() const override
    {
        return {0, 1, QT_TRANSLATE_NOOP("CollectorCommand", "[NR]"),
                QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt höchstens eine Nummer.")};
    }
    QList<QCommandLineOption> Options() const override;
    std::optional<QString> ReadOptions(const QCommandLineParser& parser, const CollectorContext& context) override;
    int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) override;

private:
    bool raw_ = false; // the message as stored, also on a terminal
};

} // namespace kw
