#include "collector/CollectorCommand.h"

#include "collector/Mailbox.h"
#include "collector/RankingReport.h"
#include "collector/SubcommandTable.h"
#include "platform/CommandLineError.h"
#include "platform/Version.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <memory>
#include <vector>

#include <sysexits.h>

namespace kw {
namespace {

QString Description()
{
    //: The first line of the collector's help.
    return CollectorCommand::tr(
               "Sammelt die gemailten Kringelwert-Ergebnisse in einer Datenbank und veröffentlicht die Rangliste.")
        + CollectorCommand::tr("\n\nBefehle:\n") + SubcommandTable::HelpList()
        + QLatin1Char('\n')
        //: The collector's help after its list of commands. %1 is the service user, %2 its home folder; %3 the
        //: commands that make a database, %4 those that change one, %5 those that only read (each a list of
        //: names); the command and option names stay.
        + CollectorCommand::tr(
              "Ein Ergebnis, dessen Punkte bei seiner Taktrate weniger Takte je Iteration bedeuten,\n"
              "als ein x86-Prozessor braucht, ist unplausibel: es bleibt gespeichert, zählt aber nie.\n"
              "Das Datum ist immer der Eingang beim Sammler, nicht das Datum der Mail.\n"
              "\n"
              "Datenbank: SQLite-Datei aus --datenbank, sonst $KRINGELWERT_SAMMLER_DATENBANK, sonst für den\n"
              "Dienstbenutzer %1 (Heimatordner %2) dort ergebnisse.sqlite,\n"
              "sonst $XDG_DATA_HOME/kringelwert-sammler/ergebnisse.sqlite. PostgreSQL mit --postgresql oder\n"
              "$KRINGELWERT_SAMMLER_POSTGRESQL, z. B. \"host=/run/postgresql dbname=kringelwert\";\n"
              "ein Passwort gehört nach ~/.pgpass. Nur %3 legen eine Datenbank an,\n"
              "%4 ändern nur eine bestehende;\n"
              "%5 lesen nur und gehen auch auf einer schreibgeschützten.\n"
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
              .arg(QStringLiteral(KW_SAMMLER_USER), QStringLiteral(KW_SAMMLER_STATE_DIR),
                   SubcommandTable::NamesThat(Subcommand::Access::Creates),
                   SubcommandTable::NamesThat(Subcommand::Access::Changes),
                   SubcommandTable::NamesThat(Subcommand::Access::Reads));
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
        names << (longNames.size() == 2 ? SubcommandTable::BothNames(longNames[0], longNames[1])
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
    // The two kinds that share a code, Damaged and Refused, both mean that the data is at fault
    // and a retry would not help.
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
    // A kind without a case counts as temporary, so the caller is told to try again rather than to
    // give up.
    return EX_TEMPFAIL;
}

} // namespace

int CollectorCommand::Run(const QStringList& arguments, const CollectorContext& context)
{
    TextOutput out(context.out);
    TextOutput err(context.err);

    // One of each command, made from the table.
    const std::vector<SubcommandTable::Row>& rows = SubcommandTable::All();
    std::vector<std::unique_ptr<Subcommand>> commands;
    for (const SubcommandTable::Row& row : rows)
        commands.push_back(row.make());
    const auto commandNamed = [&](const QString& name) -> Subcommand* {
        const SubcommandTable::Row* row = SubcommandTable::Find(name);
        return row ? commands[size_t(row - rows.data())].get() : nullptr;
    };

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
    // The options every command shares, then each command's own.
    const QList<QCommandLineOption> options =
        QList<QCommandLineOption>{helpOption, versionOption, sqliteOption, postgresqlOption}
        + SubcommandTable::CommandOptions();
    parser.addOptions(options);

    // A delivery that cannot run must not bounce: the mail system keeps the message and retries
    // while the operator mends the call.
    // Whichever of its names the mail system's configuration uses.
    const bool delivery = std::any_of(arguments.begin(), arguments.end(), [&](const QString& argument) {
        const Subcommand* command = commandNamed(argument);
        return command && command->KeepsMailQueued();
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
    // Every command reads its options, not only the one called: an option may stand before
    // the command's name, and a wrong value is a wrong call whichever command it was meant for.
    for (const std::unique_ptr<Subcommand>& command : commands)
        if (const std::optional<QString> refusal = command->ReadOptions(parser, context))
            return usage(*refusal);

    const QString postgresql = parser.isSet(postgresqlOption)
        ? parser.value(postgresqlOption)
        : context.environment.value(QString::fromLatin1(PostgresqlVariable));
    if (parser.isSet(postgresqlOption) && parser.isSet(sqliteOption))
        return usage(CollectorCommand::tr("--datenbank und --postgresql schließen einander aus."));
    call.database.busyTimeout = context.busyTimeout;
    Subcommand* const command = commandNamed(call.command);
    if (!command)
        return usage(
            CollectorCommand::tr("Unbekannter Befehl \u201e%1\u201c.").arg(RankingReport::Printable(call.command)));
    call.database.readOnly = command->DatabaseAccess() == Subcommand::Access::Reads;
    call.database.existingOnly = command->DatabaseAccess() == Subcommand::Access::Changes;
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

    const Subcommand::Arguments expected = command->Positional();
    if (call.arguments.size() < expected.min || call.arguments.size() > expected.max)
        return usage(CollectorCommand::tr(expected.wrongCount).arg(call.command));

    try {
        return finished(command->Run(call, context, out, err));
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
