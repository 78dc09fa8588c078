/*
 * Lets every option in the table be given by its English name by rewriting the arguments before
 * they are parsed. ToGerman looks up each long option in All and puts the German name in its
 * place, leaving any value after the equals sign untouched.
 */
#include "cli/OptionNames.h"

namespace kw {

const std::vector<OptionName>& OptionNames::All()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<OptionName> names{
        {"dauertest", "stability-test"},
        {"einzeln", "one-by-one"},
        {"je-prozessor", "per-processor"},
        {"weiter", "keep-going"},
        {"diagramm", "diagram"},
        {"protokoll", "journal"},
        {"protokoll-ersetzen", "replace-journal"},
        {"auswerten", "evaluate"},
        {"fortsetzen", "resume"},
        {"lastwechsel", "load-change"},
        {"kernkarte", "core-map"},
        {"einheit", "unit"},
        {"reihenfolge", "order"},
        {"geschwister", "siblings"},
        {"senden", "send"},
        {"absender", "sender"},
        {"eintrag", "entry"},
        {"ohne-verlauf", "no-history"},
        {"verlauf", "history"},
        {"verlauf-loeschen", "delete-history"},
        {"ja", "yes"},
        {"vergleich", "compare"},
        {"mailprogramm", "mail-program"},
        {"vergleichswerte", "references"},
        {"sammler", "collector"},
        {"per-mail", "by-mail"},
        {"ca-zertifikat", "ca-certificate"},
    };
    return names;
}

QStringList OptionNames::ToGerman(const QStringList& arguments)
{
    QStringList out;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The program name, short options and plain words pass unchanged. A bare -- switches
        // options off for good, so whatever follows it is left alone.
        if (i == 0 || !options || !argument.startsWith(QLatin1String("--")) || argument.size() == 2) {
            options = options && argument != QLatin1String("--");
            out << argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // For --history=x the equals sign is at 9, so seven characters from 2 give history, and
        // the result is --verlauf=x. Without one, -1 takes the rest.
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        QString german = name;
        // Compares with name, not german, so a translated name is not looked up again. An unknown
        // name stays as given.
        for (const OptionName& row : All())
            if (name == QLatin1String(row.english))
                german = QString::fromLatin1(row.german);
        out << QStringLiteral("--") + german + (equals < 0 ? QString() : argument.mid(equals));
    }
    return out;
}

} // namespace kw
