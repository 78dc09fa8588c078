/*
 * Turns the program's arguments into one CommandLine: the common options plus a variant holding
 * the options of exactly one mode. Parse translates English option names to German, lets a single
 * QCommandLineParser read the arguments, has ReadMode pick the mode and then refuses the options
 * that belong to other modes. The type held in the variant is the only record of the chosen mode,
 * so Chooser, Exchanges and Send all work by asking for it. Wrong usage found here leaves as a
 * UsageError. The usage and help texts are plain strings beside this logic, except for the list of
 * aliases, which is built from the table of names.
 */
#include "cli/CommandLine.h"

#include "cli/OptionKeys.h"
#include "cli/OptionNames.h"
#include "cli/OptionReading.h"
#include "platform/CommandLineError.h"

#include <QCommandLineParser>

#include <type_traits>

namespace kw {
namespace {

// The mode is chosen by the option that names it, then reads its own options; one that
// names a mode wins over the ones below it, which it refuses in its own words.
CommandLine::Mode ReadMode(const QCommandLineParser& parser, OutputFormat format, int onlineProcessors)
{
    // Returns before the history and comparison commands are counted, so combining one of them
    // with the core map never reaches the message about two commands below.
    if (parser.isSet(OptionKey::CoreMap))
        return CoreMapOptions::Read(parser, format);
    // Collects the commands in the order of this list, not in the order typed. The message below
    // therefore names ShowHistory before Compare whichever came first on the command line.
    QStringList commands;
    for (const QString& command :
         {OptionKey::ShowHistory, OptionKey::RemoveHistory, OptionKey::Compare, OptionKey::Entry})
        if (parser.isSet(command))
            commands << command;
    // With three or four commands given, the message still names just the first two found. Past
    // this check the list holds one command or none, which the choice below relies on.
    if (commands.size() > 1)
        throw UsageError(OptionReading::tr("--%1 und --%2 lassen sich nicht verbinden").arg(commands[0], commands[1]));
    if (!commands.isEmpty()) {
        if (commands[0] == OptionKey::ShowHistory)
            return HistoryShowOptions::Read(parser, format);
        if (commands[0] == OptionKey::RemoveHistory)
            return HistoryRemovalOptions::Read(parser, format);
        if (commands[0] == OptionKey::Compare)
            return ComparisonOptions::Read(parser, format);
        // Entry is the only one of the four keys left here. A fifth key added to the list above
        // needs its own test before this line, or it would be read as an entry to send.
        return EntrySendOptions::Read(parser, format);
    }
    // Three options lead to the same type: starting a test, evaluating a log and resuming one.
    // Which of them it was can later be told from the `evaluate` and `resume` members, as Chooser
    // does.
    if (parser.isSet(OptionKey::Stability) || parser.isSet(OptionKey::Evaluate) || parser.isSet(OptionKey::Resume))
        return StabilityTestOptions::Read(parser, format);
    // The fallback when no option names a mode, so an empty command line ends here as well. This
    // is the only reader that gets the number of online processors.
    return TimedRunOptions::Read(parser, format, onlineProcessors);
}

// The option that chose the mode, for a message; empty for the timed runs, which none chooses.
QString Chooser(const CommandLine::Mode& mode)
{
    // The lambda is instantiated once for each type in the variant, and std::visit needs the same
    // return type from all of them, hence the spelled-out QString. The branches must be `if
    // constexpr`: with a plain `if`, the access to `evaluate` and `resume` would have to compile
    // for the types that lack these members too.
    return std::visit(
        [](const auto& options) -> QString {
            using Options = std::decay_t<decltype(options)>;
            // One type stands for three options here, so its values decide. A filled `evaluate`
            // wins over a filled `resume`, and with both empty the test itself was asked for.
            if constexpr (std::is_same_v<Options, StabilityTestOptions>)
                return !options.evaluate.isEmpty() ? OptionKey::Evaluate
                    : !options.resume.isEmpty()    ? OptionKey::Resume
                                                   : OptionKey::Stability;
            else if constexpr (std::is_same_v<Options, CoreMapOptions>)
                return OptionKey::CoreMap;
            else if constexpr (std::is_same_v<Options, HistoryShowOptions>)
                return OptionKey::ShowHistory;
            else if constexpr (std::is_same_v<Options, HistoryRemovalOptions>)
                return OptionKey::RemoveHistory;
            else if constexpr (std::is_same_v<Options, ComparisonOptions>)
                return OptionKey::Compare;
            else if constexpr (std::is_same_v<Options, EntrySendOptions>)
                return OptionKey::Entry;
            else
                return QString();
        },
        mode);
}

// Reduces options to one name each, so that lists of options can be compared as lists of strings.
QStringList Names(const QList<QCommandLineOption>& options)
{
    QStringList names;
    // The last of an option's names stands for it. Parse fills `declared` by the same rule, and
    // both have to keep to it: if one side took another name, an option of the chosen mode would
    // look like a foreign one in RefuseOthers.
    for (const QCommandLineOption& option : options)
        names << option.names().last();
    return names;
}

// Whether the mode talks to a server or a mail program, where --ca-zertifikat applies.
bool Exchanges(const CommandLine::Mode& mode)
{
    // Timed runs reach out only when a result is sent or reference values are fetched; plain runs
    // do not.
    if (const auto* runs = std::get_if<TimedRunOptions>(&mode))
        return runs->send || runs->references;
    // These two modes count as exchanging whatever their arguments are, so a comparison of two
    // local reports is included. The modes not named here yield false.
    return std::holds_alternative<ComparisonOptions>(mode) || std::holds_alternative<EntrySendOptions>(mode);
}

} // namespace

// The send options of the chosen mode, or null when it sends nothing; CollectorSend::Choose takes
// null in just that sense. The pointer leads into `mode` of this object, so it is valid only while
// the CommandLine lives and its mode is not replaced. Timed runs carry the options optionally,
// whereas sending a history entry always has them.
const SendOptions* CommandLine::Send() const
{
    if (const auto* runs = std::get_if<TimedRunOptions>(&mode))
        return runs->send ? &*runs->send : nullptr;
    if (const auto* entry = std::get_if<EntrySendOptions>(&mode))
        return &entry->send;
    return nullptr;
}

// The short form of the usage, a single string for the translator. Adjacent literals are joined by
// the compiler, so a line ends only where \n is written: the stability test's first line is spread
// over two literals and needs the space at the end of the first. The option names are typed out
// here and do not follow the table in OptionNames.
QString CommandLine::UsageLine()
{
    //: The option names stay; only the placeholders in capitals are translated.
    return CommandLine::tr(
        "Aufruf: kringelwert [-h] [-v] [-n N] [-t N|all] [-j] [-s]\n"
        "                   [--senden --nick=NICK --absender=ADRESSE [--sammler=URL|--per-mail]\n"
        "                    [--mailprogramm=PROGRAMM] [--ca-zertifikat=DATEI]]\n"
        "                   [--vergleichswerte=QUELLE]\n"
        "       kringelwert -d DAUER [-e [--reihenfolge=FOLGE] [--geschwister]] [--je-prozessor=DAUER|--lastwechsel] "
        "[--einheit=EINHEIT] [-w] [-j|--csv] [--diagramm=DATEI]\n"
        "                   [--protokoll=DATEI [--protokoll-ersetzen]]\n"
        "       kringelwert --auswerten=DATEI|--fortsetzen=DATEI [-j|--csv] [--diagramm=DATEI]\n"
        "       kringelwert --kernkarte [--einheit=EINHEIT] [-j|--csv] [--diagramm=DATEI]\n"
        "       kringelwert --verlauf [-j|--csv] [--diagramm=DATEI]\n"
        "       kringelwert --verlauf-loeschen=AUSWAHL|alle [--ja]\n"
        "       kringelwert --vergleich A B|LINK [-j]\n"
        "       kringelwert --senden --eintrag=N|beste --nick=NICK --absender=ADRESSE [-j]\n"
        "                   [--sammler=URL|--per-mail] [--ca-zertifikat=DATEI]");
}

namespace {

// The other language's name of every option, two to a line, from the one table of names.
QString AliasList()
{
    //: The heading of the help's list of every option under both its names; in English, that
    //: the German names work too.
    QString list = QLatin1Char('\n') + CommandLine::tr("Jede lange Option gilt auch unter ihrem englischen Namen:\n");
    // Taking the pairs from the table means that a new entry there appears in the help without any
    // change to this function.
    const std::vector<OptionName>& names = OptionNames::All();
    for (std::size_t i = 0; i < names.size(); ++i) {
        //: An option's German name (%1) and its English alias (%2): the reader's language first.
        const QString pair = CommandLine::tr("--%1, --%2", "both names")
                                 .arg(QLatin1String(names[i].german), QLatin1String(names[i].english));
        // Odd indexes close a line, and so does the last entry, so that the list ends with a line
        // break even for an odd number of names. With five names, 0 and 1 share a line, 2 and 3
        // the next, and 4 both opens and closes the third.
        const bool endsLine = i % 2 == 1 || i + 1 == names.size();
        // The first pair of a line is indented by two and padded to 40 characters, which puts the
        // second pair at column 42, counted from 0. leftJustified does not cut here: a pair longer
        // than 40 characters stays whole and pushes its neighbour to the right.
        list += (i % 2 == 0 ? QStringLiteral("  ") : QString())
            + (endsLine ? pair + QLatin1Char('\n') : pair.leftJustified(40));
    }
    return list;
}

} // namespace

// The full help as one translatable string, followed by the generated alias list. Defaults,
// limits, file names and return codes are written out as text, and nothing ties them to the
// classes that read the options or to the code that returns the values. Whoever changes one of
// those has to change this text and its translations as well.
QString CommandLine::HelpText()
{
    //: The option names stay (they are the program's interface); align the descriptions at column 25.
    const QString options = CommandLine::tr(
        "Aufruf: kringelwert [OPTION…]\n"
        "Ohne Option öffnet Kringelwert sein Fenster. Mit Optionen misst es ohne Fenster\n"
        "und ohne Bildschirm: erst den Prozessortakt, dann die Läufe, dann noch einmal den Takt.\n"
        "Ein Lauf ist eine Zeichnung des Apfelmännchens (212 × 193 Punkte, Grenze 100000)\n"
        "wie nach „Start“ im Fenster; jedes Bild wird mit dem exakten verglichen.\n"
        "\n"
        "  -h, --help            diese Hilfe zeigen\n"
        "  -v, --version         die Version zeigen\n"
        "  -n, --runs=N          N Läufe nacheinander auf einem Thread (Vorgabe 3, N ≥ 1)\n"
        "  -t, --threads=N|all   zusätzlich N Zeichnungen gleichzeitig, jede ein eigenes Bild\n"
        "                        (all: so viele, wie Prozessoren online sind): der Mehrkernwert\n"
        "  -j, --json            ein JSON-Dokument auf der Standardausgabe statt der Tabelle\n"
        "  -s, --save            den besten gültigen Lauf nach der Bestwert-Regel in result.bh\n"
        "                        im Arbeitsverzeichnis speichern; ohne diese Option wird keine\n"
        "                        Datei angefasst\n"
        "      --senden          den besten gültigen Lauf (wie result.bh, als Ergebnis.bh) und\n"
        "                        das JSON-Dokument (als Bericht.json) an die Rangliste senden:\n"
        "                        über HTTPS an den Sammler, wenn eine Adresse gesetzt ist\n"
        "                        (--sammler, KRINGELWERT_SAMMLER oder eingebaut), sonst per\n"
        "                        Mail; vorher steht auf der Fehlerausgabe, was wohin geht.\n"
        "                        Über HTTPS kommt die Antwort sofort: angenommen mit dem Platz,\n"
        "                        schon bekannt oder abgelehnt, dazu der Link des Eintrags\n"
        "                        (mit -j im JSON-Dokument unter „submission“).\n"
        "                        Ein falsches Bild wird nie gesendet\n"
        "      --nick=NICK       mit --senden: der Name in der Rangliste\n"
        "      --absender=ADRESSE\n"
        "                        mit --senden: deine eMail-Adresse (name@domain.de)\n"
        "      --sammler=URL     mit --senden: über HTTPS an diese Adresse senden (https://…);\n"
        "                        gesendet wird dieselbe Mail, die sonst das Mailprogramm bekäme\n"
        "      --per-mail        mit --senden: per Mail senden, auch wenn eine Adresse gesetzt ist\n"
        "      --mailprogramm=PROGRAMM\n"
        "                        mit --senden: dieses Programm (mit der Art von sendmail\n"
        "                        aufgerufen, z. B. /usr/bin/msmtp) statt des in\n"
        "                        KRINGELWERT_SENDMAIL genannten oder des sendmail des Systems;\n"
        "                        ob es da und ausführbar ist, wird vor der Messung geprüft;\n"
        "                        damit wird per Mail gesendet\n"
        "      --ca-zertifikat=DATEI\n"
        "                        den Zertifizierungsstellen in DATEI (PEM) neben denen des\n"
        "                        Systems vertrauen, für --senden, --vergleichswerte und\n"
        "                        --vergleich (ein eigener Sammler, ein Testserver)\n"
        "      --vergleichswerte=QUELLE\n"
        "                        den Bestwert aus result.bh (mit --runs auch den Median\n"
        "                        dieser Messung) mit echten Rechnern vergleichen: mit Median\n"
        "                        und Bestwert desselben Prozessormodells und mit allen\n"
        "                        Ergebnissen der Rangliste. QUELLE ist die rangliste.json\n"
        "                        eines Sammlers, als Datei oder http(s)-Adresse (leer: die\n"
        "                        eingebaute Vorgabe). Die letzte gute Kopie liegt in\n"
        "                        ~/.local/share/kringelwert/ und springt ein, wenn die\n"
        "                        Quelle nicht erreichbar ist. Gesendet wird nichts\n"
        "      --ohne-verlauf    diese Messung nicht in den Verlauf aufnehmen (für Skripte, CI)\n"
        "\n"
        "Verlauf (jede Messung landet in $XDG_DATA_HOME/kringelwert/verlauf.jsonl; es wird\n"
        "nichts gemessen, und der Verlauf verlässt den Rechner nie):\n"
        "      --verlauf         den Verlauf als Tabelle zeigen (mit -j als JSON, mit --csv als CSV)\n"
        "      --csv             CSV mit Kopfzeile auf der Standardausgabe (mit --verlauf, dem\n"
        "                        Dauertest und der Kernkarte)\n"
        "      --diagramm=DATEI  mit --verlauf: die Punkte über die Zeit als Diagramm (.svg/.png)\n"
        "      --verlauf-loeschen=AUSWAHL|alle\n"
        "                        Einträge oder den ganzen Verlauf löschen; fragt auf einem\n"
        "                        Terminal nach, ohne Terminal nur mit --ja\n"
        "      --ja              mit --verlauf-loeschen: ohne Rückfrage löschen\n"
        "      --vergleich A B   zwei Ergebnisse vergleichen: Median, Streuung, Unterschied, ob er\n"
        "                        über dem Rauschen liegt, und jede unterschiedliche Bedingung.\n"
        "                        A und B sind JSON-Berichte (-j), eine AUSWAHL aus dem Verlauf\n"
        "                        oder der Link eines Eintrags beim Sammler (https://…/….html;\n"
        "                        geladen wird der Bericht daneben, ….json)\n"
        "      --eintrag=N|beste mit --senden: statt zu messen den Eintrag N des Verlaufs (oder den\n"
        "                        mit dem besten Punktwert) mit seinem Bericht senden\n"
        "AUSWAHL: eine Nummer („7“), ein Bereich („3-9“) oder Begriffe, mit Komma verbunden:\n"
        "„letzte:N“, „erste:N“, „vor:DATUM“, „ab:DATUM“ (DATUM wie 2026-12-01 oder\n"
        "2026-12-01T18:00, Ortszeit), z. B. „letzte:5,vor:2026-12-01“.\n"
        "\n"
        "Dauertest (statt der Läufe; es wird kein Punktwert gezeigt und nichts gespeichert):\n"
        "  -d, --dauertest=DAUER  DAUER lang (z. B. 30s, 10m, 2h) das exakte Bild immer wieder\n"
        "                         berechnen und jedes prüfen: ein Thread je Prozessor, jeder\n"
        "                         fest auf seinem Prozessor\n"
        "  -e, --einzeln          ein einziger Thread wandert von Prozessor zu Prozessor, die\n"
        "                         anderen ruhen: findet den einen schwachen Kern\n"
        "      --je-prozessor=DAUER\n"
        "                         mit --einzeln: so lange auf jedem Prozessor (Vorgabe 1m)\n"
        "      --lastwechsel      Phasen voller Last und des Leerlaufs wechseln (von 30 s bis\n"
        "                         20 ms); mit --einzeln wandert der Thread mit den Phasen,\n"
        "                         in einer Phase nach jedem Bild ohne Pause\n"
        "      --einheit=EINHEIT  die Recheneinheit, die der Test belastet: x87 (Vorgabe),\n"
        "                         sse2 (IEEE double, skalar), avx2 (4 Punkte zugleich, FMA),\n"
        "                         avx512 (8 Punkte zugleich, FMA) oder alle, die der Prozessor\n"
        "                         hat, Bild für Bild im Wechsel; jede mit ihrem exakten Bild\n"
        "      --reihenfolge=FOLGE\n"
        "                         mit --einzeln: reihe (Vorgabe), verteilt (abwechselnd\n"
        "                         entfernte Kerne: 0, n/2, 1, n/2+1, …) oder zufall[:STARTWERT]\n"
        "                         (der Startwert wird gezeigt und wiederholt die Reihenfolge)\n"
        "      --geschwister      mit --einzeln: jeder physische Kern mit allen SMT-Geschwistern\n"
        "                         zugleich (ein Thread je Geschwister, jedes mit eigenen\n"
        "                         Bildern); die Reihenfolge geht über die Kerne\n"
        "  -w, --weiter           nach einem falschen Bild weiterrechnen und die Fehler je\n"
        "                         Prozessor zählen (Vorgabe: beim ersten Fehler aufhören)\n"
        "      --diagramm=DATEI   Temperatur, Takt und Bilder je Minute über die Zeit als\n"
        "                         Diagramm (DATEI endet auf .svg oder .png)\n"
        "      --protokoll=DATEI  jedes Ereignis sofort als eine JSON-Zeile in DATEI schreiben\n"
        "                         und auf die Platte zwingen: übersteht einen Absturz.\n"
        "                         DATEI ist neu oder leer (ein Protokoll hält einen Test)\n"
        "      --protokoll-ersetzen\n"
        "                         mit --protokoll: eine DATEI, in der schon etwas steht, ersetzen\n"
        "      --auswerten=DATEI  ein Protokoll lesen (auch ein abgebrochenes) und die\n"
        "                         Zusammenfassung mit dem Urteil zeigen\n"
        "      --fortsetzen=DATEI den Test eines abgebrochenen Protokolls mit denselben\n"
        "                         Einstellungen und der restlichen Zeit fortsetzen; einzeln\n"
        "                         geht es mit dem Prozessor nach dem weiter, der lief\n"
        "Mit -j kommt auch das Ergebnis des Dauertests als ein JSON-Dokument. Auf einem\n"
        "Terminal zeigt eine Statuszeile den Stand; Strg+C beendet den Test sauber\n"
        "mit der Zusammenfassung.\n"
        "\n"
        "Kernkarte:\n"
        "      --kernkarte        die Zeichnung eines Laufs auf jedem erlaubten Prozessor\n"
        "                         nacheinander messen und prüfen: Zeit und Punktwert, Kern,\n"
        "                         Paket, SMT-Geschwister und Kernart (oder höchster Takt) je\n"
        "                         Prozessor, schnellster und langsamster markiert; mit -j als\n"
        "                         JSON, mit --diagramm=DATEI als Diagramm (.svg/.png); mit\n"
        "                         --einheit mit einer anderen Recheneinheit (Punktwert nur x87)\n"
        "\n"
        "Rückgabewerte:\n"
        "  0  Erfolg\n"
        "  1  ein anderer Fehler während der Messung\n"
        "  2  falsche Option oder falscher Wert, auch eine Recheneinheit, die der\n"
        "     Prozessor nicht hat\n"
        "  3  ein Lauf hat ein falsches Bild berechnet (nie gespeichert), im Dauertest\n"
        "     oder auf einem Prozessor der Kernkarte\n"
        "  4  result.bh konnte nicht gelesen oder gespeichert werden\n"
        "  5  der Dauertest wurde abgebrochen (Strg+C, SIGTERM), bevor die Zeit um war;\n"
        "     bis dahin waren alle Bilder exakt (ein falsches Bild ergibt immer 3)\n"
        "  6  --senden: kein brauchbares Mailprogramm oder keine brauchbare Adresse des\n"
        "     Sammlers (vor der Messung geprüft), das Mailprogramm hat die Mail nicht\n"
        "     angenommen, oder der Sammler hat nicht angenommen (abgelehnt, „später noch\n"
        "     einmal“, keine Antwort); „schon bekannt“ ist ein Erfolg\n"
        "  7  Dauertest: alle Bilder exakt, aber der Kernel zählte währenddessen\n"
        "     Hardwarefehler (Maschinenprüfung, EDAC, Kernel-Protokoll)\n"
        "  8  Dauertest: das Protokoll endet ohne Abschluss oder erzählt von einem\n"
        "     Absturz; bis dahin waren alle Bilder exakt\n"
        "  9  der Verlauf konnte nicht gelesen oder geschrieben werden, oder ein Bericht für\n"
        "     --vergleich nicht (die Messung selbst ist dann gültig ausgegeben)\n"
        " 10  --vergleichswerte: weder die Quelle noch eine frühere Kopie ergab Werte\n"
        " 11  Dauertest: kein Urteil, weil ein Prozessor kein Bild fertig berechnet hat\n"
        "     (zu kurz, oder abgebrochen, bevor jeder eines fertig hatte)\n"
        " 69  ohne Option: kein Bildschirm für das Fenster (DISPLAY und WAYLAND_DISPLAY leer)\n"
        "\n"
        "Umgebung:\n"
        "  KRINGELWERT_SENDMAIL  das Mailprogramm für --senden und das Fenster\n"
        "  KRINGELWERT_SAMMLER   die https-Adresse des Sammlers für --senden und das Fenster\n"
        "                        (statt der eingebauten; ohne eine wird gemailt)\n");
    // The aliases are appended outside the translated block, so a new option name does not alter
    // the long string and its translation stays matched.
    return options + AliasList();
}

// Reads the arguments in a fixed order: translate the names, parse, read the common options,
// choose the mode, refuse foreign options, read the authority file's option. Each step uses what
// an earlier one produced. The mode readers need the output format, and both the refusal and the
// authority check need the mode. Errors are thrown as UsageError, so a returned CommandLine has
// passed all of these steps.
CommandLine CommandLine::Parse(const QStringList& given, int onlineProcessors)
{
    // The English names of the long options are aliases of the German ones the parser knows.
    const QStringList arguments = OptionNames::ToGerman(given);
    // Knows the German names only. That works because the arguments were translated first; an
    // English name reaching it untranslated would be an unknown option.
    QCommandLineParser parser;
    // Letters after a single dash are separate short options: -js means -j and -s, not an option
    // named js.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options may follow positional arguments. In "--vergleich A B -j" the -j is still read as an
    // option and not as one more argument.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // One parser knows every mode's options; an option two modes share is declared by both
    // alike and added once.
    QStringList declared;
    // Every mode's options are registered although only one mode will be chosen, because the mode
    // is known only after parsing. A mode left out of this list would have its options rejected as
    // unknown before ReadMode could see them.
    for (const QList<QCommandLineOption>& options :
         {CommonOptions::Declared(), TimedRunOptions::Declared(), StabilityTestOptions::Declared(),
          CoreMapOptions::Declared(), HistoryShowOptions::Declared(), HistoryRemovalOptions::Declared(),
          ComparisonOptions::Declared(), EntrySendOptions::Declared()})
        for (const QCommandLineOption& option : options)
            if (!declared.contains(option.names().last())) {
                // The first declaration of a shared option is the one the parser gets; later ones
                // under the same last name are skipped, since QCommandLineParser does not accept a
                // name twice. The list has a second use below, where it tells RefuseOthers about
                // every option there is.
                declared << option.names().last();
                parser.addOption(option);
            }
    // parse() reports failure to the caller, where process() would print a message and end the
    // program itself. That lets a bad option leave as a UsageError like the other mistakes.
    if (!parser.parse(arguments))
        throw UsageError(CommandLineError(parser));
    // Only a comparison takes free arguments. The check asks for the option itself, as the mode
    // has not been chosen yet, and the message names just the first argument that is out of place.
    if (!parser.positionalArguments().isEmpty() && !parser.isSet(OptionKey::Compare))
        throw UsageError(
            tr("unerwartetes Argument %1").arg(OptionReading::Quoted(parser.positionalArguments().first())));

    CommandLine result;
    // Has to come before ReadMode, which hands the format read here to the reader of whichever
    // mode is chosen.
    result.common = CommonOptions::Read(parser);
    result.mode = ReadMode(parser, result.common.format, onlineProcessors);
    // What the chosen mode does not declare is another mode's, and refused.
    const QStringList own = Names(CommonOptions::Declared())
        + std::visit([](const auto& options) { return Names(std::decay_t<decltype(options)>::Declared()); },
                     result.mode);
    // An option in `declared` but missing from `own` belongs to another mode. `own` joins the
    // common options with those of the type now held in `result.mode`, so this cannot run before
    // ReadMode. Chooser gives the name of the option that chose the mode; it is empty for timed
    // runs, which no option chooses.
    OptionReading::RefuseOthers(parser, own, declared, Chooser(result.mode));
    // Kept for last because Exchanges judges the finished mode, including whether timed runs send
    // or fetch anything. Foreign options have been refused by then, so their message comes before
    // one about the authority file.
    result.common.ReadAuthority(parser, Exchanges(result.mode));
    return result;
}

} // namespace kw
