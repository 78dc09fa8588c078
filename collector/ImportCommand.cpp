// importieren: every message of a Maildir or an mbox file, each recorded once.
#include "collector/Subcommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/Mailbox.h"

#include <sysexits.h>

namespace kw {

int Import(const Invocation& call, const CollectorContext& context, const Output& out, const Output& err)
{
    CollectorDatabase db(call.database);
    qint64 accepted = 0, rejected = 0, known = 0;
    Mailbox::ForEach(
        call.arguments[0],
        [&](const RawMessage& raw) {
            const Submission submission = Submission::FromMessage(raw, context.now());
            if (!db.Store(submission))
                ++known;
            else if (submission.accepted)
                ++accepted;
            else
                ++rejected;
        },
        [&](const QString& path, const QString& reason) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 übersprungen: %2")
                         .arg(RankingReport::Printable(path), reason));
        });
    out.Line(CollectorCommand::tr("%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst.")
                 .arg(accepted + rejected + known)
                 .arg(accepted)
                 .arg(rejected)
                 .arg(known));
    return EX_OK;
}

} // namespace kw
