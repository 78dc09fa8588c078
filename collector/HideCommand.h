// ausblenden (hide) and einblenden (show): an accepted result taken out of the ranking and
// put back; one command, two rows of the table.
#pragma once

#include "collector/Subcommand.h"

namespace kw {

class HideCommand : public Subcommand {
public:
    // `hide`: ausblenden; else einblenden.
    explicit HideCommand(bool hide) : hide_(hide) {}

    Access DatabaseAccess() const override { return Access::Changes; }
    Arguments Positional() const override
    {
        return {1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "NR"),
                QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau eine Nummer (siehe rangliste).")};
    }
    int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) override;

private:
    const bool hide_;
};

} // namespace kw
