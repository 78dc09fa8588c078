#include "collector/CollectorDatabase.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace kw {
namespace {

QAtomicInt connectionCounter;

// Qt binds a null QString as SQL NULL; the text columns hold "" instead.
QString NotNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString DateText(const QDateTime& time)
{
    return NotNull(time.isValid() ? time.toUTC().toString(Qt::ISODate) : QString());
}

QDateTime Date(const QVariant& value)
{
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    time.setTimeSpec(Qt::UTC);
    return time;
}

[[noreturn]] void Fail(const QString& what, const QSqlError& error)
{
    throw DatabaseError(QStringLiteral("%1: %2").arg(what, error.text().trimmed()));
}

// libpq's key=value form, split into what QSqlDatabase takes.
void ApplyPostgresql(QSqlDatabase& db, const QString& connection)
{
    QStringList options;
    for (const QString& pair : connection.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw DatabaseError(QStringLiteral("PostgreSQL-Verbindung: \u201e%1\u201c ist kein Schlüssel=Wert-Paar.")
                                    .arg(pair));
        const QString key = pair.left(eq);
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
            throw DatabaseError(QStringLiteral(
                "PostgreSQL-Verbindung: kein Passwort auf der Befehlszeile, bitte ~/.pgpass oder PGPASSFILE nutzen."));
        else
            options << pair;
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

} // namespace

DatabaseError::DatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}

// BEGIN IMMEDIATE on SQLite takes the write lock at once (waiting up to the busy
// timeout), so that a reading transaction never has to be upgraded mid-way.
class CollectorDatabase::Transaction {
public:
    explicit Transaction(CollectorDatabase& db) : db_(db)
    {
        db_.Exec(db_.kind_ == DatabaseSettings::Kind::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                               : QStringLiteral("BEGIN"));
    }
    ~Transaction()
    {
        if (!done_) {
            QSqlQuery rollback(QSqlDatabase::database(db_.connection_, false));
            rollback.exec(QStringLiteral("ROLLBACK"));
        }
    }
    void Commit()
    {
        db_.Exec(QStringLiteral("COMMIT"));
        done_ = true;
    }

private:
    CollectorDatabase& db_;
    bool done_ = false;
};

CollectorDatabase::CollectorDatabase(const DatabaseSettings& settings)
    : connection_(QStringLiteral("kw-sammler-%1").arg(connectionCounter.fetchAndAddRelaxed(1))), kind_(settings.kind)
{
    const bool sqlite = settings.kind == DatabaseSettings::Kind::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DatabaseError(QStringLiteral("Der Qt-SQL-Treiber %1 fehlt (Paket %2).")
                                .arg(driver, sqlite ? QStringLiteral("libqt6sql6-sqlite")
                                                    : QStringLiteral("libqt6sql6-psql")));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connection_);
    const bool newFile = sqlite && !QFileInfo::exists(settings.sqliteFile);
    if (sqlite) {
        const QFileInfo file(settings.sqliteFile);
        if (!file.dir().exists()) {
            // The database holds addresses and whole messages: its folder is the operator's alone.
            if (!QDir().mkpath(file.absolutePath())
                || !QFile::setPermissions(file.absolutePath(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                throw DatabaseError(
                    QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(file.absolutePath()));
        }
        db.setDatabaseName(settings.sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(settings.busyTimeout.count()));
    } else {
        ApplyPostgresql(db, settings.postgresql);
        const auto seconds = std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(settings.busyTimeout).count());
        QString options = db.connectOptions();
        if (!options.contains(QLatin1String("connect_timeout=")))
            options += (options.isEmpty() ? QString() : QStringLiteral(";"))
                       + QStringLiteral("connect_timeout=%1").arg(seconds);
        db.setConnectOptions(options);
    }
    if (!db.open())
        Fail(sqlite ? QStringLiteral("Die Datenbank %1 lässt sich nicht öffnen").arg(settings.sqliteFile)
                    : QStringLiteral("Keine Verbindung zu PostgreSQL"),
             db.lastError());
    // SQLite gives its -wal and -shm files the database file's permissions.
    if (newFile)
        QFile::setPermissions(settings.sqliteFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (sqlite) {
        Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        Exec(QStringLiteral("SET lock_timeout = %1").arg(settings.busyTimeout.count()));
        // "already exists, skipping" on every run is no news for a delivery log.
        Exec(QStringLiteral("SET client_min_messages = warning"));
    }
    CreateSchema();
}

CollectorDatabase::~CollectorDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

void CollectorDatabase::Exec(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(sql))
        Fail(QStringLiteral("Datenbankbefehl fehlgeschlagen (%1)").arg(sql.section(QLatin1Char(' '), 0, 1)),
             query.lastError());
}

void CollectorDatabase::CreateSchema()
{
    const bool sqlite = kind_ == DatabaseSettings::Kind::SQLite;
    const QString id = sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                              : QStringLiteral("BIGSERIAL PRIMARY KEY");
    const QString blob = sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");

    Transaction transaction(*this);
    if (!sqlite) // two first deliveries must not both create the tables
        Exec(QStringLiteral("SELECT pg_advisory_xact_lock(4713)"));
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));

    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next())
        Fail(QStringLiteral("Schema-Version nicht lesbar"), query.lastError());
    const int version = query.value(0).isNull() ? 0 : query.value(0).toInt();
    query.finish();
    if (version > SchemaVersion)
        throw DatabaseError(QStringLiteral("Die Datenbank hat die Schema-Version %1, dieses Programm kennt nur bis %2.")
                                .arg(version)
                                .arg(SchemaVersion));
    if (version < 1) {
        Exec(QStringLiteral("CREATE TABLE submissions ("
                            " id %1,"
                            " message_key TEXT NOT NULL UNIQUE,"
                            " received_at TEXT NOT NULL,"
                            " accepted INTEGER NOT NULL,"
                            " nickname TEXT NOT NULL,"
                            " address TEXT NOT NULL,"
                            " mail_date TEXT NOT NULL,"
                            " clock_mhz INTEGER,"
                            " score INTEGER,"
                            " attachment %2,"
                            " reason TEXT NOT NULL,"
                            " raw_message %2,"
                            " raw_size BIGINT NOT NULL)")
                 .arg(id, blob));
        Exec(QStringLiteral("CREATE INDEX submissions_by_sender ON submissions (accepted, address)"));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        insert.addBindValue(SchemaVersion);
        if (!insert.exec())
            Fail(QStringLiteral("Schema-Version nicht schreibbar"), insert.lastError());
    }
    transaction.Commit();
}

