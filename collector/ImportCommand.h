// importieren (import): every message of a Maildir or an mbox file into the database.
#pragma once

#include "collector/Subcommand.h"

namespace kw {

class ImportCommand : public Subcommand {
public:
    Access DatabaseAccess() const override { return Access::Creates; }
    Arguments Positional() const override
    {
        return {1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "PFAD"),
                QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau einen Pfad (Maildir oder mbox-Datei).")};
    }
    int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) override;
};

} // namespace kw
