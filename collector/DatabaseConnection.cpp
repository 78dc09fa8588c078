/*
 * Opens one named Qt SQL connection to SQLite or PostgreSQL and gives it timeouts, SQL helpers and
 * rollback guards. The constructor checks the driver and hands over to Open, which branches by
 * kind: PostgreSQL gets its options before connecting and its session settings after; SQLite gets
 * file checks first and, when reading only, a probe after opening. Methods look the connection up
 * by its registered name. Exec, Prepared and Run send failures to Fail, which throws. Transaction
 * and Savepoint undo their work on destruction unless Commit or Release has succeeded, so both
 * must end before the connection does.
 */
#include "collector/DatabaseConnection.h"

#include "platform/BoundedRead.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

namespace kw {
namespace {

// Gives each connection its own name, since Qt replaces a registered connection when another is
// added under the same name. Only uniqueness matters here, so relaxed ordering is enough.
QAtomicInt connectionCounter;

// libpq's key=value form, split into what QSqlDatabase takes.
void ApplyPostgresql(QSqlDatabase& db, const QString& connection)
{
    QStringList options;
    // Runs of spaces count as one separator, so "host=db  port=5432" gives two pairs.
    for (const QString& pair : connection.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // Refuses both a word without an equals sign (-1) and one with an empty key (0).
        if (eq <= 0)
            throw DatabaseError(
                DatabaseConnection::tr("PostgreSQL-Verbindung: \u201e%1\u201c ist kein Schlüssel=Wert-Paar.").arg(pair),
                DatabaseError::Kind::Config);
        const QString key = pair.left(eq);
        // Only the first equals sign splits the pair, so a value may contain more of them.
        const QString value = pair.mid(eq + 1);
        if (key == QLatin1String("host"))
            db.setHostName(value);
        else if (key == QLatin1String("port"))
            db.setPort(value.toInt());
        else if (key == QLatin1String("dbname"))
            db.setDatabaseName(value);
        else if (key == QLatin1String("user"))
            db.setUserName(value);
        else if (key == QLatin1String("password"))
            throw DatabaseError(DatabaseConnection::tr("PostgreSQL-Verbindung: kein Passwort auf der Befehlszeile, "
                                                       "bitte ~/.pgpass oder PGPASSFILE nutzen."),
                                DatabaseError::Kind::Usage);
        else
            options << pair;
    }
    // Keys without a setter of their own go on to libpq unchanged. Qt expects semicolons between
    // them, and Open splits the list there again to add its defaults.
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

} // namespace

DatabaseConnection::DatabaseConnection(const DatabaseSettings& settings)
    : connection_(QStringLiteral("kw-sammler-%1").arg(connectionCounter.fetchAndAddRelaxed(1))), kind_(settings.kind)
{
    const bool sqlite = settings.kind == DatabaseSettings::Kind::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    // Asked before Open, so that a missing driver is reported with the package to install instead
    // of as a failed connection.
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DatabaseError(
            tr("Der Qt-SQL-Treiber %1 fehlt (Paket %2).")
                .arg(driver, sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql")),
            DatabaseError::Kind::Config);
    Open(settings);
}

DatabaseConnection::~DatabaseConnection()
{
    {
        // The inner block destroys this handle before removeDatabase, which warns of a connection
        // still in use while a copy of it lives. The false keeps the lookup from opening a closed
        // connection.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase DatabaseConnection::Handle() const
{
    return QSqlDatabase::database(connection_, false);
}

void DatabaseConnection::Exec(const QString& sql)
{
    // The message names only the first two words of the statement: "SET lock_timeout = 30000" is
    // reported as "SET lock_timeout".
    QSqlQuery query(Handle());
    if (!query.exec(sql))
        Fail(tr("Der Datenbankbefehl %1 ist fehlgeschlagen").arg(sql.section(QLatin1Char(' '), 0, 1)),
             query.lastError());
}

QSqlQuery DatabaseConnection::Prepared(const QString& sql, const QString& what)
{
    QSqlQuery query(Handle());
    // Set before the query runs: Qt then need not cache rows, and the caller can only step forward
    // through the result.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        Fail(what, query.lastError());
    return query;
}

void DatabaseConnection::Run(QSqlQuery& query, const QString& what)
{
    if (!query.exec())
        Fail(what, query.lastError());
}

// Qt's own part of an error is English; the database's own words are quoted after ours.
void DatabaseConnection::Fail(const QString& what, const QSqlError& error) const
{
    // libpq ends a line of its message and indents the next: one line here, in spaces.
    QString words = error.databaseText().simplified();
    // Failures that arise in Qt's driver may carry no database text; the driver's words then stand
    // in.
    if (words.isEmpty())
        words = error.driverText().simplified();
    const QString quoted = words.isEmpty() ? QString() : tr(" Die Datenbank meldet: „%1“").arg(words);
    // Adds the full stop itself, so callers pass their text without one.
    throw DatabaseError(what + QLatin1Char('.') + quoted,
                        DatabaseError::KindOf(kind_ == DatabaseSettings::Kind::SQLite, error));
}

DatabaseConnection::Transaction::Transaction(DatabaseConnection& db) : db_(db)
{
    // If BEGIN fails, the constructor throws and the destructor does not run, so nothing is rolled
    // back that was not begun.
    db_.Exec(db_.IsSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

DatabaseConnection::Transaction::~Transaction()
{
    if (!done_) {
        // Runs its own query instead of Exec, which throws: an exception leaving a destructor ends
        // the program. The result is ignored for the same reason.
        QSqlQuery rollback(db_.Handle());
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
}

void DatabaseConnection::Transaction::Commit()
{
    // The mark follows the COMMIT, so a failed one still leads to the rollback in the destructor.
    db_.Exec(QStringLiteral("COMMIT"));
    done_ = true;
}

DatabaseConnection::Savepoint::Savepoint(DatabaseConnection& db) : db_(db)
{
    // One fixed name suffices because each savepoint is released at its end; with equal names, the
    // newest is the one meant.
    db_.Exec(QStringLiteral("SAVEPOINT message"));
}

DatabaseConnection::Savepoint::~Savepoint()
{
    if (!done_) {
        QSqlQuery rollback(db_.Handle());
        // Rolling back to a savepoint undoes the changes but leaves it in place, so it is released
        // as well. On PostgreSQL this also makes a transaction usable again after a failed
        // statement.
        rollback.exec(QStringLiteral("ROLLBACK TO SAVEPOINT message"));
        rollback.exec(QStringLiteral("RELEASE SAVEPOINT message"));
    }
}

void DatabaseConnection::Savepoint::Release()
{
    // Keeps the changes as part of the surrounding transaction; they last only if that one
    // commits.
    db_.Exec(QStringLiteral("RELEASE SAVEPOINT message"));
    done_ = true;
}

void DatabaseConnection::Open(const DatabaseSettings& settings)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(
        kind_ == DatabaseSettings::Kind::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), connection_);
    // Rounded up to whole seconds and at least 1, because libpq takes a connect_timeout of 0 as
    // waiting without limit: 1500 ms gives 2, 0 ms gives 1.
    const auto seconds = std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(settings.busyTimeout).count());
    if (kind_ == DatabaseSettings::Kind::PostgreSQL) {
        ApplyPostgresql(db, settings.postgresql);
        // A server or network that stops answering must not hold a delivery for good:
        // keepalives notice a dead peer; statement_timeout bounds each statement (lock
        // waits included, so it exceeds lock_timeout).
        QStringList options = db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // An option given by the user wins over the default. The equals sign belongs to the
        // comparison, or "keepalives_idle=10" would pass for "keepalives".
        const auto add = [&](const QString& key, const QString& value) {
            for (const QString& option : options)
                if (option.startsWith(key + QLatin1Char('=')))
                    return;
            options << key + QLatin1Char('=') + value;
        };
        add(QStringLiteral("connect_timeout"), QString::number(seconds));
        add(QStringLiteral("keepalives"), QStringLiteral("1"));
        add(QStringLiteral("keepalives_idle"), QStringLiteral("10"));
        add(QStringLiteral("keepalives_interval"), QStringLiteral("5"));
        add(QStringLiteral("keepalives_count"), QStringLiteral("3"));
        // In milliseconds, twice the rounded timeout: 30 s gives 60000.
        add(QStringLiteral("tcp_user_timeout"), QString::number(seconds * 2000));
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open())
            Fail(tr("Keine Verbindung zu PostgreSQL"), db.lastError());
        Exec(QStringLiteral("SET lock_timeout = %1").arg(settings.busyTimeout.count()));
        // With the default of 30 s, lock_timeout is 30000 ms and this 60000 ms, so a lock wait
        // runs out first and is reported as such.
        Exec(QStringLiteral("SET statement_timeout = %1").arg(settings.busyTimeout.count() + seconds * 1000));
        // "already exists, skipping" on every run is no news for a delivery log.
        Exec(QStringLiteral("SET client_min_messages = warning"));
        if (settings.readOnly)
            Exec(QStringLiteral("SET default_transaction_read_only = on"));
        return;
    }

    const QFileInfo file(settings.sqliteFile);
    const QString how = tr("Eine andere Datenbank wählt --datenbank DATEI, $%1 oder --postgresql.")
                            .arg(QLatin1String("KRINGELWERT_SAMMLER_DATENBANK"));
    // Checked here because a read-only open creates no file, and SQLite would report only that it
    // cannot open it.
    if (settings.readOnly && !file.exists())
        //: The commands are named as they are typed; the help lists them.
        throw DatabaseError(tr("Die Datenbank %1 gibt es nicht (nur einliefern, importieren und http legen "
                               "eine an). %2")
                                .arg(settings.sqliteFile, how),
                            DatabaseError::Kind::Missing);
    if (file.isDir())
        throw DatabaseError(tr("%1 ist ein Ordner, keine Datenbankdatei. %2").arg(settings.sqliteFile, how),
                            DatabaseError::Kind::InOut);
    if (file.exists()) {
        // Asked before SQLite opens it, which says only "unable to open" for a file it may
        // not read, and would wait on a named pipe for a writer.
        try {
            OpenRegularFile(settings.sqliteFile);
        } catch (const NotRegularFileError& e) {
            throw DatabaseError(tr("Die Datenbank %1 ist %2. %3").arg(settings.sqliteFile, e.Reason(), how),
                                DatabaseError::Kind::InOut);
        } catch (const EInOutError& e) {
            throw DatabaseError(
                tr("Die Datenbank %1 lässt sich nicht öffnen: %2.").arg(settings.sqliteFile, e.Message()),
                e.ErrorCode() == EACCES || e.ErrorCode() == EPERM ? DatabaseError::Kind::Permission
                                                                  : DatabaseError::Kind::InOut);
        }
    }
    // Must be settled before db.open(), which creates the file; only a file made here has its
    // permissions narrowed at the end.
    const bool newFile = !file.exists();
    if (!settings.readOnly && !file.dir().exists()) {
        // The database holds addresses and whole messages: its folder is the operator's alone.
        if (!QDir().mkpath(file.absolutePath())
            || !QFile::setPermissions(file.absolutePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw DatabaseError(tr("Der Ordner %1 kann nicht angelegt werden.").arg(file.absolutePath()),
                                DatabaseError::Kind::InOut);
    }
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(settings.busyTimeout.count());
    db.setDatabaseName(settings.sqliteFile);
    db.setConnectOptions(settings.readOnly ? busy + QStringLiteral(";QSQLITE_OPEN_READONLY") : busy);
    if (!db.open())
        Fail(tr("Die Datenbank %1 lässt sich nicht öffnen").arg(settings.sqliteFile), db.lastError());
    if (settings.readOnly) {
        // A database in WAL mode needs its shared-memory file even for reading. Where that
        // cannot be made (a read-only mount), nobody can write either, so the file is
        // read as unchanging.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            // The low byte is the primary code of an extended one: 1288 & 0xFF is 8.
            const int code = probe.lastError().nativeErrorCode().toInt() & 0xFF;
            probe.finish();
            if (code != 8 && code != 14) // SQLITE_READONLY, SQLITE_CANTOPEN
                Fail(tr("Die Datenbank %1 lässt sich nicht lesen").arg(settings.sqliteFile), probe.lastError());
            db.close();
            db.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?immutable=1"));
            // Replaces the earlier options as a whole, so the busy timeout and read-only mode are
            // given again.
            db.setConnectOptions(busy + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            if (!db.open())
                Fail(tr("Die Datenbank %1 lässt sich nicht öffnen").arg(settings.sqliteFile), db.lastError());
        }
    }
    // SQLite gives its -wal and -shm files the database file's permissions.
    if (newFile)
        QFile::setPermissions(settings.sqliteFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace kw
