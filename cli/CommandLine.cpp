#include "cli/CommandLine.h"

#include "cli/DurationText.h"
#include "mail/SenderAddress.h"
#include "references/ReferenceLoader.h"
#include "platform/CommandLineError.h"
#include "stability/StabilityDiagram.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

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
const QString Send = QStringLiteral("senden");
const QString Nick = QStringLiteral("nick");
const QString Sender = QStringLiteral("absender");
const QString MailProgram = QStringLiteral("mailprogramm");
const QString References = QStringLiteral("vergleichswerte");

QString Quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(text);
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
        throw UsageError(QStringLiteral("ungültiger Wert %1 für --%2: erwartet wird eine Dauer wie „30s“, „10m“ "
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
        for (const QString& sending : {Nick, Sender, MailProgram})
            if (parser.isSet(sending))
                throw UsageError(QStringLiteral("--%1 gilt nur mit --senden").arg(sending));
        return;
    }
    if (!parser.isSet(Nick) || !parser.isSet(Sender) || parser.values(Nick).last().trimmed().isEmpty()
        || parser.values(Sender).last().trimmed().isEmpty())
        throw UsageError(SenderAddress::MissingText() + QStringLiteral(" (--nick und --absender)"));
    result.nick = parser.values(Nick).last().trimmed();
    if (!NickAcceptable(result.nick))
        throw UsageError(QStringLiteral("ungültiger Wert für --nick: erwartet wird ein Name mit höchstens %1 "
                                        "Zeichen ohne Steuerzeichen")
                             .arg(CommandLine::MaxNickLength));
    const std::optional<QString> address = SenderAddress::Parse(parser.values(Sender).last());
    if (!address)
        throw UsageError(SenderAddress::InvalidText());
    result.sender = *address;
    if (parser.isSet(MailProgram)) {
        result.mailProgram = parser.values(MailProgram).last();
        if (result.mailProgram.isEmpty())
            throw UsageError(QStringLiteral("leerer Wert für --mailprogramm: erwartet wird ein Programm wie "
                                            "„/usr/bin/msmtp“"));
    }
}

} // namespace

QString CommandLine::UsageLine()
{
    return QStringLiteral("Aufruf: kringelwert [-h] [-v] [-n N] [-t N|all] [-j] [-s]\n"
                          "                   [--senden --nick=NICK --absender=ADRESSE [--mailprogramm=PROGRAMM]]\n"
                          "                   [--vergleichswerte=QUELLE]\n"
                          "       kringelwert -d DAUER [-e] [--je-prozessor=DAUER] [-w] [-j] [--diagramm=DATEI]");
}

QString CommandLine::HelpText()
{
    return QStringLiteral("Aufruf: kringelwert [OPTION…]\n"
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
                          "                        das JSON-Dokument (als Bericht.json) an die Rangliste mailen;\n"
                          "                        vorher steht auf der Fehlerausgabe, was gesendet wird.\n"
                          "                        Ein falsches Bild wird nie gesendet\n"
                          "      --nick=NICK       mit --senden: der Name in der Rangliste\n"
                          "      --absender=ADRESSE\n"
                          "                        mit --senden: deine eMail-Adresse (name@domain.de)\n"
                          "      --mailprogramm=PROGRAMM\n"
                          "                        mit --senden: dieses Programm (mit der Art von sendmail\n"
                          "                        aufgerufen, z. B. /usr/bin/msmtp) statt des in\n"
                          "                        KRINGELWERT_SENDMAIL genannten oder des sendmail des Systems;\n"
                          "                        ob es da und ausführbar ist, wird vor der Messung geprüft\n"
                          "      --vergleichswerte=QUELLE\n"
                          "                        den Bestwert aus result.bh (mit --runs auch den Median\n"
                          "                        dieser Messung) mit echten Rechnern vergleichen: mit Median\n"
                          "                        und Bestwert desselben Prozessormodells und mit allen\n"
                          "                        Ergebnissen der Rangliste. QUELLE ist die rangliste.json\n"
                          "                        eines Sammlers, als Datei oder http(s)-Adresse (leer: die\n"
                          "                        eingebaute Vorgabe). Die letzte gute Kopie liegt in\n"
                          "                        ~/.local/share/kringelwert/ und springt ein, wenn die\n"
                          "                        Quelle nicht erreichbar ist. Gesendet wird nichts\n"
                          "\n"
                          "Dauertest (statt der Läufe; es wird kein Punktwert gezeigt und nichts gespeichert):\n"
                          "  -d, --dauertest=DAUER  DAUER lang (z. B. 30s, 10m, 2h) das exakte Bild immer wieder\n"
                          "                         berechnen und jedes prüfen: ein Thread je Prozessor, jeder\n"
                          "                         fest auf seinem Prozessor\n"
                          "  -e, --einzeln          ein einziger Thread wandert von Prozessor zu Prozessor, die\n"
                          "                         anderen ruhen: findet den einen schwachen Kern\n"
                          "      --je-prozessor=DAUER\n"
                          "                         mit --einzeln: so lange auf jedem Prozessor (Vorgabe 1m)\n"
                          "  -w, --weiter           nach einem falschen Bild weiterrechnen und die Fehler je\n"
                          "                         Prozessor zählen (Vorgabe: beim ersten Fehler aufhören)\n"
                          "      --diagramm=DATEI   Temperatur, Takt und Bilder je Minute über die Zeit als\n"
                          "                         Diagramm (DATEI endet auf .svg oder .png)\n"
                          "Mit -j kommt auch das Ergebnis des Dauertests als ein JSON-Dokument. Auf einem\n"
                          "Terminal zeigt eine Statuszeile den Stand; Strg+C beendet den Test sauber\n"
                          "mit der Zusammenfassung.\n"
                          "\n"
                          "Rückgabewerte:\n"
                          "  0  Erfolg\n"
                          "  1  ein anderer Fehler während der Messung\n"
                          "  2  falsche Option oder falscher Wert\n"
                          "  3  ein Lauf hat ein falsches Bild berechnet (nie gespeichert)\n"
                          "  4  result.bh konnte nicht gelesen oder gespeichert werden\n"
                          "  5  der Dauertest wurde abgebrochen (Strg+C, SIGTERM), bevor die Zeit um war;\n"
                          "     bis dahin waren alle Bilder exakt (ein falsches Bild ergibt immer 3)\n"
                          "  6  --senden: kein brauchbares Mailprogramm (vor der Messung geprüft), oder\n"
                          "     das Mailprogramm hat die Mail nicht angenommen\n"
                          "  7  --vergleichswerte: weder die Quelle noch eine frühere Kopie ergab Werte\n"
                          "\n"
                          "Umgebung:\n"
                          "  KRINGELWERT_SENDMAIL  das Mailprogramm für --senden und das Fenster\n");
}

