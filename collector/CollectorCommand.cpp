#include "collector/CollectorCommand.h"

#include "collector/Mailbox.h"
#include "collector/RankingReport.h"
#include "collector/Subcommand.h"
#include "platform/CommandLineError.h"
#include "platform/Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QUrl>

#include <algorithm>

#include <sysexits.h>

namespace kw {
namespace {

QString Description()
{
    //: The first line of the collector's help.
    return CollectorCommand::tr(
               "Sammelt die gemailten Kringelwert-Ergebnisse in einer Datenbank und veröffentlicht die Rangliste.")
        + CollectorCommand::tr("\n\nBefehle:\n") + Subcommand::HelpList()
        + QLatin1Char('\n')
        //: The collector's help after its list of commands. %1 is the service user, %2 its home folder; the
        //: command and option names stay.
        + CollectorCommand::tr(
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
              "   bei abgelehnt, ausblenden und einblenden: keine solche Nummer, bei importieren:\n"
              "   Nachrichten, die die Datenbank verweigert (die übrigen sind erfasst),\n"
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
        // The short name, then the German long name and its English alias (see OptionNames).
        QStringList names;
        QStringList longNames;
        for (const QString& name : option.names())
            (name.size() == 1 ? names : longNames)
                << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        names << (longNames.size() == 2 ? Subcommand::BothNames(longNames[0], longNames[1])
                                        : longNames.join(QStringLiteral(", ")));
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        // A name too long for the column stands on a line of its own, as GNU help does.
        text += left.leftJustified(34)
            + (left.size() > 34 ? QLatin1Char('\n') + QString(35, QLatin1Char(' ')) : QStringLiteral(" "))
            + option.description() + QLatin1Char('\n');
    }
    return text;
}

// The sysexits code for a database failure of a command other than a delivery.
int ExitCode(DatabaseError::Kind kind)
{
    using Kind = DatabaseError::Kind;
    switch (kind) {
    case Kind::Temporary:
        return EX_TEMPFAIL;
    case Kind::Missing:
        return EX_NOINPUT;
    case Kind::Damaged:
    case Kind::Refused:
        return EX_DATAERR;
    case Kind::InOut:
        return EX_IOERR;
    case Kind::Permission:
        return EX_NOPERM;
    case Kind::Config:
        return EX_CONFIG;
    case Kind::Usage:
        return EX_USAGE;
    }
    return EX_TEMPFAIL;
}

} // namespace

int CollectorCommand::Run(const QStringList& arguments, const CollectorContext& context)
{
    TextOutput out(context.out);
    TextOutput err(context.err);

    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("hilfe"), QStringLiteral("help")},
                                        CollectorCommand::tr("Diese Hilfe zeigen."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           CollectorCommand::tr("Die Version zeigen."));
    const QCommandLineOption sqliteOption(QStringList{QStringLiteral("datenbank"), QStringLiteral("database")},
                                          CollectorCommand::tr("SQLite-Datenbankdatei."),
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
        QStringList{QStringLiteral("roh"), QStringLiteral("raw")},
        CollectorCommand::tr("abgelehnt NR: die Nachricht unverändert, auch auf einem Terminal."));
    const QCommandLineOption deadlineOption(
        QStringList{QStringLiteral("frist"), QStringLiteral("deadline")},
        CollectorCommand::tr("einliefern: höchstens so viele Sekunden, sonst Exit 75 (Vorgabe %1).")
            .arg(CollectorCommand::DefaultDeadlineSeconds),
        CollectorCommand::tr("SEKUNDEN"));
    const QCommandLineOption topOption(
        QStringLiteral("top"),
        CollectorCommand::tr("rangliste: nur die ersten N Plätze (Gleichstände eingeschlossen)."), QStringLiteral("N"));
    const QCommandLineOption excludedOption(
        QStringList{QStringLiteral("unplausibel"), QStringLiteral("implausible")},
        CollectorCommand::tr("rangliste: die nicht gezählten Ergebnisse (unplausibel, ausgeblendet) mit Nummer."));
    const QCommandLineOption csvLinkOption(
        QStringList{QStringLiteral("csv-verweis"), QStringLiteral("csv-link")},
        CollectorCommand::tr("--html: die Seite verweist auf die CSV-Fassung unter URL."), QStringLiteral("URL"));
    const QCommandLineOption jsonLinkOption(
        QStringList{QStringLiteral("json-verweis"), QStringLiteral("json-link")},
        CollectorCommand::tr("--html: die Seite verweist auf die JSON-Fassung unter URL."), QStringLiteral("URL"));
    const QCommandLineOption reasonsOption(
        QStringList{QStringLiteral("grund"), QStringLiteral("reasons")},
        CollectorCommand::tr("rangliste: in der Tabelle auch, warum ein Eintrag ungeprüft ist."));

