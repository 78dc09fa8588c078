#include "cli/CommandLine.h"
#include "cli/OptionNames.h"

#include "cli/DurationText.h"
#include "mail/SenderAddress.h"
#include "references/ReferenceLoader.h"
#include "submission/SubmissionSettings.h"
#include "platform/CommandLineError.h"
#include "stability/ArithmeticUnit.h"
#include "stability/StabilityDiagram.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <random>

namespace kw {
namespace {

const QString Runs = QStringLiteral("runs");
const QString Threads = QStringLiteral("threads");
const QString Json = QStringLiteral("json");
const QString Save = QStringLiteral("save");
const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");
const QString Stability = QStringLiteral("dauertest");
const QString OneByOne = QStringLiteral("einzeln");
const QString Slice = QStringLiteral("je-prozessor");
const QString KeepGoing = QStringLiteral("weiter");
const QString Diagram = QStringLiteral("diagramm");
const QString Journal = QStringLiteral("protokoll");
const QString ReplaceJournal = QStringLiteral("protokoll-ersetzen");
const QString Evaluate = QStringLiteral("auswerten");
const QString Resume = QStringLiteral("fortsetzen");
const QString LoadChange = QStringLiteral("lastwechsel");
const QString CoreMap = QStringLiteral("kernkarte");
const QString Unit = QStringLiteral("einheit");
const QString Order = QStringLiteral("reihenfolge");
const QString Siblings = QStringLiteral("geschwister");
const QString Send = QStringLiteral("senden");
const QString Nick = QStringLiteral("nick");
const QString Sender = QStringLiteral("absender");
const QString Entry = QStringLiteral("eintrag");
const QString NoHistory = QStringLiteral("ohne-verlauf");
const QString ShowHistory = QStringLiteral("verlauf");
const QString Csv = QStringLiteral("csv");
const QString RemoveHistory = QStringLiteral("verlauf-loeschen");
const QString Yes = QStringLiteral("ja");
const QString Compare = QStringLiteral("vergleich");
const QString MailProgram = QStringLiteral("mailprogramm");
const QString References = QStringLiteral("vergleichswerte");
const QString Collector = QStringLiteral("sammler");
const QString ByMail = QStringLiteral("per-mail");
const QString Authority = QStringLiteral("ca-zertifikat");

QString Quoted(const QString& text)
{
    //: Quotation marks around a value from the command line.
    return CommandLine::tr("„%1“").arg(text);
}

// A whole number of at least 1 in plain decimal, or nothing.
std::optional<int> PositiveNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

std::int64_t DurationValue(const QCommandLineParser& parser, const QString& option)
{
    const QString value = parser.values(option).last();
    const std::optional<std::int64_t> ms = DurationText::Parse(value);
    if (!ms)
        throw UsageError(CommandLine::tr("ungültiger Wert %1 für --%2: erwartet wird eine Dauer wie „30s“, „10m“ "
                                         "oder „2h“ (ohne Einheit Sekunden), von 1 Sekunde bis 7 Tage")
                             .arg(Quoted(value), option));
    return *ms;
}

// The nickname goes into the From header as a display name: a control character there
// could end the header, so it is refused rather than quietly dropped.
bool NickAcceptable(const QString& nick)
{
    if (nick.trimmed().isEmpty() || nick.size() > CommandLine::MaxNickLength)
        return false;
    for (const QChar c : nick)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

void ReadSendOptions(const QCommandLineParser& parser, CommandLine& result)
{
    result.send = parser.isSet(Send);
    if (!result.send) {
        for (const QString& sending : {Nick, Sender, MailProgram, Collector, ByMail})
            if (parser.isSet(sending))
                throw UsageError(CommandLine::tr("--%1 gilt nur mit --senden").arg(sending));
        return;
    }
    if (!parser.isSet(Nick) || !parser.isSet(Sender) || parser.values(Nick).last().trimmed().isEmpty()
        || parser.values(Sender).last().trimmed().isEmpty())
        throw UsageError(SenderAddress::MissingText() + CommandLine::tr(" (--nick und --absender)"));
    result.nick = parser.values(Nick).last().trimmed();
    if (!NickAcceptable(result.nick))
        throw UsageError(CommandLine::tr("ungültiger Wert für --nick: erwartet wird ein Name mit höchstens %1 "
                                         "Zeichen ohne Steuerzeichen")
                             .arg(CommandLine::MaxNickLength));
    const std::optional<QString> address = SenderAddress::Parse(parser.values(Sender).last());
    if (!address)
        throw UsageError(SenderAddress::InvalidText());
    result.sender = *address;
    if (parser.isSet(MailProgram)) {
        result.mailProgram = parser.values(MailProgram).last();
        if (result.mailProgram.isEmpty())
            throw UsageError(CommandLine::tr("leerer Wert für --mailprogramm: erwartet wird ein Programm wie "
                                             "„/usr/bin/msmtp“"));
    }
    // A mail program named is a choice of mail.
    result.byMail = parser.isSet(ByMail) || parser.isSet(MailProgram);
    if (parser.isSet(Collector)) {
        for (const QString& mailing : {ByMail, MailProgram})
            if (parser.isSet(mailing))
                throw UsageError(CommandLine::tr("--sammler und --%1 lassen sich nicht verbinden: gesendet wird "
                                                 "entweder über HTTPS oder per Mail")
                                     .arg(mailing));
        result.collector = parser.values(Collector).last().trimmed();
        const QString problem = SubmissionSettings::AddressProblem(result.collector);
        if (!problem.isEmpty())
            throw UsageError(
                CommandLine::tr("ungültiger Wert %1 für --sammler: %2").arg(Quoted(result.collector), problem));
    }
}

// reihe, verteilt, zufall or zufall:STARTWERT (0 to 4294967295).
ProcessorOrder OrderValue(const QString& value)
{
    static const QRegularExpression seeded(QStringLiteral("^zufall:([0-9]{1,10})$"));
    ProcessorOrder order;
    if (value == QStringLiteral("reihe"))
        return order;
    if (value == QStringLiteral("verteilt")) {
        order.kind = OrderKind::Distant;
        return order;
    }
    order.kind = OrderKind::Random;
    if (value == QStringLiteral("zufall")) {
        std::random_device device;
        order.seed = device();
        return order;
    }
    bool ok = false;
    const QRegularExpressionMatch match = seeded.match(value);
    const qulonglong seed = match.hasMatch() ? match.captured(1).toULongLong(&ok) : 0;
    if (!ok || seed > 0xffffffffULL)
        throw UsageError(CommandLine::tr("ungültiger Wert %1 für --reihenfolge: erwartet wird reihe, verteilt, "
                                         "zufall oder zufall:STARTWERT (eine ganze Zahl bis 4294967295)")
                             .arg(Quoted(value)));
    order.seed = std::uint32_t(seed);
    return order;
}

QString DiagramValue(const QCommandLineParser& parser)
{
    const QString diagram = parser.values(Diagram).last();
    if (!StabilityDiagram::KnownFormat(diagram))
        throw UsageError(CommandLine::tr("ungültiger Wert %1 für --diagramm: erwartet wird ein Dateiname "
                                         "auf .svg oder .png")
                             .arg(Quoted(diagram)));
    return diagram;
}

// The commands on the history: each stands alone and measures nothing.
void ReadHistoryOptions(const QCommandLineParser& parser, CommandLine& result)
{
    result.noHistory = parser.isSet(NoHistory);
    result.showHistory = parser.isSet(ShowHistory);
    result.csv = parser.isSet(Csv);
    result.yes = parser.isSet(Yes);
    if (parser.isSet(RemoveHistory)) {
        result.removeHistory = parser.values(RemoveHistory).last().trimmed();
        if (result.removeHistory.isEmpty())
            throw UsageError(CommandLine::tr("--verlauf-loeschen braucht eine Auswahl (z. B. „3“, „3-9“, "
                                             "„letzte:5“) oder „alle“"));
    }
    if (parser.isSet(Compare)) {
        if (parser.positionalArguments().size() != 1)
            throw UsageError(CommandLine::tr("--vergleich braucht zwei Ergebnisse: kringelwert --vergleich A B"));
        result.compareA = parser.values(Compare).last();
        result.compareB = parser.positionalArguments().first();
    }
    if (parser.isSet(Entry)) {
        if (!parser.isSet(Send))
            throw UsageError(CommandLine::tr("--eintrag gilt nur mit --senden"));
        result.sendEntry = parser.values(Entry).last().trimmed();
    }
    // The formats follow cli/Reporters: the timed runs write no CSV.
    if (result.csv && !result.showHistory && !result.StabilityTest() && !result.coreMap)
        throw UsageError(CommandLine::tr("--csv gilt nur mit --verlauf, --dauertest, --auswerten, --fortsetzen oder "
                                         "--kernkarte"));
    if (result.yes && result.removeHistory.isEmpty())
        throw UsageError(CommandLine::tr("--ja gilt nur mit --verlauf-loeschen"));
    if (result.csv && result.json)
        throw UsageError(CommandLine::tr("--csv und --json lassen sich nicht verbinden"));

    QStringList commands;
    for (const QString& command : {ShowHistory, RemoveHistory, Compare, Entry})
        if (parser.isSet(command))
            commands << command;
    if (commands.size() > 1)
        throw UsageError(CommandLine::tr("--%1 und --%2 lassen sich nicht verbinden").arg(commands[0], commands[1]));
    if (commands.isEmpty())
        return;
    for (const QString& measuring : {Runs, Threads, Save, Stability, Evaluate, Resume, NoHistory, References})
        if (parser.isSet(measuring))
            throw UsageError(CommandLine::tr("--%1 gehört zu einer Messung und lässt sich nicht mit --%2 verbinden")
                                 .arg(measuring, commands[0]));
    if (parser.isSet(Diagram) && !result.showHistory)
        throw UsageError(CommandLine::tr("--diagramm gilt nur mit --dauertest oder --verlauf"));
    if (result.showHistory && parser.isSet(Diagram))
        result.diagram = DiagramValue(parser);
}

} // namespace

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
    const std::vector<OptionName>& names = OptionNames::All();
    for (std::size_t i = 0; i < names.size(); ++i) {
        //: An option's German name (%1) and its English alias (%2): the reader's language first.
        const QString pair = CommandLine::tr("--%1, --%2", "both names")
                                 .arg(QLatin1String(names[i].german), QLatin1String(names[i].english));
        const bool endsLine = i % 2 == 1 || i + 1 == names.size();
        list += (i % 2 == 0 ? QStringLiteral("  ") : QString())
            + (endsLine ? pair + QLatin1Char('\n') : pair.leftJustified(40));
    }
    return list;
}

} // namespace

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
    return options + AliasList();
}

