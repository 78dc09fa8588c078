#include "collector/Subcommand.h"

#include <algorithm>

namespace kw {

const std::vector<Subcommand>& Subcommand::All()
{
    using Access = Subcommand::Access;
    static const std::vector<Subcommand> table{
        {"einliefern", "deliver", Access::Creates, 0, 0, "",
         QT_TRANSLATE_NOOP("CollectorCommand", "eine Nachricht von der Standardeingabe erfassen (Zustell-Pipe)"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente."), Deliver},
        {"importieren", "import", Access::Creates, 1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "PFAD"),
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "alle Nachrichten eines Maildir (cur/, new/) oder einer mbox-Datei erfassen"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau einen Pfad (Maildir oder mbox-Datei)."), Import},
        {"http", "http", Access::Creates, 0, 0, "",
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "eine Nachricht als CGI-Programm eines Webservers erfassen (POST,\n"
                           "message/rfc822) und mit Platz und Verweis als JSON antworten"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente."), Http},
        {"rangliste", "ranking", Access::Reads, 0, 0, "",
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "bestes plausibles Ergebnis je Absenderadresse, höchstes zuerst\n"
                           "(Tabelle; --csv, --json oder --html DATEI, dazu --csv-datei\n"
                           "und --json-datei; --top N; --je-seite N Einträge je Seite;\n"
                           "--unplausibel: was nicht gezählt wird, mit Nummer;\n"
                           "--grund: warum ein Eintrag ungeprüft ist)"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente."), Ranking},
        {"ausblenden", "hide", Access::Changes, 1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "NR"),
         QT_TRANSLATE_NOOP("CollectorCommand", "das angenommene Ergebnis NR aus der Rangliste nehmen"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau eine Nummer (siehe rangliste)."), Hide},
        {"einblenden", "show", Access::Changes, 1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "NR"),
         QT_TRANSLATE_NOOP("CollectorCommand", "es wieder zeigen"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau eine Nummer (siehe rangliste)."), Show},
        {"abgelehnt", "rejected", Access::Reads, 0, 1, QT_TRANSLATE_NOOP("CollectorCommand", "[NR]"),
         QT_TRANSLATE_NOOP("CollectorCommand", "abgelehnte Nachrichten mit Grund; mit NR die ganze Nachricht"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt höchstens eine Nummer."), Rejected},
        {"statistik", "statistics", Access::Reads, 0, 0, "",
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "Anzahl angenommen, abgelehnt, verschiedene Absender, unplausibel,\n"
                           "ausgeblendet (--json möglich)"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente."), Statistics},
    };
    return table;
}

const Subcommand* Subcommand::Find(const QString& name)
{
    for (const Subcommand& command : All())
        if (name == QLatin1String(command.name) || name == QLatin1String(command.english))
            return &command;
    return nullptr;
}

QString Subcommand::BothNames(const QString& german, const QString& english)
{
    if (german == english)
        return german;
    //: A command's or option's German name (%1) and its English alias (%2): the reader's language first.
    return CollectorCommand::tr("%1, %2", "both names").arg(german, english);
}

QString Subcommand::HelpList()
{
    QString list;
    for (const Subcommand& command : All()) {
        QString left = BothNames(QLatin1String(command.name), QLatin1String(command.english));
        if (*command.argumentNames)
            left += QLatin1Char(' ') + CollectorCommand::tr(command.argumentNames);
        const QStringList lines = CollectorCommand::tr(command.help).split(QLatin1Char('\n'));
        // A name too long for the column stands on a line of its own, as GNU help does.
        list += QStringLiteral("  ") + left.leftJustified(21)
            + (left.size() > 21 ? QLatin1Char('\n') + QString(24, QLatin1Char(' ')) : QStringLiteral(" "))
            + lines.front() + QLatin1Char('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            list += QString(24, QLatin1Char(' ')) + lines[i] + QLatin1Char('\n');
    }
    return list;
}

std::optional<qint64> EntryNumber(const QString& text, TextOutput& err)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (ok && digits && number >= 1)
        return number;
    err.Line(CollectorCommand::tr("kringelwert-sammler: „%1“ ist keine Nummer (eine ganze Zahl ab 1).")
                 .arg(RankingReport::Printable(text)));
    return std::nullopt;
}

} // namespace kw