bool CollectorDatabase::Store(const Submission& s)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    Transaction transaction(*this);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO submissions (message_key, received_at, accepted, nickname, address, mail_date,"
        " clock_mhz, score, attachment, reason, raw_message, raw_size)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (message_key) DO NOTHING"));
    insert.addBindValue(NotNull(s.key));
    insert.addBindValue(DateText(s.receivedAt));
    insert.addBindValue(s.accepted ? 1 : 0);
    insert.addBindValue(NotNull(s.nickname));
    insert.addBindValue(NotNull(s.address));
    insert.addBindValue(DateText(s.mailDate));
    insert.addBindValue(s.accepted ? QVariant(s.clockMHz) : QVariant(QMetaType(QMetaType::Int)));
    insert.addBindValue(s.accepted ? QVariant(s.score) : QVariant(QMetaType(QMetaType::Int)));
    insert.addBindValue(s.accepted ? QVariant(s.attachment) : QVariant(QMetaType(QMetaType::QByteArray)));
    insert.addBindValue(NotNull(s.reason));
    insert.addBindValue(s.accepted ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(s.raw));
    insert.addBindValue(qint64(s.accepted ? s.attachment.size() : s.raw.size()));
    if (!insert.exec())
        Fail(QStringLiteral("Die Nachricht lässt sich nicht speichern"), insert.lastError());
    const bool stored = insert.numRowsAffected() > 0;
    transaction.Commit();
    return stored;
}

QList<RankingEntry> CollectorDatabase::Ranking()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT nickname, address, score, clock_mhz, date FROM ("
        " SELECT nickname, address, score, clock_mhz, received_at, id,"
        "  CASE WHEN mail_date = '' THEN received_at ELSE mail_date END AS date,"
        "  ROW_NUMBER() OVER (PARTITION BY lower(address) ORDER BY score DESC, received_at, id) AS place"
        " FROM submissions WHERE accepted = ?) AS best"
        " WHERE place = 1 ORDER BY score DESC, received_at, id"));
    query.addBindValue(1);
    if (!query.exec())
        Fail(QStringLiteral("Die Rangliste lässt sich nicht lesen"), query.lastError());
    QList<RankingEntry> ranking;
    while (query.next())
        ranking << RankingEntry{query.value(0).toString(), query.value(1).toString(), query.value(2).toInt(),
                                query.value(3).toInt(), Date(query.value(4))};
    return ranking;
}

QList<RejectedEntry> CollectorDatabase::Rejected()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, received_at, nickname, address, reason, raw_size FROM submissions"
                                 " WHERE accepted = ? ORDER BY id"));
    query.addBindValue(0);
    if (!query.exec())
        Fail(QStringLiteral("Die abgelehnten Nachrichten lassen sich nicht lesen"), query.lastError());
    QList<RejectedEntry> rejected;
    while (query.next())
        rejected << RejectedEntry{query.value(0).toLongLong(), Date(query.value(1)), query.value(2).toString(),
                                  query.value(3).toString(), query.value(4).toString(), query.value(5).toLongLong()};
    return rejected;
}

QByteArray CollectorDatabase::RejectedMessage(qint64 id)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT raw_message FROM submissions WHERE id = ? AND accepted = ?"));
    query.addBindValue(id);
    query.addBindValue(0);
    if (!query.exec())
        Fail(QStringLiteral("Die Nachricht lässt sich nicht lesen"), query.lastError());
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

CollectorStatistics CollectorDatabase::Statistics()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN accepted = ? THEN 1 ELSE 0 END), 0),"
        " COALESCE(SUM(CASE WHEN accepted = ? THEN 0 ELSE 1 END), 0),"
        " COUNT(DISTINCT CASE WHEN accepted = ? THEN lower(address) END) FROM submissions"));
    query.addBindValue(1);
    query.addBindValue(1);
    query.addBindValue(1);
    if (!query.exec() || !query.next())
        Fail(QStringLiteral("Die Zählung lässt sich nicht lesen"), query.lastError());
    return {query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong()};
}

} // namespace kw
