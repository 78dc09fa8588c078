#include "collector/CollectorCommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/DeliveryDeadline.h"
#include "collector/Mailbox.h"
#include "collector/Nickname.h"
#include "collector/Plausibility.h"
#include "collector/RankingPageSet.h"
#include "collector/RankingReport.h"
#include "collector/TerminalText.h"
#include "platform/CheckedOutput.h"
#include "platform/CommandLineError.h"
#include "platform/Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>

#include <optional>
#include <sys/stat.h>
#include <sysexits.h>

namespace kw {
namespace {

QString Description()
{
    //: The collector's help. %1 is the service user, %2 its home folder; the command and option names stay.
    return CollectorCommand::tr(
    "Sammelt die gemailten Kringelwert-Ergebnisse in einer Datenbank und veröffentlicht die Rangliste.\n"
    "\n"
    "Befehle:\n"
    "  einliefern            eine Nachricht von der Standardeingabe erfassen (Zustell-Pipe)\n"
    "  importieren PFAD      alle Nachrichten eines Maildir (cur/, new/) oder einer mbox-Datei erfassen\n"
    "  rangliste             bestes plausibles Ergebnis je Absenderadresse, höchstes zuerst\n"
    "                        (Tabelle; --csv, --json oder --html DATEI, dazu --csv-datei\n"
    "                        und --json-datei; --top N;\n"
    "                        --unplausibel: was nicht gezählt wird, mit Nummer;\n"
    "                        --grund: warum ein Eintrag ungeprüft ist)\n"
    "  ausblenden NR         das angenommene Ergebnis NR aus der Rangliste nehmen\n"
    "  einblenden NR         es wieder zeigen\n"
    "  abgelehnt [NR]        abgelehnte Nachrichten mit Grund; mit NR die ganze Nachricht\n"
    "  statistik             Anzahl angenommen, abgelehnt, verschiedene Absender, unplausibel,\n"
    "                        ausgeblendet (--json möglich)\n"
    "\n"
    "Ein Ergebnis, dessen Punkte bei seiner Taktrate weniger Takte je Iteration bedeuten,\n"
    "als ein x86-Prozessor braucht, ist unplausibel: es bleibt gespeichert, zählt aber nie.\n"
    "Das Datum ist immer der Eingang beim Sammler, nicht das Datum der Mail.\n"
    "\n"
    "Datenbank: SQLite-Datei aus --datenbank, sonst $KRINGELWERT_SAMMLER_DATENBANK, sonst für den\n"
    "Dienstbenutzer %1 (Heimatordner %2) dort ergebnisse.sqlite,\n"
    "sonst $XDG_DATA_HOME/kringelwert-sammler/ergebnisse.sqlite. PostgreSQL mit --postgresql oder\n"
    "$KRINGELWERT_SAMMLER_POSTGRESQL, z. B. \"host=/run/postgresql dbname=kringelwert\";\n"
    "ein Passwort gehört nach ~/.pgpass. Nur einliefern und importieren legen eine Datenbank an,\n"
    "ausblenden und einblenden ändern nur eine bestehende;\n"
    "rangliste, abgelehnt und statistik lesen nur und gehen auch auf einer schreibgeschützten.\n"
    "\n"
    "Eine Nachricht über 1 MiB wird abgelehnt und gekürzt gespeichert. Von abgelehnten Nachrichten\n"
    "bleibt der Text der neuesten 1000 erhalten, von älteren nur Absender, Grund und Größe.\n"
    "Auf einem Terminal zeigt abgelehnt NR Steuerzeichen sichtbar (^[), mit --roh unverändert.\n"
    "\n"
    "Exit-Codes (sysexits.h): 0 erledigt (auch: abgelehnt erfasst, schon bekannt),\n"
    "64 falscher Aufruf (bei einliefern 75, damit keine Nachricht verloren geht; ein Passwort\n"
    "   in der Verbindung immer 64), 65 Datenbank beschädigt oder keine des Sammlers,\n"
    "   bei abgelehnt, ausblenden und einblenden: keine solche Nummer,\n"
    "66 Datenbank oder Postfach fehlt, ist leer oder unlesbar, 73 Seite nicht ganz schreibbar\n"
    "   (die alte bleibt) oder ihr Pfad ist die Datenbank oder keine gewöhnliche Datei,\n"
    "74 Ein-/Ausgabefehler der Datenbank (Platte voll, ein Ordner statt einer Datei) oder der\n"
    "   Standardausgabe (volles Gerät, geschlossene Pipe),\n"
    "75 vorübergehender Fehler (Datenbank gesperrt, nicht erreichbar oder zu langsam, Frist\n"
    "   abgelaufen; später erneut versuchen), 77 keine Berechtigung für die Datenbank,\n"
    "78 Datenbank einer neueren Version oder Treiber fehlt.\n"
    "einliefern antwortet auf jeden Datenbankfehler 75, damit die Nachricht in der Warteschlange bleibt.\n"
    "importieren überspringt in einem Maildir Verweise, Geräte, Pipes und Ordner und meldet sie.")
        .arg(QStringLiteral(KW_SAMMLER_USER), QStringLiteral(KW_SAMMLER_STATE_DIR));
}

// Qt's own help and error texts are English; these are the program's.
QString HelpText(const QList<QCommandLineOption>& options)
{
    QString text = CollectorCommand::tr("Aufruf: kringelwert-sammler [Optionen] BEFEHL [ARGUMENT]\n\n") + Description()
        + CollectorCommand::tr("\n\nOptionen:\n");
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        text += left.leftJustified(34) + QLatin1Char(' ') + option.description() + QLatin1Char('\n');
    }
    return text;
}

// Remembers a write that did not arrive (a full disk, a closed pipe), so that the command
// can fail instead of reporting success.
class Output {
public:
    explicit Output(QIODevice* device) : device_(device) {}
    void Write(const QByteArray& bytes) const
    {
        if (device_ && !CheckedOutput::Write(*device_, bytes))
            failed_ = true;
    }
    void Line(const QString& text) const { Write(text.toUtf8() + '\n'); }
    bool Failed() const { return failed_; }

private:
    QIODevice* device_;
    mutable bool failed_ = false;
};

struct Invocation {
    QString command;
    std::chrono::milliseconds deadline = std::chrono::seconds(CollectorCommand::DefaultDeadlineSeconds);
    bool raw = false;
    QStringList arguments;
    DatabaseSettings database;
    bool csv = false;
    bool json = false;
    QString html;
    QString csvFile;  // --html: the same ranking as CSV beside the page
    QString jsonFile; // ... and as JSON
    bool excluded = false;
    bool reasons = false; // the table says why an entry is "ungeprüft"
    RankingOptions ranking;
};

int Deliver(const Invocation& call, const CollectorContext& context, const Output& out, const Output& err)
{
    RawMessage raw;
    if (!context.in || !RawMessage::Read(*context.in, raw)) {
        err.Line(
            CollectorCommand::tr("kringelwert-sammler: Die Nachricht lässt sich nicht von der Standardeingabe lesen."));
        return EX_TEMPFAIL;
    }
    const Submission submission = Submission::FromMessage(raw, context.now());
    const DeliveryDeadline deadline(call.deadline, context.deliveryExpired);
    CollectorDatabase db(call.database);
    const bool stored = db.Store(submission);
    if (!stored)
        out.Line(CollectorCommand::tr("Schon erfasst: %1").arg(RankingReport::Printable(submission.key)));
    else if (submission.accepted)
        out.Line(CollectorCommand::tr("Angenommen: %1, %2 Kw @ %3 MHz%4")
                     .arg(RankingReport::Printable(submission.address), QString::number(submission.score),
                          QString::number(submission.clockMHz),
                          Plausibility::Plausible(submission.score, submission.clockMHz)
                              ? QString()
                              : CollectorCommand::tr(" (unplausibel, wird nicht gezählt)")));
    else
        out.Line(CollectorCommand::tr("Abgelehnt: %1").arg(RankingReport::Printable(submission.reason)));
    return EX_OK;
}

int Import(const Invocation& call, const CollectorContext& context, const Output& out, const Output& err)
{
    CollectorDatabase db(call.database);
    qint64 accepted = 0, rejected = 0, known = 0;
    Mailbox::ForEach(
        call.arguments[0],
        [&](const RawMessage& raw) {
            const Submission submission = Submission::FromMessage(raw, context.now());
            if (!db.Store(submission))
                ++known;
            else if (submission.accepted)
                ++accepted;
            else
                ++rejected;
        },
        [&](const QString& path, const QString& reason) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 übersprungen: %2")
                         .arg(RankingReport::Printable(path), reason));
        });
    out.Line(CollectorCommand::tr("%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst.")
                 .arg(accepted + rejected + known)
                 .arg(accepted)
                 .arg(rejected)
                 .arg(known));
    return EX_OK;
}

