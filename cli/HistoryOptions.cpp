/*
 * Declares and reads the options of the commands that work on the stored history. Each Read first
 * refuses options that belong to a measurement, then an output format the command cannot write,
 * and only then takes its own values; the first conflict found ends it with a UsageError. A Read
 * expects its command's option to be set, because it takes the last of that option's values
 * without asking whether there is one.
 */
#include "cli/HistoryOptions.h"

#include "cli/OptionKeys.h"
#include "cli/OptionReading.h"
#include "cli/Reporters.h"

namespace kw {
namespace {

// A command on the history measures nothing, so what belongs to a measurement is refused.
void RefuseMeasuring(const QCommandLineParser& parser, const QString& command)
{
    for (const QString& measuring :
         {OptionKey::Runs, OptionKey::Threads, OptionKey::Save, OptionKey::Stability, OptionKey::Evaluate,
          OptionKey::Resume, OptionKey::NoHistory, OptionKey::References})
        if (parser.isSet(measuring))
            throw UsageError(OptionReading::tr("--%1 gehört zu einer Messung und lässt sich nicht mit --%2 verbinden")
                                 .arg(measuring, command));
}

} // namespace

// An option declared without a value name is a plain switch; one with a name, such as AUSWAHL
// below, takes a value.
QList<QCommandLineOption> HistoryShowOptions::Declared()
{
    return {{OptionKey::ShowHistory, QString()}, OptionReading::DiagramOption()};
}

QList<QCommandLineOption> HistoryRemovalOptions::Declared()
{
    return {{OptionKey::RemoveHistory, QString(), QStringLiteral("AUSWAHL")}, {OptionKey::Yes, QString()}};
}

QList<QCommandLineOption> ComparisonOptions::Declared()
{
    return {{OptionKey::Compare, QString(), QStringLiteral("A")}};
}

QList<QCommandLineOption> EntrySendOptions::Declared()
{
    // The list type is spelled out because a bare braced list cannot stand before the plus sign.
    return QList<QCommandLineOption>{{OptionKey::Entry, QString(), QStringLiteral("N")}} + SendOptions::Declared();
}

HistoryShowOptions HistoryShowOptions::Read(const QCommandLineParser& parser, OutputFormat format)
{
    RefuseMeasuring(parser, OptionKey::ShowHistory);
    OptionReading::RequireFormat(format, Reporters::History().Has(format));
    HistoryShowOptions result;
    result.format = format;
    // Without the option the diagram stays empty, which means none.
    if (parser.isSet(OptionKey::Diagram))
        result.diagram = OptionReading::Diagram(parser);
    return result;
}

HistoryRemovalOptions HistoryRemovalOptions::Read(const QCommandLineParser& parser, OutputFormat format)
{
    RefuseMeasuring(parser, OptionKey::RemoveHistory);
    // Removing writes no report; -j asks for nothing it could refuse.
    OptionReading::RequireFormat(format, format != OutputFormat::Csv);
    HistoryRemovalOptions result;
    // The last one given wins: with the selections 3 and then 3-9, only 3-9 counts. Trimming comes
    // before the test, so a selection of blanks is refused as empty.
    result.selection = parser.values(OptionKey::RemoveHistory).last().trimmed();
    if (result.selection.isEmpty())
        throw UsageError(OptionReading::tr("--verlauf-loeschen braucht eine Auswahl (z. B. „3“, „3-9“, "
                                           "„letzte:5“) oder „alle“"));
    result.yes = parser.isSet(OptionKey::Yes);
    return result;
}

ComparisonOptions ComparisonOptions::Read(const QCommandLineParser& parser, OutputFormat format)
{
    RefuseMeasuring(parser, OptionKey::Compare);
    OptionReading::RequireFormat(format, Reporters::Comparison().Has(format));
    // The option itself takes only A; B arrives as a positional argument. So exactly one
    // positional is right, and A B C is refused because it leaves two.
    if (parser.positionalArguments().size() != 1)
        throw UsageError(OptionReading::tr("--vergleich braucht zwei Ergebnisse: kringelwert --vergleich A B"));
    return ComparisonOptions{format, parser.values(OptionKey::Compare).last(), parser.positionalArguments().first()};
}

EntrySendOptions EntrySendOptions::Read(const QCommandLineParser& parser, OutputFormat format)
{
    // This comes first because the result of SendOptions::Read is dereferenced below without a
    // test.
    if (!parser.isSet(OptionKey::Send))
        throw UsageError(OptionReading::tr("--eintrag gilt nur mit --senden"));
    RefuseMeasuring(parser, OptionKey::Entry);
    // The answer as a document, or the words on the error output.
    OptionReading::RequireFormat(format, format != OutputFormat::Csv);
    EntrySendOptions result;
    result.format = format;
    result.send = *SendOptions::Read(parser);
    result.entry = parser.values(OptionKey::Entry).last().trimmed();
    return result;
}

} // namespace kw