    const QCommandLineOption csvFileOption(
        QStringList{QStringLiteral("csv-datei"), QStringLiteral("csv-file")},
        CollectorCommand::tr("--html DATEI: dieselbe Rangliste auch als CSV in CSV-DATEI."),
        QStringLiteral("CSV-DATEI"));
    const QCommandLineOption jsonFileOption(
        QStringList{QStringLiteral("json-datei"), QStringLiteral("json-file")},
        CollectorCommand::tr("--html DATEI: dieselbe Rangliste auch als JSON in JSON-DATEI."),
        QStringLiteral("JSON-DATEI"));
    const QCommandLineOption pageRowsOption(
        QStringList{QStringLiteral("je-seite"), QStringLiteral("per-page")},
        CollectorCommand::tr(
            "--html DATEI: höchstens N Einträge je Seite, weitere in DATEI-2, DATEI-3, … (Vorgabe 500)."),
        QStringLiteral("N"));
    const QCommandLineOption languageOption(
        QStringList{QStringLiteral("sprache"), QStringLiteral("language")},
        CollectorCommand::tr("--html: die Sprache der Seite, de oder en (Vorgabe de, unabhängig vom Gebietsschema)."),
        CollectorCommand::tr("SPRACHE"));
    const QCommandLineOption pagesOption(
        QStringList{QStringLiteral("seiten-adresse"), QStringLiteral("pages-url")},
        CollectorCommand::tr("http: die Adresse der veröffentlichten Seiten, für den Verweis auf den Eintrag."),
        QStringLiteral("URL"));
    const QCommandLineOption perClientOption(
        QStringList{QStringLiteral("je-adresse"), QStringLiteral("per-client")},
        CollectorCommand::tr("http: höchstens N Anfragen je Client-Adresse und Stunde (Vorgabe 60, 0: keine Grenze)."),
        QStringLiteral("N"));
    const QCommandLineOption perSenderOption(
        QStringList{QStringLiteral("je-absender"), QStringLiteral("per-sender")},
        CollectorCommand::tr("http: höchstens N neue Ergebnisse je Absender und Stunde (Vorgabe 20, 0: keine Grenze)."),
        QStringLiteral("N"));
    const QList<QCommandLineOption> options{
        languageOption, helpOption,      versionOption,  sqliteOption,   postgresqlOption, csvOption,
        jsonOption,     htmlOption,      topOption,      csvLinkOption,  jsonLinkOption,   excludedOption,
        rawOption,      deadlineOption,  csvFileOption,  jsonFileOption, reasonsOption,    pageRowsOption,
        pagesOption,    perClientOption, perSenderOption};
    parser.addOptions(options);

    // A delivery that cannot run must not bounce: the mail system keeps the message and retries
    // while the operator mends the call.
    // Whichever of its names the mail system's configuration uses.
    const bool delivery = std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        const Subcommand* command = Subcommand::Find(argument);
        return command && command->run == Deliver;
    });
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
        out << HelpText(options);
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
    // A web client waits less long than a mail system.
    if (call.command == QLatin1String("http"))
        call.deadline = std::chrono::seconds(HttpDeadlineSeconds);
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
    // Each refusal names its option in the reader's language.
    const auto linkAccepted = [&](const QCommandLineOption& option, QString& link) {
        if (!parser.isSet(option))
            return true;
        link = parser.value(option);
        const QUrl url(link, QUrl::StrictMode);
        return url.isValid()
            && (url.scheme().isEmpty() || url.scheme() == QLatin1String("http")
                || url.scheme() == QLatin1String("https"));
    };
    if (!linkAccepted(csvLinkOption, call.ranking.csvLink))
        return usage(CollectorCommand::tr("--csv-verweis braucht eine http(s)-Adresse oder einen relativen Pfad."));
    if (!linkAccepted(jsonLinkOption, call.ranking.jsonLink))
        return usage(CollectorCommand::tr("--json-verweis braucht eine http(s)-Adresse oder einen relativen Pfad."));
    const auto limitAccepted = [&](const QCommandLineOption& option, int& limit) {
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        limit = parser.value(option).toInt(&ok);
        return ok && limit >= 0;
    };
    if (!limitAccepted(perClientOption, call.perClient))
        return usage(CollectorCommand::tr("--je-adresse braucht eine ganze Zahl ab 0."));
    if (!limitAccepted(perSenderOption, call.perSender))
        return usage(CollectorCommand::tr("--je-absender braucht eine ganze Zahl ab 0."));
    call.pagesBase = parser.isSet(pagesOption) ? parser.value(pagesOption)
                                               : context.environment.value(QString::fromLatin1(PagesVariable));
    if (!call.pagesBase.isEmpty()) {
        const QUrl url(call.pagesBase, QUrl::StrictMode);
        if (!url.isValid() || !(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            || url.host().isEmpty())
            return usage(CollectorCommand::tr("--seiten-adresse braucht eine http(s)-Adresse."));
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
    const Subcommand* command = Subcommand::Find(call.command);
    if (!command)
        return usage(
            CollectorCommand::tr("Unbekannter Befehl \u201e%1\u201c.").arg(RankingReport::Printable(call.command)));
    call.database.readOnly = command->access == Subcommand::Access::Reads;
    call.database.existingOnly = command->access == Subcommand::Access::Changes;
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

    if (call.arguments.size() < command->minArguments || call.arguments.size() > command->maxArguments)
        return usage(CollectorCommand::tr(command->wrongArguments).arg(call.command));

    try {
        return finished(command->run(call, context, out, err));
    } catch (const DatabaseError& error) {
        err.Line(QStringLiteral("kringelwert-sammler: %1").arg(RankingReport::Printable(error.Message())));
        // A delivery keeps the message queued whatever the database's trouble, unless the
        // call itself can never work (a password in the clear).
        if (error.ErrorKind() == DatabaseError::Kind::Usage)
            return EX_USAGE;
        return delivery ? EX_TEMPFAIL : ExitCode(error.ErrorKind());
    } catch (const MailboxError& error) {
        err.Line(QStringLiteral("kringelwert-sammler: %1").arg(error.Message()));
        return EX_NOINPUT;
    }
}

} // namespace kw