// Isolated on a terminal, so that a right-to-left name cannot reorder the line; plain text
// to a pipe or file carries no invisible characters.
QString Shown(const QString& nick, bool terminal)
{
    return terminal ? TerminalText::Isolated(nick) : nick;
}

// What the ranking leaves out, for the operator: the number to pass to einblenden, and why.
int Excluded(CollectorDatabase& db, const Output& out, bool terminal)
{
    const QList<RankingEntry> excluded = db.Excluded();
    for (const RankingEntry& e : excluded) {
        QStringList why;
        if (e.mark == RankingEntry::Mark::Implausible)
            why << CollectorCommand::tr("unplausibel (höchstens %1 Takte je Iteration, mindestens %2 möglich)")
                       .arg(QLocale().toString(Plausibility::TicksPerIteration(e.score, e.clockMHz), 'f', 2),
                            QLocale().toString(Plausibility::MinTicksPerIteration, 'f', 2));
        if (e.hidden)
            why << CollectorCommand::tr("ausgeblendet");
        if (!e.checkNote.isEmpty())
            why << CollectorCommand::tr("Bericht nicht geprüft: %1").arg(e.checkNote);
        out.Line(CollectorCommand::tr("Nr. %1  %2  %3  %4  %5 Kw @ %6 MHz\n    %7")
                     .arg(QString::number(e.id), e.receivedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                          Shown(TerminalText::Fitted(Nickname::Clean(e.nickname), 30), terminal),
                          RankingReport::Printable(e.address), QString::number(e.score), QString::number(e.clockMHz),
                          why.join(QStringLiteral(", "))));
    }
    if (excluded.isEmpty())
        out.Line(CollectorCommand::tr("Keine unplausiblen oder ausgeblendeten Ergebnisse."));
    return EX_OK;
}

