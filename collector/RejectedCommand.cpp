// abgelehnt: the rejected messages with their reason, or one of them whole.
#include "collector/Subcommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/TerminalText.h"

#include <sysexits.h>

namespace kw {

int Rejected(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    std::optional<qint64> id;
    if (call.arguments.size() == 1 && !(id = EntryNumber(call.arguments[0], err)))
        return EX_USAGE;
    CollectorDatabase db(call.database);
    if (id) {
        const QByteArray message = db.RejectedMessage(*id);
        if (message.isEmpty()) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: keine abgelehnte Nachricht Nr. %1.")
                         .arg(RankingReport::Printable(call.arguments[0])));
            return EX_DATAERR;
        }
        out << (context.outIsTerminal && !call.raw ? TerminalText::Visible(message) : message);
        return EX_OK;
    }
    const QList<RejectedEntry> rejected = db.Rejected();
    for (const RejectedEntry& r : rejected)
        out.Line(CollectorCommand::tr("Nr. %1  %2  %3  %4\n    %5")
                     .arg(QString::number(r.id), r.receivedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                          RankingReport::Printable(r.address.isEmpty() ? CollectorCommand::tr("(kein Absender)")
                                                                       : r.address),
                          CollectorCommand::tr("(%1 Bytes)").arg(r.rawSize), RankingReport::Printable(r.reason)));
    if (rejected.isEmpty())
        out.Line(CollectorCommand::tr("Keine abgelehnten Nachrichten."));
    return EX_OK;
}

} // namespace kw