CommandLine CommandLine::Parse(const QStringList& given, int onlineProcessors)
{
    // The English names of the long options are aliases of the German ones the parser knows.
    const QStringList arguments = OptionNames::ToGerman(given);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOptions({
        {{QStringLiteral("h"), Help}, QString()},
        {{QStringLiteral("v"), Version}, QString()},
        {{QStringLiteral("n"), Runs}, QString(), QStringLiteral("N")},
        {{QStringLiteral("t"), Threads}, QString(), QStringLiteral("N")},
        {{QStringLiteral("j"), Json}, QString()},
        {{QStringLiteral("s"), Save}, QString()},
        {{QStringLiteral("d"), Stability}, QString(), QStringLiteral("DAUER")},
        {{QStringLiteral("e"), OneByOne}, QString()},
        {Slice, QString(), QStringLiteral("DAUER")},
        {{QStringLiteral("w"), KeepGoing}, QString()},
        {Diagram, QString(), QStringLiteral("DATEI")},
        {Journal, QString(), QStringLiteral("DATEI")},
        {ReplaceJournal, QString()},
        {Evaluate, QString(), QStringLiteral("DATEI")},
        {Resume, QString(), QStringLiteral("DATEI")},
        {LoadChange, QString()},
        {CoreMap, QString()},
        {Unit, QString(), QStringLiteral("EINHEIT")},
        {Order, QString(), QStringLiteral("FOLGE")},
        {Siblings, QString()},
        {Send, QString()},
        {Nick, QString(), QStringLiteral("NICK")},
        {Sender, QString(), QStringLiteral("ADRESSE")},
        {Entry, QString(), QStringLiteral("N")},
        {NoHistory, QString()},
        {ShowHistory, QString()},
        {Csv, QString()},
        {RemoveHistory, QString(), QStringLiteral("AUSWAHL")},
        {Yes, QString()},
        {Compare, QString(), QStringLiteral("A")},
        {MailProgram, QString(), QStringLiteral("PROGRAMM")},
        {References, QString(), QStringLiteral("QUELLE")},
        {Collector, QString(), QStringLiteral("ADRESSE")},
        {ByMail, QString()},
        {Authority, QString(), QStringLiteral("DATEI")},
    });
    if (!parser.parse(arguments))
        throw UsageError(CommandLineError(parser));
    if (!parser.positionalArguments().isEmpty() && !parser.isSet(Compare))
        throw UsageError(CommandLine::tr("unerwartetes Argument %1").arg(Quoted(parser.positionalArguments().first())));

    CommandLine result;
    result.help = parser.isSet(Help);
    result.version = parser.isSet(Version);
    result.json = parser.isSet(Json);
    result.save = parser.isSet(Save);

    if (parser.isSet(Runs)) {
        const QString value = parser.values(Runs).last();
        const std::optional<int> runs = PositiveNumber(value);
        if (!runs)
            throw UsageError(CommandLine::tr("ungültiger Wert %1 für --runs: erwartet wird eine ganze Zahl ab 1")
                                 .arg(Quoted(value)));
        result.runs = *runs;
    }
    if (parser.isSet(Threads)) {
        const QString value = parser.values(Threads).last();
        if (value == QStringLiteral("all")) {
            result.threads = std::clamp(onlineProcessors, 1, MaxThreads);
        } else {
            const std::optional<int> threads = PositiveNumber(value);
            if (!threads || *threads > MaxThreads)
                throw UsageError(CommandLine::tr("ungültiger Wert %1 für --threads: erwartet wird „all“ "
                                                 "oder eine ganze Zahl von 1 bis %2")
                                     .arg(Quoted(value))
                                     .arg(MaxThreads));
            result.threads = *threads;
        }
    }

    // A journal read back or continued: its options come from the journal.
    for (const QString& fromJournal : {Evaluate, Resume}) {
        if (!parser.isSet(fromJournal))
            continue;
        for (const QString& other : {Stability, Evaluate, Resume, Runs, Threads, Save, Send, OneByOne, Slice, KeepGoing,
                                     Journal, ReplaceJournal, LoadChange, References, Unit, Order, Siblings})
            // With --fortsetzen, --einheit, --reihenfolge and --geschwister check that the journal is of them.
            if (other != fromJournal && parser.isSet(other)
                && !((other == Unit || other == Order || other == Siblings) && fromJournal == Resume))
                throw UsageError(CommandLine::tr("--%1 lässt sich nicht mit --%2 verbinden: die Einstellungen "
                                                 "kommen aus dem Protokoll")
                                     .arg(other, fromJournal));
        const QString path = parser.values(fromJournal).last();
        if (path.isEmpty())
            throw UsageError(CommandLine::tr("--%1 braucht den Namen eines Protokolls").arg(fromJournal));
        (fromJournal == Evaluate ? result.evaluate : result.resume) = path;
    }

    if (parser.isSet(Stability)) {
        for (const QString& timed : {Runs, Threads, Save, Send, References})
            if (parser.isSet(timed))
                throw UsageError(CommandLine::tr("--%1 gehört zu den gemessenen Läufen und lässt sich nicht mit "
                                                 "--dauertest verbinden")
                                     .arg(timed));
        result.stabilityMs = DurationValue(parser, Stability);
        result.oneByOne = parser.isSet(OneByOne);
        result.keepGoing = parser.isSet(KeepGoing);
        result.loadChange = parser.isSet(LoadChange);
        if (parser.isSet(Slice)) {
            if (!result.oneByOne)
                throw UsageError(CommandLine::tr("--je-prozessor gilt nur mit --einzeln"));
            if (result.loadChange)
                throw UsageError(CommandLine::tr("--je-prozessor lässt sich nicht mit --lastwechsel verbinden: "
                                                 "die Phasen bestimmen, wann der Thread wandert"));
            result.sliceMs = DurationValue(parser, Slice);
        }
        if (parser.isSet(Journal)) {
            result.journal = parser.values(Journal).last();
            if (result.journal.isEmpty())
                throw UsageError(CommandLine::tr("--protokoll braucht einen Dateinamen"));
        }
        if (parser.isSet(ReplaceJournal) && !parser.isSet(Journal))
            throw UsageError(CommandLine::tr("--protokoll-ersetzen gilt nur mit --protokoll"));
        result.replaceJournal = parser.isSet(ReplaceJournal);
    } else {
        for (const QString& stability : {OneByOne, Slice, KeepGoing, Journal, ReplaceJournal, LoadChange})
            if (parser.isSet(stability))
                throw UsageError(CommandLine::tr("--%1 gilt nur mit --dauertest").arg(stability));
    }
    if (parser.isSet(CoreMap)) {
        for (const QString& other : {Stability, Evaluate, Resume, Runs, Threads, Save, Send, References, ShowHistory,
                                     RemoveHistory, Compare, NoHistory})
            if (parser.isSet(other))
                throw UsageError(CommandLine::tr("--kernkarte lässt sich nicht mit --%1 verbinden").arg(other));
        result.coreMap = true;
    }
    if (parser.isSet(Unit)) {
        if (!result.stabilityMs && result.resume.isEmpty() && !result.coreMap)
            throw UsageError(CommandLine::tr("--einheit gilt nur mit --dauertest, --fortsetzen oder --kernkarte"));
        const QString value = parser.values(Unit).last();
        if (value != AllUnits && !ArithmeticUnits::FromKey(value))
            throw UsageError(CommandLine::tr("ungültiger Wert %1 für --einheit: erwartet wird x87, sse2, avx2, avx512 "
                                             "oder alle")
                                 .arg(Quoted(value)));
        result.unit = value;
    }
    if (parser.isSet(Order)) {
        if (!result.oneByOne && result.resume.isEmpty())
            throw UsageError(CommandLine::tr("--reihenfolge gilt nur mit --einzeln (oder --fortsetzen)"));
        result.order = OrderValue(parser.values(Order).last());
    }
    if (parser.isSet(Siblings)) {
        if (!result.oneByOne && result.resume.isEmpty())
            throw UsageError(CommandLine::tr("--geschwister gilt nur mit --einzeln (oder --fortsetzen)"));
        if (result.loadChange)
            throw UsageError(CommandLine::tr("--geschwister lässt sich nicht mit --lastwechsel verbinden: die Phasen "
                                             "bewegen einen Thread, nicht die Geschwister eines Kerns"));
        result.siblings = true;
    }
    if (parser.isSet(Diagram) && (result.StabilityTest() || result.coreMap))
        result.diagram = DiagramValue(parser);
    ReadSendOptions(parser, result);
    if (parser.isSet(References)) {
        result.references = parser.values(References).last();
        if (result.references->isEmpty())
            result.references = ReferenceSettings::DefaultSource();
        if (result.references->isEmpty())
            throw UsageError(CommandLine::tr("--vergleichswerte braucht eine Quelle: in dieses Programm ist keine "
                                             "Vorgabe-Adresse eingebaut"));
        if (result.json)
            throw UsageError(CommandLine::tr("--vergleichswerte zeigt Text und lässt sich nicht mit --json verbinden"));
        result.measure = parser.isSet(Runs) || parser.isSet(Threads) || parser.isSet(Save) || result.send;
    }
    ReadHistoryOptions(parser, result);
    if (parser.isSet(Authority)) {
        if (!result.send && !result.references && result.compareA.isEmpty())
            throw UsageError(
                CommandLine::tr("--ca-zertifikat gilt nur mit --senden, --vergleichswerte oder --vergleich"));
        result.authorityFile = parser.values(Authority).last();
        if (result.authorityFile.isEmpty())
            throw UsageError(CommandLine::tr("--ca-zertifikat braucht eine Datei mit Zertifikaten im PEM-Format"));
    }
    if (parser.isSet(Diagram) && !result.StabilityTest() && !result.showHistory && !result.coreMap)
        throw UsageError(CommandLine::tr("--diagramm gilt nur mit --dauertest, --kernkarte oder --verlauf"));
    return result;
}

StabilityTestOptions CommandLine::StabilityTestPart() const
{
    StabilityTestOptions part;
    part.format = Format();
    part.durationMs = stabilityMs;
    part.oneByOne = oneByOne;
    part.sliceMs = sliceMs;
    part.keepGoing = keepGoing;
    part.loadChange = loadChange;
    part.unit = unit;
    part.order = order;
    part.siblings = siblings;
    part.diagram = diagram;
    part.journal = journal;
    part.replaceJournal = replaceJournal;
    part.evaluate = evaluate;
    part.resume = resume;
    return part;
}

CoreMapOptions CommandLine::CoreMapPart() const
{
    return CoreMapOptions{Format(), unit, diagram};
}

} // namespace kw