// The path with its links and ".." resolved, also for a file yet to be made.
QString Resolved(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Why the page must not be written to `path`, or empty: never over the database or its
// journal, and only to a regular file or a new one.
QString PageRefusal(const QString& path, const DatabaseSettings& database)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return CollectorCommand::tr("Der Verweis %1 zeigt ins Leere.").arg(path);
    if (info.exists() && !info.isFile())
        return CollectorCommand::tr("%1 ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe).").arg(path);
    if (database.kind != DatabaseSettings::Kind::SQLite || database.sqliteFile.isEmpty())
        return QString();
    const QString page = Resolved(path);
    const QString db = Resolved(database.sqliteFile);
    struct stat pageStat {};
    const bool pageExists = ::stat(QFile::encodeName(page).constData(), &pageStat) == 0;
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        struct stat dbStat {};
        // A hard link is the same file under another name.
        const bool same = page == db + suffix
            || (pageExists && ::stat(QFile::encodeName(db + suffix).constData(), &dbStat) == 0
                && pageStat.st_dev == dbStat.st_dev && pageStat.st_ino == dbStat.st_ino);
        if (same)
            return CollectorCommand::tr("%1 ist die Datenbank selbst oder ihr Journal; die Seite würde sie überschreiben.")
                .arg(path);
    }
    return QString();
}

