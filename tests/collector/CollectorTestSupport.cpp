/*
 * Gives the collector tests a throwaway database on SQLite or PostgreSQL and runs the collector's
 * command line inside the test process, with its streams held in memory. A test calls Prepare
 * first: it fixes the backend and the arguments that select the database. Settings and Connect
 * derive the same database from that stored state, so they need a Prepare that succeeded.
 * RunCollector takes those arguments plus a command and hands back exit code and output, which
 * Describe turns into text for a failed expectation.
 */
#include "CollectorTestSupport.h"

#include "PostgresServer.h"

#include "collector/CollectorCommand.h"
#include "platform/Version.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace kw::test {

QString CommandResult::Describe() const
{
    // Output is cut to 4000 bytes, errors are shown whole. Both texts go in with one arg() call,
    // so a "%3" inside the captured output is not taken for a placeholder.
    return QStringLiteral("exit %1\n--- out ---\n%2--- err ---\n%3")
        .arg(code)
        .arg(QString::fromUtf8(out.left(4000)), QString::fromUtf8(err));
}

std::string BackendName(Backend backend)
{
    return backend == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

QString TestDatabase::Prepare(Backend backend)
{
    if (!temp_.isValid())
        return QStringLiteral("no temporary folder");
    backend_ = backend;
    if (backend == Backend::SQLite) {
        // Just the path is handed over: neither the file nor its "db" folder is made here.
        arguments_ = QStringList{QStringLiteral("--datenbank"), SqliteFile()};
        return QString();
    }
    QString why;
    PostgresServer* server = SharedPostgresServer(&why);
    if (!server)
        return QStringLiteral("no PostgreSQL server could be started: ") + why;
    const QString connection = server->CreateDatabase(&why);
    if (connection.isEmpty())
        return QStringLiteral("no PostgreSQL test database: ") + why;
    // The connection string must stay at index 1, where Settings and Connect read it back.
    arguments_ = QStringList{QStringLiteral("--postgresql"), connection};
    return QString();
}

Submission AcceptedResult(const QString& key, const QDateTime& receivedAt, const QString& address, int score,
                          int clockMHz)
{
    Submission s;
    s.key = key;
    s.receivedAt = receivedAt;
    s.accepted = true;
    s.nickname = QStringLiteral("Gast");
    s.address = address;
    s.clockMHz = clockMHz;
    s.score = score;
    s.attachment = "x";
    return s;
}

QList<qint64> Ids(const QList<RankingEntry>& entries)
{
    QList<qint64> ids;
    for (const RankingEntry& e : entries)
        ids << e.id;
    return ids;
}

QStringList RuleStatements(Backend backend, const char* address, int sleep)
{
    // A sleep of 2 gives "PERFORM pg_sleep(2);", after which the trigger still returns NEW and the
    // row goes in. The SQLite branch ignores the value and refuses.
    const QString action = sleep > 0 ? QStringLiteral("PERFORM pg_sleep(%1);").arg(sleep)
                                     : QStringLiteral("RAISE EXCEPTION 'refused by the operator';");
    // Run the statements in list order: on PostgreSQL the trigger names the function created
    // before it.
    return backend == Backend::SQLite
        ? QStringList{QStringLiteral("CREATE TRIGGER rule BEFORE INSERT ON submissions WHEN NEW.address = '%1'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused by the operator'); END")
                          .arg(QLatin1String(address))}
        : QStringList{QStringLiteral("CREATE FUNCTION rule() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                                     " IF NEW.address = '%1' THEN %2 END IF; RETURN NEW; END $$")
                          .arg(QLatin1String(address), action),
                      QStringLiteral("CREATE TRIGGER rule BEFORE INSERT ON submissions"
                                     " FOR EACH ROW EXECUTE FUNCTION rule()")};
}

DatabaseSettings TestDatabase::Settings() const
{
    DatabaseSettings settings;
    if (backend_ == Backend::SQLite) {
        settings.sqliteFile = SqliteFile();
    } else {
        settings.kind = DatabaseSettings::Kind::PostgreSQL;
        settings.postgresql = arguments_.value(1);
    }
    return settings;
}

// Registers the connection in Qt's global list, where it stays even if open() fails; the caller
// ends it with QSqlDatabase::removeDatabase.
bool TestDatabase::Connect(const QString& name) const
{
    if (backend_ == Backend::SQLite) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(SqliteFile());
        return db.open();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    // Splits "host=/run/x user=u dbname=d" at the spaces and takes everything after the first "=",
    // here "/run/x", "u" and "d". Other keys are skipped.
    for (const QString& pair : arguments_.value(1).split(QLatin1Char(' '))) {
        const QString value = pair.section(QLatin1Char('='), 1);
        if (pair.startsWith(QLatin1String("host=")))
            db.setHostName(value);
        else if (pair.startsWith(QLatin1String("user=")))
            db.setUserName(value);
        else if (pair.startsWith(QLatin1String("dbname=")))
            db.setDatabaseName(value);
    }
    return db.open();
}

CommandResult RunCollector(const QStringList& arguments, const QByteArray& input, std::chrono::milliseconds busyTimeout,
                           bool outIsTerminal, const QProcessEnvironment& environment)
{
    QByteArray in = input;
    QBuffer inBuffer(&in);
    CommandResult result;
    // The buffers write straight into the result, which is declared first and so outlives them.
    QBuffer outBuffer(&result.out);
    QBuffer errBuffer(&result.err);
    inBuffer.open(QIODevice::ReadOnly);
    outBuffer.open(QIODevice::WriteOnly);
    errBuffer.open(QIODevice::WriteOnly);

    CollectorContext context;
    context.in = &inBuffer;
    context.out = &outBuffer;
    context.err = &errBuffer;
    context.busyTimeout = busyTimeout;
    context.outIsTerminal = outIsTerminal;
    context.environment = environment;
    result.code = CollectorCommand::Run(QStringList{QStringLiteral("kringelwert-sammler")} + arguments, context);
    return result;
}

CommandResult CreateDatabase(const QStringList& databaseArguments)
{
    QTemporaryDir temp;
    QFile empty(temp.filePath(QStringLiteral("leer.mbox")));
    // The import needs a mailbox that exists but holds no message. If it cannot be made, the
    // default code of -1 fails a caller's check for EX_OK.
    if (!temp.isValid() || !empty.open(QIODevice::WriteOnly))
        return CommandResult{};
    empty.close();
    return RunCollector(databaseArguments + QStringList{QStringLiteral("importieren"), empty.fileName()});
}

QString CollectorProgram()
{
    return QStringLiteral(KW_COLLECTOR_PROGRAM);
}

} // namespace kw::test
