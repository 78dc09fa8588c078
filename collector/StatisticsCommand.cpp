// statistik: how many messages were accepted, rejected and left out, and from how many senders.
#include "collector/Subcommand.h"

#include "collector/CollectorDatabase.h"
#include <QJsonDocument>
#include <QJsonObject>

#include <sysexits.h>

namespace kw {

int Statistics(const Invocation& call, const CollectorContext&, TextOutput& out, TextOutput&)
{
    CollectorDatabase db(call.database);
    const CollectorStatistics s = db.Statistics();
    if (call.json)
        out << (QJsonDocument(QJsonObject{{QStringLiteral("format"), RankingReport::Format},
                                          {QStringLiteral("accepted"), s.accepted},
                                          {QStringLiteral("rejected"), s.rejected},
                                          {QStringLiteral("senders"), s.senders},
                                          {QStringLiteral("implausible"), s.implausible},
                                          {QStringLiteral("hidden"), s.hidden}})
                    .toJson(QJsonDocument::Indented));
    else
        out.Line(CollectorCommand::tr("Angenommen: %1\nAbgelehnt: %2\nVerschiedene Absender: %3\n"
                                      "Unplausibel (nicht gezählt): %4\nAusgeblendet: %5")
                     .arg(s.accepted)
                     .arg(s.rejected)
                     .arg(s.senders)
                     .arg(s.implausible)
                     .arg(s.hidden));
    return EX_OK;
}

} // namespace kw
