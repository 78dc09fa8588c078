/*
 * Prints the collector's totals, as JSON when --json is given and otherwise as translated text.
 * ReadOptions has to come before Run, because Run picks the form by json_. Both forms take their
 * figures from the same kind of Statistics result, so they count alike.
 */
#include "collector/StatisticsCommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/RankingReport.h"
#include "collector/SharedOptions.h"
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>

#include <sysexits.h>

namespace kw {

QList<QCommandLineOption> StatisticsCommand::Options() const
{
    return {SharedOptions::Json()};
}

std::optional<QString> StatisticsCommand::ReadOptions(const QCommandLineParser& parser, const CollectorContext&)
{
    json_ = parser.isSet(SharedOptions::Json());
    return std::nullopt;
}

int StatisticsCommand::Run(const Invocation& call, const CollectorContext&, TextOutput& out, TextOutput&)
{
    CollectorDatabase db(call.database);
    const CollectorStatistics s = db.Statistics();
    // The JSON keys are fixed and untranslated, so a program can read them whatever the process's
    // language. In the text form the places are filled one after another, which works because the
    // values are numbers and cannot bring in a marker of their own.
    if (json_)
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
