// importieren: every message of a Maildir or an mbox file, committed in batches of a few
// hundred (CollectorDatabase::Batch) while the next messages are read on a thread of their
// own (MailboxReader). A message the database refuses costs only itself; a
// kill loses at most the batch under way, which was never reported, and a second import
// of the same mailbox records nothing twice.
#include "collector/Subcommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/MailboxReader.h"

#include <optional>
#include <sysexits.h>

namespace kw {
namespace {

// Messages read ahead hold at most this much beside the batch under way.
constexpr qint64 AheadBytes = 64 * 1024 * 1024;

} // namespace

int Import(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    CollectorDatabase db(call.database);
    qint64 accepted = 0, rejected = 0, known = 0, refused = 0;
    std::optional<CollectorDatabase::Batch> batch;
    QList<std::pair<QString, bool>> pending; // each message's key and whether it was accepted
    const auto commit = [&] {
        const QList<CollectorDatabase::Batch::Outcome> outcomes = batch->Commit();
        for (qsizetype i = 0; i < outcomes.size(); ++i) {
            const auto& [key, isAccepted] = pending[i];
            if (const auto& refusal = outcomes[i].refused) {
                ++refused;
                err.Line(CollectorCommand::tr("kringelwert-sammler: Nachricht %1 nicht erfasst: %2")
                             .arg(RankingReport::Printable(key), RankingReport::Printable(refusal->Message())));
            } else if (!outcomes[i].stored) {
                ++known;
            } else {
                ++(isAccepted ? accepted : rejected);
            }
        }
        batch.reset();
        pending.clear();
    };
    // Two batches ahead: the next one is being read while the last is written.
    MailboxReader reader(call.arguments[0], context.now, 2 * qsizetype(call.importBatch), AheadBytes);
    while (std::optional<MailboxReader::Item> item = reader.Next()) {
        if (!item->submission) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 übersprungen: %2")
                         .arg(RankingReport::Printable(item->skippedPath), item->skippedReason));
            continue;
        }
        if (!batch)
            batch.emplace(db);
        pending.emplace_back(item->submission->key, item->submission->accepted);
        batch->Add(std::move(*item->submission));
        if (batch->Size() == call.importBatch)
            commit();
    }
    if (batch)
        commit();
    const qint64 all = accepted + rejected + known + refused;
    if (refused == 0) {
        out.Line(CollectorCommand::tr("%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst.")
                     .arg(all)
                     .arg(accepted)
                     .arg(rejected)
                     .arg(known));
        return EX_OK;
    }
    out.Line(CollectorCommand::tr("%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst, %5 nicht erfasst.")
                 .arg(all)
                 .arg(accepted)
                 .arg(rejected)
                 .arg(known)
                 .arg(refused));
    return EX_DATAERR;
}

} // namespace kw