CommandLine CommandLine::Parse(const QStringList& arguments, int onlineProcessors)
{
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
        {Send, QString()},
        {Nick, QString(), QStringLiteral("NICK")},
        {Sender, QString(), QStringLiteral("ADRESSE")},
        {MailProgram, QString(), QStringLiteral("PROGRAMM")},
        {References, QString(), QStringLiteral("QUELLE")},
    });
    if (!parser.parse(arguments))
        throw UsageError(CommandLineError(parser));
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unerwartetes Argument %1").arg(Quoted(parser.positionalArguments().first())));

    CommandLine result;
    result.help = parser.isSet(Help);
    result.version = parser.isSet(Version);
    result.json = parser.isSet(Json);
    result.save = parser.isSet(Save);

    if (parser.isSet(Runs)) {
        const QString value = parser.values(Runs).last();
        const std::optional<int> runs = PositiveNumber(value);
        if (!runs)
            throw UsageError(
                QStringLiteral("ungültiger Wert %1 für --runs: erwartet wird eine ganze Zahl ab 1").arg(Quoted(value)));
        result.runs = *runs;
    }
    if (parser.isSet(Threads)) {
        const QString value = parser.values(Threads).last();
        if (value == QStringLiteral("all")) {
            result.threads = std::clamp(onlineProcessors, 1, MaxThreads);
        } else {
            const std::optional<int> threads = PositiveNumber(value);
            if (!threads || *threads > MaxThreads)
                throw UsageError(QStringLiteral("ungültiger Wert %1 für --threads: erwartet wird „all“ "
                                                "oder eine ganze Zahl von 1 bis %2")
                                     .arg(Quoted(value))
                                     .arg(MaxThreads));
            result.threads = *threads;
        }
    }

    if (parser.isSet(Stability)) {
        for (const QString& timed : {Runs, Threads, Save, Send, References})
            if (parser.isSet(timed))
                throw UsageError(QStringLiteral("--%1 gehört zu den gemessenen Läufen und lässt sich nicht mit "
                                                "--dauertest verbinden")
                                     .arg(timed));
        result.stabilityMs = DurationValue(parser, Stability);
        result.oneByOne = parser.isSet(OneByOne);
        result.keepGoing = parser.isSet(KeepGoing);
        if (parser.isSet(Slice)) {
            if (!result.oneByOne)
                throw UsageError(QStringLiteral("--je-prozessor gilt nur mit --einzeln"));
            result.sliceMs = DurationValue(parser, Slice);
        }
        if (parser.isSet(Diagram)) {
            result.diagram = parser.values(Diagram).last();
            if (!StabilityDiagram::KnownFormat(result.diagram))
                throw UsageError(QStringLiteral("ungültiger Wert %1 für --diagramm: erwartet wird ein Dateiname "
                                                "auf .svg oder .png")
                                     .arg(Quoted(result.diagram)));
        }
    } else {
        for (const QString& stability : {OneByOne, Slice, KeepGoing, Diagram})
            if (parser.isSet(stability))
                throw UsageError(QStringLiteral("--%1 gilt nur mit --dauertest").arg(stability));
    }
    ReadSendOptions(parser, result);
    if (parser.isSet(References)) {
        result.references = parser.values(References).last();
        if (result.references->isEmpty())
            result.references = ReferenceSettings::DefaultSource();
        if (result.references->isEmpty())
            throw UsageError(QStringLiteral("--vergleichswerte braucht eine Quelle: in dieses Programm ist keine "
                                            "Vorgabe-Adresse eingebaut"));
        if (result.json)
            throw UsageError(QStringLiteral("--vergleichswerte zeigt Text und lässt sich nicht mit --json verbinden"));
        result.measure = parser.isSet(Runs) || parser.isSet(Threads) || parser.isSet(Save) || result.send;
    }
    return result;
}

} // namespace kw
