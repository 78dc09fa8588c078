/*
 * Takes one message from standard input, has it judged and stored, and prints one line saying
 * whether it was already known, accepted or refused. ReadOptions has to come before Run, which
 * hands the limit read there to the deadline.
 */
#include "collector/DeliverCommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/DeliveryDeadline.h"
#include "collector/Plausibility.h"
#include "collector/RankingReport.h"
#include "collector/RawMessage.h"
#include "collector/RejectionReason.h"
#include "collector/SharedOptions.h"

#include <sysexits.h>

namespace kw {

QList<QCommandLineOption> DeliverCommand::Options() const
{
    return {SharedOptions::Deadline()};
}

std::optional<QString> DeliverCommand::ReadOptions(const QCommandLineParser& parser, const CollectorContext&)
{
    return SharedOptions::ReadDeadline(parser, deadline_);
}

int DeliverCommand::Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    RawMessage raw;
    // Without a readable input nothing is opened or stored; EX_TEMPFAIL makes the mail system keep
    // the message and try again.
    if (!context.in || !RawMessage::Read(*context.in, raw)) {
        err.Line(
            CollectorCommand::tr("kringelwert-sammler: Die Nachricht lässt sich nicht von der Standardeingabe lesen."));
        return EX_TEMPFAIL;
    }
    const Submission submission = Submission::FromMessage(raw, context.now());
    // Declared before the database and so destroyed after it: opening, storing and closing all
    // fall under the limit.
    const DeliveryDeadline deadline(deadline_, context.deliveryExpired);
    CollectorDatabase db(call.database);
    const bool stored = db.Store(submission);
    if (!stored)
        out.Line(CollectorCommand::tr("Schon erfasst: %1").arg(RankingReport::Printable(submission.key)));
    else if (submission.accepted)
        out.Line(CollectorCommand::tr("Angenommen: %1, %2 Kw @ %3 MHz%4")
                     .arg(RankingReport::Printable(submission.address), QString::number(submission.score),
                          QString::number(submission.clockMHz),
                          Plausibility::Plausible(submission.score, submission.clockMHz)
                              ? QString()
                              : CollectorCommand::tr(" (unplausibel, wird nicht gezählt)")));
    else
        out.Line(CollectorCommand::tr("Abgelehnt: %1")
                     .arg(RankingReport::Printable(RejectionReason::FromText(submission.reason).Text())));
    // A refused or repeated message ends in EX_OK as well. It has been dealt with, and a failure
    // code would make the mail system bounce it or send it again.
    return EX_OK;
}

} // namespace kw