int Ranking(const Invocation& call, const CollectorContext& context, const Output& out, const Output& err)
{
    const bool toFile = !call.html.isEmpty() && call.html != QLatin1String("-");
    if (toFile) {
        for (const QString& path : {call.html, call.csvFile, call.jsonFile})
            if (const QString refusal = path.isEmpty() ? QString() : PageRefusal(path, call.database);
                !refusal.isEmpty()) {
                err.Line(QStringLiteral("kringelwert-sammler: %1").arg(RankingReport::Printable(refusal)));
                return EX_CANTCREAT;
            }
    }
    CollectorDatabase db(call.database);
    if (call.excluded)
        return Excluded(db, out, context.outIsTerminal);
    const RankingReport report(db.Ranking(), db.TagKey(), context.now(), call.ranking);
    if (toFile) {
        const auto refusal = [&](const QString& path) { return PageRefusal(path, call.database); };
        if (const auto failed = RankingPageSet::Write(report, call.html, call.csvFile, call.jsonFile, refusal)) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 lässt sich nicht schreiben: %2")
                         .arg(RankingReport::Printable(failed->path), failed->why));
            return EX_CANTCREAT;
        }
        return EX_OK;
    }
    out.Write(!call.html.isEmpty() ? report.Html()
                  : call.json      ? report.Json()
                  : call.csv       ? report.Csv()
                                   : report.Table(context.outIsTerminal, call.reasons));
    return EX_OK;
}

int Hide(const Invocation& call, const Output& out, const Output& err)
{
    const bool hide = call.command == QLatin1String("ausblenden");
    bool ok = false;
    const qint64 id = call.arguments[0].toLongLong(&ok);
    // Changes an entry, but never makes a database where there is none.
    if (call.database.kind == DatabaseSettings::Kind::SQLite && !QFileInfo::exists(call.database.sqliteFile)) {
        err.Line(
            CollectorCommand::tr("kringelwert-sammler: Die Datenbank %1 gibt es nicht.").arg(call.database.sqliteFile));
        return EX_NOINPUT;
    }
    DatabaseSettings settings = call.database;
    settings.existingOnly = true;
    CollectorDatabase db(settings);
    if (!ok || !db.SetHidden(id, hide)) {
        err.Line(CollectorCommand::tr("kringelwert-sammler: kein angenommenes Ergebnis Nr. %1.")
                     .arg(RankingReport::Printable(call.arguments[0])));
        return EX_DATAERR;
    }
    out.Line(hide ? CollectorCommand::tr("Nr. %1 ist ausgeblendet.").arg(id)
                  : CollectorCommand::tr("Nr. %1 ist wieder sichtbar.").arg(id));
    return EX_OK;
}

int Rejected(const Invocation& call, const CollectorContext& context, const Output& out, const Output& err)
{
    CollectorDatabase db(call.database);
    if (call.arguments.size() == 1) {
        bool ok = false;
        const qint64 id = call.arguments[0].toLongLong(&ok);
        const QByteArray message = ok ? db.RejectedMessage(id) : QByteArray();
        if (message.isEmpty()) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: keine abgelehnte Nachricht Nr. %1.")
                         .arg(RankingReport::Printable(call.arguments[0])));
            return EX_DATAERR;
        }
        out.Write(context.outIsTerminal && !call.raw ? TerminalText::Visible(message) : message);
        return EX_OK;
    }
    const QList<RejectedEntry> rejected = db.Rejected();
    for (const RejectedEntry& r : rejected)
        out.Line(CollectorCommand::tr("Nr. %1  %2  %3  %4\n    %5")
                     .arg(QString::number(r.id), r.receivedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                          RankingReport::Printable(r.address.isEmpty() ? CollectorCommand::tr("(kein Absender)")
                                                                       : r.address),
                          CollectorCommand::tr("(%1 Bytes)").arg(r.rawSize), RankingReport::Printable(r.reason)));
    if (rejected.isEmpty())
        out.Line(CollectorCommand::tr("Keine abgelehnten Nachrichten."));
    return EX_OK;
}

