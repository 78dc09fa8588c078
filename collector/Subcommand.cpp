#include "collector/Subcommand.h"

#include <algorithm>

namespace kw {

const std::vector<Subcommand>& Subcommand::All()
{
    using Access = Subcommand::Access;
    static const std::vector<Subcommand> table{
        {"einliefern", Access::Creates, 0, 0, "",
         QT_TRANSLATE_NOOP("CollectorCommand", "eine Nachricht von der Standardeingabe erfassen (Zustell-Pipe)"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente."), Deliver},
        {"importieren", Access::Creates, 1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "PFAD"),
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "alle Nachrichten eines Maildir (cur/, new/) oder einer mbox-Datei erfassen"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau einen Pfad (Maildir oder mbox-Datei)."), Import},
        {"http", Access::Creates, 0, 0, "",
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "eine Nachricht als CGI-Programm eines Webservers erfassen (POST,\n"
                           "message/rfc822) und mit Platz und Verweis als JSON antworten"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente."), Http},
        {"rangliste", Access::Reads, 0, 0, "",
         QT_TRANSLATE_NOOP("CollectorCommand",
                           "bestes plausibles Ergebnis je Absenderadresse, höchstes zuerst\n"
                           "(Tabelle; --csv, --json oder --html DATEI, dazu --csv-datei\n"
                           "und --json-datei; --top N; --je-seite N Einträge je Seite;\n"
                           "--unplausibel: was nicht gezählt wird, mit Nummer;\n"
                           "--grund: warum ein Eintrag ungeprüft ist)"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente."), Ranking},
        {"ausblenden", Access::Changes, 1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "NR"),
         QT_TRANSLATE_NOOP("CollectorCommand", "das angenommene Ergebnis NR aus der Rangliste nehmen"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau eine Nummer (siehe rangliste)."), Hide},
        {"einblenden", Access::Changes, 1, 1, QT_TRANSLATE_NOOP("CollectorCommand", "NR"),
         QT_TRANSLATE_NOOP("CollectorCommand", "es wieder zeigen"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 braucht genau eine Nummer (siehe rangliste)."), Hide},
        {"abgelehnt", Access::Reads, 0, 1, QT_TRANSLATE_NOOP("CollectorCommand", "[NR]"),
         QT_TRANSLATE_NOOP("CollectorCommand", "abgelehnte Nachrichten mit Grund; mit NR die ganze Nachricht"),
         QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt höchstens eine Nummer."), Rejected},
        {"statistik", Access::Reads, 0, 0, "",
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
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

QString Subcommand::HelpList()
{
    QString list;
    for (const Subcommand& command : All()) {
        QString left = QLatin1String(command.name);
        if (*command.argumentNames)
            left += QLatin1Char(' ') + CollectorCommand::tr(command.argumentNames);
        const QStringList lines = CollectorCommand::tr(command.help).split(QLatin1Char('\n'));
        list += QStringLiteral("  ") + left.leftJustified(21) + QLatin1Char(' ') + lines.front() + QLatin1Char('\n');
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
