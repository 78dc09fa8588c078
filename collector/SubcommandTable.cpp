/*
 * Holds the one list of subcommands and derives from it the lookup by name, the help, the
 * sentences that name commands and the set of options. A row joins a German and an English name
 * with a function that makes the command and its help text. Whoever needs to ask a command
 * something makes a fresh one and drops it again, so constructing a command should stay cheap and
 * without side effects. A new row thereby reaches lookup, help and options together.
 */
#include "collector/SubcommandTable.h"

#include "collector/DeliverCommand.h"
#include "collector/HideCommand.h"
#include "collector/HttpCommand.h"
#include "collector/ImportCommand.h"
#include "collector/RankingCommand.h"
#include "collector/RejectedCommand.h"
#include "collector/StatisticsCommand.h"

#include <QStringList>

#include <algorithm>

namespace kw {
namespace {

// Gives a command without constructor arguments a plain function for its row; HideCommand needs
// its flag, so its two rows use lambdas.
template <typename Command>
std::unique_ptr<Subcommand> Make()
{
    return std::make_unique<Command>();
}

} // namespace

const std::vector<SubcommandTable::Row>& SubcommandTable::All()
{
    // Built on first use and not changed afterwards, so the row pointers Find returns stay valid
    // while the program runs. The order here is also the order in the help.
    static const std::vector<Row> table{
        {"einliefern", "deliver", Make<DeliverCommand>,
         QT_TRANSLATE_NOOP("CollectorCommand", "eine Nachricht von der Standardeingabe erfassen (Zustell-Pipe)")},
        {"importieren", "import", Make<ImportCommand>,
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "alle Nachrichten eines Maildir (cur/, new/) oder einer mbox-Datei erfassen")},
        {"http", "http", Make<HttpCommand>,
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "eine Nachricht als CGI-Programm eines Webservers erfassen (POST,\n"
                           "message/rfc822) und mit Platz und Verweis als JSON antworten")},
        {"rangliste", "ranking", Make<RankingCommand>,
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "bestes plausibles Ergebnis je Absenderadresse, höchstes zuerst\n"
                           "(Tabelle; --csv, --json oder --html DATEI, dazu --csv-datei\n"
                           "und --json-datei; --top N; --je-seite N Einträge je Seite;\n"
                           "--unplausibel: was nicht gezählt wird, mit Nummer;\n"
                           "--grund: warum ein Eintrag ungeprüft ist)")},
        {"ausblenden", "hide", []() -> std::unique_ptr<Subcommand> { return std::make_unique<HideCommand>(true); },
         QT_TRANSLATE_NOOP("CollectorCommand", "das angenommene Ergebnis NR aus der Rangliste nehmen")},
        {"einblenden", "show", []() -> std::unique_ptr<Subcommand> { return std::make_unique<HideCommand>(false); },
         QT_TRANSLATE_NOOP("CollectorCommand", "es wieder zeigen")},
        {"abgelehnt", "rejected", Make<RejectedCommand>,
         QT_TRANSLATE_NOOP("CollectorCommand", "abgelehnte Nachrichten mit Grund; mit NR die ganze Nachricht")},
        {"statistik", "statistics", Make<StatisticsCommand>,
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "Anzahl angenommen, abgelehnt, verschiedene Absender, unplausibel,\n"
                           "ausgeblendet (--json möglich)")},
    };
    return table;
}

const SubcommandTable::Row* SubcommandTable::Find(const QString& name)
{
    // The comparison is exact, upper and lower case included; an abbreviated name finds nothing.
    for (const Row& row : All())
        if (name == QLatin1String(row.name) || name == QLatin1String(row.english))
            return &row;
    return nullptr;
}

QString SubcommandTable::BothNames(const QString& german, const QString& english)
{
    // "http" is the same in both languages and would otherwise be shown twice.
    if (german == english)
        return german;
    //: A command's or option's German name (%1) and its English alias (%2): the reader's language first.
    return CollectorCommand::tr("%1, %2", "both names").arg(german, english);
}

QString SubcommandTable::HelpList()
{
    QString list;
    for (const Row& row : All()) {
        QString left = BothNames(QLatin1String(row.name), QLatin1String(row.english));
        // The command is destroyed at the end of this declaration, so `names` has to point to a
        // string literal and not into the object. An empty one adds no trailing space.
        if (const char* arguments = row.make()->Positional().names; *arguments)
            left += QLatin1Char(' ') + CollectorCommand::tr(arguments);
        // Two spaces, 21 characters for the names and one more space make the 24 by which further
        // lines are indented. "statistik, statistics" has exactly 21 and keeps its help beside it;
        // "abgelehnt, rejected [NR]" has 24, so its help starts on the next line.
        const QStringList lines = CollectorCommand::tr(row.help).split(QLatin1Char('\n'));
        // A name too long for the column stands on a line of its own, as GNU help does.
        list += QStringLiteral("  ") + left.leftJustified(21)
            + (left.size() > 21 ? QLatin1Char('\n') + QString(24, QLatin1Char(' ')) : QStringLiteral(" "))
            + lines.front() + QLatin1Char('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            list += QString(24, QLatin1Char(' ')) + lines[i] + QLatin1Char('\n');
    }
    return list;
}

QString SubcommandTable::NamesThat(Subcommand::Access access)
{
    //: "en" in the English translation: the help's sentences name the commands in English.
    const bool english = CollectorCommand::tr("de", "language of the command names") == QLatin1String("en");
    QStringList names;
    for (const Row& row : All())
        if (row.make()->DatabaseAccess() == access)
            names << QLatin1String(english ? row.english : row.name);
    // Catches the empty list as well, on which takeLast must not be called.
    if (names.size() < 2)
        return names.join(QString());
    // Taken off before the rest is joined, so it is not named twice: a, b, c becomes "a, b und c".
    const QString last = names.takeLast();
    //: The last two of a list of names in a sentence ("rangliste, abgelehnt und statistik").
    return CollectorCommand::tr("%1 und %2", "the last two of a list").arg(names.join(QStringLiteral(", ")), last);
}

QList<QCommandLineOption> SubcommandTable::CommandOptions()
{
    QList<QCommandLineOption> options;
    // Rows can declare the same option, as the two of HideCommand or the users of --json do, and
    // the parser refuses a name it already has. The first declaration is kept. Whole name lists
    // are compared, aliases and their order included, so a shared option has to be declared alike
    // everywhere to count as one.
    for (const Row& row : All())
        for (const QCommandLineOption& option : row.make()->Options())
            if (std::none_of(options.begin(), options.end(),
                             [&](const QCommandLineOption& known) { return known.names() == option.names(); }))
                options << option;
    return options;
}

} // namespace kw
