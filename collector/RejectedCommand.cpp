/*
 * Answers abgelehnt in two forms: without an argument it lists the rejected messages with number,
 * time, sender, size and reason, and with a number it puts out that one message. ReadOptions has
 * to run before Run, since it leaves the choice of raw output in raw_. Run checks the number first
 * and opens the database only for a well-formed call.
 */
#include "collector/RejectedCommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/RankingReport.h"
#include "collector/TerminalText.h"

#include <QCommandLineParser>

#include <sysexits.h>

namespace kw {
namespace {

QCommandLineOption RawOption()
{
    return QCommandLineOption(
        QStringList{QStringLiteral("roh"), QStringLiteral("raw")},
        CollectorCommand::tr("abgelehnt NR: die Nachricht unverändert, auch auf einem Terminal."));
}

} // namespace

QList<QCommandLineOption> RejectedCommand::Options() const
{
    return {RawOption()};
}

std::optional<QString> RejectedCommand::ReadOptions(const QCommandLineParser& parser, const CollectorContext&)
{
    // The parser looks an option up by its name, so a newly built copy asks for the one Options
    // declared.
    raw_ = parser.isSet(RawOption());
    return std::nullopt;
}

int RejectedCommand::Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    std::optional<qint64> id;
    if (call.arguments.size() == 1 && !(id = EntryNumber(call.arguments[0], err)))
        return EX_USAGE;
    CollectorDatabase db(call.database);
    if (id) {
        const QByteArray message = db.RejectedMessage(*id);
        // An empty result is taken to mean that no rejected message has this number.
        if (message.isEmpty()) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: keine abgelehnte Nachricht Nr. %1.")
                         .arg(RankingReport::Printable(call.arguments[0])));
            return EX_DATAERR;
        }
        // A pipe or file gets the message's bytes even without --roh; only a terminal gets the
        // converted form.
        out << (context.outIsTerminal && !raw_ ? TerminalText::Visible(message) : message);
        return EX_OK;
    }
    const QList<RejectedEntry> rejected = db.Rejected();
    // One arg call fills all five places at once, so a "%5" inside an address is not taken for a
    // place to fill.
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