int Statistics(const Invocation& call, const Output& out)
{
    CollectorDatabase db(call.database);
    const CollectorStatistics s = db.Statistics();
    if (call.json)
        out.Write(QJsonDocument(QJsonObject{{QStringLiteral("format"), RankingReport::Format},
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

} // namespace

int CollectorCommand::Run(const QStringList& arguments, const CollectorContext& context)
{
    const Output out(context.out);
    const Output err(context.err);

    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("hilfe"), QStringLiteral("help")},
                                        CollectorCommand::tr("Diese Hilfe zeigen."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           CollectorCommand::tr("Die Version zeigen."));
    const QCommandLineOption sqliteOption(QStringLiteral("datenbank"), CollectorCommand::tr("SQLite-Datenbankdatei."),
                                          CollectorCommand::tr("DATEI"));
    const QCommandLineOption postgresqlOption(
        QStringLiteral("postgresql"), CollectorCommand::tr("PostgreSQL-Verbindung (Schlüssel=Wert, ohne Passwort)."),
        CollectorCommand::tr("VERBINDUNG"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), CollectorCommand::tr("Rangliste als CSV."));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        CollectorCommand::tr("Rangliste oder Statistik als JSON."));
    const QCommandLineOption htmlOption(
        QStringLiteral("html"), CollectorCommand::tr("Rangliste als HTML-Seite in DATEI (\"-\": Standardausgabe)."),
        CollectorCommand::tr("DATEI"));
    const QCommandLineOption rawOption(
        QStringLiteral("roh"),
        CollectorCommand::tr("abgelehnt NR: die Nachricht unverändert, auch auf einem Terminal."));
    const QCommandLineOption deadlineOption(
        QStringLiteral("frist"),
        CollectorCommand::tr("einliefern: höchstens so viele Sekunden, sonst Exit 75 (Vorgabe %1).")
            .arg(CollectorCommand::DefaultDeadlineSeconds),
        CollectorCommand::tr("SEKUNDEN"));
    const QCommandLineOption topOption(
        QStringLiteral("top"),
        CollectorCommand::tr("rangliste: nur die ersten N Plätze (Gleichstände eingeschlossen)."), QStringLiteral("N"));
    const QCommandLineOption excludedOption(
        QStringLiteral("unplausibel"),
        CollectorCommand::tr("rangliste: die nicht gezählten Ergebnisse (unplausibel, ausgeblendet) mit Nummer."));
    const QCommandLineOption csvLinkOption(
        QStringLiteral("csv-verweis"),
        CollectorCommand::tr("--html: die Seite verweist auf die CSV-Fassung unter URL."), QStringLiteral("URL"));
    const QCommandLineOption jsonLinkOption(
        QStringLiteral("json-verweis"), CollectorCommand::tr("--html: die Seite verweist auf die JSON-Fassung unter URL."),
        QStringLiteral("URL"));
    const QCommandLineOption reasonsOption(
        QStringLiteral("grund"), CollectorCommand::tr("rangliste: in der Tabelle auch, warum ein Eintrag ungeprüft ist."));

    const QCommandLineOption csvFileOption(
        QStringLiteral("csv-datei"), CollectorCommand::tr("--html DATEI: dieselbe Rangliste auch als CSV in CSV-DATEI."),
        QStringLiteral("CSV-DATEI"));
    const QCommandLineOption jsonFileOption(
        QStringLiteral("json-datei"), CollectorCommand::tr("--html DATEI: dieselbe Rangliste auch als JSON in JSON-DATEI."),
        QStringLiteral("JSON-DATEI"));
    const QCommandLineOption pageRowsOption(
        QStringLiteral("je-seite"),
        CollectorCommand::tr("--html DATEI: höchstens N Einträge je Seite, weitere in DATEI-2, DATEI-3, … (Vorgabe 500)."),
        QStringLiteral("N"));
    const QCommandLineOption languageOption(
        QStringLiteral("sprache"),
        CollectorCommand::tr("--html: die Sprache der Seite, de oder en (Vorgabe de, unabhängig vom Gebietsschema)."),
        CollectorCommand::tr("SPRACHE"));
    const QList<QCommandLineOption> options{languageOption, helpOption,     versionOption,  sqliteOption,   postgresqlOption,
                                            csvOption,      jsonOption,     htmlOption,     topOption,
                                            csvLinkOption,  jsonLinkOption, excludedOption, rawOption,
                                            deadlineOption, csvFileOption,  jsonFileOption, reasonsOption,
                                            pageRowsOption};
    parser.addOptions(options);

    // A delivery that cannot run must not bounce: the mail system keeps the message and retries
    // while the operator mends the call.
    const bool delivery = arguments.contains(QStringLiteral("einliefern"));
    const auto usage = [&](const QString& message) {
        err.Line(CollectorCommand::tr("kringelwert-sammler: %1\nHilfe: kringelwert-sammler --hilfe").arg(message));
        return delivery ? EX_TEMPFAIL : EX_USAGE;
    };
    if (!parser.parse(arguments))
        return usage(RankingReport::Printable(CommandLineError(parser)) + QLatin1Char('.'));
    // A command whose answer did not reach its reader has failed (a delivery excepted: its
    // message is stored, and an error would make the mail system bounce it).
    const auto finished = [&](int code) {
        if (!out.Failed() || delivery)
            return code;
        err.Line(CollectorCommand::tr("kringelwert-sammler: Die Standardausgabe lässt sich nicht schreiben "
                                "(Platte voll, Pipe geschlossen?)."));
        return EX_IOERR;
    };
    if (parser.isSet(helpOption)) {
        out.Write(HelpText(options).toUtf8());
        return finished(EX_OK);
    }
    if (parser.isSet(versionOption)) {
        out.Line(QStringLiteral("kringelwert-sammler " KW_VERSION));
        return finished(EX_OK);
    }

    Invocation call;
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(CollectorCommand::tr("Kein Befehl angegeben."));
    call.command = positional.front();
    call.arguments = positional.mid(1);
    call.csv = parser.isSet(csvOption);
    call.json = parser.isSet(jsonOption);
    call.html = parser.value(htmlOption);
    call.raw = parser.isSet(rawOption);
    if (parser.isSet(deadlineOption)) {
        bool ok = false;
        const int seconds = parser.value(deadlineOption).toInt(&ok);
        if (!ok || seconds <= 0)
            return usage(CollectorCommand::tr("--frist braucht eine positive Zahl von Sekunden."));
        call.deadline = std::chrono::seconds(seconds);
    }
    call.excluded = parser.isSet(excludedOption);
    call.reasons = parser.isSet(reasonsOption);
    if (parser.isSet(pageRowsOption)) {
        bool ok = false;
        call.ranking.pageRows = parser.value(pageRowsOption).toInt(&ok);
        if (!ok || call.ranking.pageRows <= 0)
            return usage(CollectorCommand::tr("--je-seite braucht eine positive ganze Zahl."));
    }
    if (parser.isSet(topOption)) {
        bool ok = false;
        call.ranking.top = parser.value(topOption).toInt(&ok);
        if (!ok || call.ranking.top <= 0)
            return usage(CollectorCommand::tr("--top braucht eine positive ganze Zahl."));
    }
    for (const auto& [option, link] :
         {std::pair{&csvLinkOption, &call.ranking.csvLink}, std::pair{&jsonLinkOption, &call.ranking.jsonLink}}) {
        if (!parser.isSet(*option))
            continue;
        *link = parser.value(*option);
        const QUrl url(*link, QUrl::StrictMode);
        if (!url.isValid()
            || !(url.scheme().isEmpty() || url.scheme() == QLatin1String("http")
                 || url.scheme() == QLatin1String("https")))
            return usage(CollectorCommand::tr("--%1 braucht eine http(s)-Adresse oder einen relativen Pfad.")
                             .arg(option->names().front()));
    }
    if (parser.isSet(languageOption)) {
        const QString code = parser.value(languageOption);
        if (code == QLatin1String("en"))
            call.ranking.language = Language::English;
        else if (code != QLatin1String("de"))
            return usage(
                CollectorCommand::tr("--sprache braucht de oder en, nicht „%1“.").arg(RankingReport::Printable(code)));
    }
    call.csvFile = parser.value(csvFileOption);
    call.jsonFile = parser.value(jsonFileOption);
    if ((parser.isSet(csvFileOption) || parser.isSet(jsonFileOption))
        && (call.html.isEmpty() || call.html == QLatin1String("-")))
        return usage(CollectorCommand::tr("--csv-datei und --json-datei gelten nur mit --html DATEI."));
    if (int(call.csv) + int(call.json) + int(parser.isSet(htmlOption)) > 1)
        return usage(CollectorCommand::tr("--csv, --json und --html schließen einander aus."));

    const QString postgresql = parser.isSet(postgresqlOption)
        ? parser.value(postgresqlOption)
        : context.environment.value(QString::fromLatin1(PostgresqlVariable));
    if (parser.isSet(postgresqlOption) && parser.isSet(sqliteOption))
        return usage(CollectorCommand::tr("--datenbank und --postgresql schließen einander aus."));
    call.database.busyTimeout = context.busyTimeout;
    call.database.readOnly = call.command != QLatin1String("einliefern") && call.command != QLatin1String("importieren")
        && call.command != QLatin1String("ausblenden") && call.command != QLatin1String("einblenden");
    if (!postgresql.isEmpty() && !parser.isSet(sqliteOption)) {
        call.database.kind = DatabaseSettings::Kind::PostgreSQL;
        call.database.postgresql = postgresql;
    } else {
        call.database.sqliteFile = parser.isSet(sqliteOption)
            ? parser.value(sqliteOption)
            : context.environment.value(QString::fromLatin1(SqliteVariable));
        if (call.database.sqliteFile.isEmpty() && !context.serviceFolder.isEmpty())
            call.database.sqliteFile = QDir(context.serviceFolder).filePath(QString::fromLatin1(ServiceFile));
        if (call.database.sqliteFile.isEmpty()) {
            if (context.dataFolder.isEmpty())
                return usage(CollectorCommand::tr("Kein Datenordner bekannt: bitte --datenbank angeben."));
            call.database.sqliteFile = QDir(context.dataFolder).filePath(QString::fromLatin1(DefaultFile));
        }
    }

    const QStringList noArguments{QStringLiteral("einliefern"), QStringLiteral("rangliste"),
                                  QStringLiteral("statistik")};
    if (noArguments.contains(call.command) && !call.arguments.isEmpty())
        return usage(CollectorCommand::tr("%1 nimmt keine weiteren Argumente.").arg(call.command));
    if (call.command == QLatin1String("abgelehnt") && call.arguments.size() > 1)
        return usage(CollectorCommand::tr("abgelehnt nimmt höchstens eine Nummer."));
    if ((call.command == QLatin1String("ausblenden") || call.command == QLatin1String("einblenden"))
        && call.arguments.size() != 1)
        return usage(CollectorCommand::tr("%1 braucht genau eine Nummer (siehe rangliste).").arg(call.command));

    try {
        return finished([&] {
            if (call.command == QLatin1String("einliefern"))
                return Deliver(call, context, out, err);
            if (call.command == QLatin1String("importieren")) {
                if (call.arguments.size() != 1)
                    return usage(CollectorCommand::tr("importieren braucht genau einen Pfad (Maildir oder mbox-Datei)."));
                return Import(call, context, out, err);
            }
            if (call.command == QLatin1String("rangliste"))
                return Ranking(call, context, out, err);
            if (call.command == QLatin1String("abgelehnt"))
                return Rejected(call, context, out, err);
            if (call.command == QLatin1String("statistik"))
                return Statistics(call, out);
            if (call.command == QLatin1String("ausblenden") || call.command == QLatin1String("einblenden"))
                return Hide(call, out, err);
            return usage(
                CollectorCommand::tr("Unbekannter Befehl \u201e%1\u201c.").arg(RankingReport::Printable(call.command)));
        }());
    } catch (const DatabaseError& error) {
        err.Line(QStringLiteral("kringelwert-sammler: %1").arg(RankingReport::Printable(error.Message())));
        // A delivery keeps the message queued whatever the database's trouble, unless the
        // call itself can never work (a password in the clear).
        if (error.ErrorKind() == DatabaseError::Kind::Usage)
            return EX_USAGE;
        return delivery ? EX_TEMPFAIL : error.ExitCode();
    } catch (const MailboxError& error) {
        err.Line(QStringLiteral("kringelwert-sammler: %1").arg(error.Message()));
        return EX_NOINPUT;
    }
}

} // namespace kw
