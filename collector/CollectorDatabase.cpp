#include "collector/CollectorDatabase.h"

#include "collector/Plausibility.h"

#include <QAtomicInt>
#include <QSet>
#include <QRandomGenerator>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <sysexits.h>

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

// PostgreSQL refuses text with a NUL character, and a mail may hold anything.
QString Storable(const QString& text)
{
    QString result = NotNull(text);
    result.replace(QChar(0), QChar(0xFFFD));
    return result;
}

// SQLite's result codes and PostgreSQL's SQLSTATE classes, as the operator must act on them.
DatabaseError::Kind KindOf(bool sqlite, const QSqlError& error)
{
    using Kind = DatabaseError::Kind;
    const QString code = error.nativeErrorCode();
    if (sqlite) {
        switch (code.toInt() & 0xFF) {
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return Kind::Damaged;
        case 3:  // SQLITE_PERM
        case 8:  // SQLITE_READONLY
        case 23: // SQLITE_AUTH
            return Kind::Permission;
        case 10: // SQLITE_IOERR
        case 13: // SQLITE_FULL
        case 14: // SQLITE_CANTOPEN
            return Kind::InOut;
        default: // busy, locked, out of memory, and whatever else may pass
            return Kind::Temporary;
        }
    }
    if (code.startsWith(QLatin1String("28")) || code == QLatin1String("42501") || code == QLatin1String("25006"))
        return Kind::Permission;
    if (code == QLatin1String("3D000"))
        return Kind::Missing;
    if (code.startsWith(QLatin1String("XX")))
        return Kind::Damaged;
    return Kind::Temporary;
}

// libpq's key=value form, split into what QSqlDatabase takes.
void ApplyPostgresql(QSqlDatabase& db, const QString& connection)
{
    QStringList options;
    for (const QString& pair : connection.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw DatabaseError(
                CollectorDatabase::tr("PostgreSQL-Verbindung: \u201e%1\u201c ist kein Schlüssel=Wert-Paar.").arg(pair),
                DatabaseError::Kind::Config);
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
            throw DatabaseError(CollectorDatabase::tr("PostgreSQL-Verbindung: kein Passwort auf der Befehlszeile, "
                                                      "bitte ~/.pgpass oder PGPASSFILE nutzen."),
                                DatabaseError::Kind::Usage);
        else
            options << pair;
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

} // namespace

DatabaseError::DatabaseError(const QString& message, Kind kind) : std::runtime_error(message.toStdString()), kind_(kind)
{}

int DatabaseError::ExitCode() const
{
    switch (kind_) {
    case Kind::Temporary:
        return EX_TEMPFAIL;
    case Kind::Missing:
        return EX_NOINPUT;
    case Kind::Damaged:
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

// Qt's own part of an error is English; the database's own words are quoted after ours.
void CollectorDatabase::Fail(const QString& what, const QSqlError& error) const
{
    QString words = error.databaseText().trimmed();
    if (words.isEmpty())
        words = error.driverText().trimmed();
    const QString quoted =
        words.isEmpty() ? QString() : CollectorDatabase::tr(" Die Datenbank meldet: „%1“").arg(words);
    throw DatabaseError(what + QLatin1Char('.') + quoted, KindOf(kind_ == DatabaseSettings::Kind::SQLite, error));
}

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
    : connection_(QStringLiteral("kw-sammler-%1").arg(connectionCounter.fetchAndAddRelaxed(1))), kind_(settings.kind),
      keptRejected_(settings.keptRejectedMessages)
{
    const bool sqlite = settings.kind == DatabaseSettings::Kind::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DatabaseError(
            CollectorDatabase::tr("Der Qt-SQL-Treiber %1 fehlt (Paket %2).")
                .arg(driver, sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql")),
            DatabaseError::Kind::Config);
    Open(settings);
    if (settings.readOnly || settings.existingOnly)
        CheckSchema();
    if (settings.readOnly)
        return;
    if (sqlite) {
        Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
    CreateSchema();
}

void CollectorDatabase::Open(const DatabaseSettings& settings)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(
        kind_ == DatabaseSettings::Kind::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), connection_);
    const auto seconds = std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(settings.busyTimeout).count());
    if (kind_ == DatabaseSettings::Kind::PostgreSQL) {
        ApplyPostgresql(db, settings.postgresql);
        // A server or network that stops answering must not hold a delivery for good:
        // keepalives notice a dead peer; statement_timeout bounds each statement (lock
        // waits included, so it exceeds lock_timeout).
        QStringList options = db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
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
        add(QStringLiteral("tcp_user_timeout"), QString::number(seconds * 2000));
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open())
            Fail(CollectorDatabase::tr("Keine Verbindung zu PostgreSQL"), db.lastError());
        Exec(QStringLiteral("SET lock_timeout = %1").arg(settings.busyTimeout.count()));
        Exec(QStringLiteral("SET statement_timeout = %1").arg(settings.busyTimeout.count() + seconds * 1000));
        // "already exists, skipping" on every run is no news for a delivery log.
        Exec(QStringLiteral("SET client_min_messages = warning"));
        if (settings.readOnly)
            Exec(QStringLiteral("SET default_transaction_read_only = on"));
        return;
    }

    const QFileInfo file(settings.sqliteFile);
    const QString how = CollectorDatabase::tr("Eine andere Datenbank wählt --datenbank DATEI, $%1 oder --postgresql.")
                            .arg(QLatin1String("KRINGELWERT_SAMMLER_DATENBANK"));
    if (settings.readOnly && !file.exists())
        throw DatabaseError(
            CollectorDatabase::tr("Die Datenbank %1 gibt es nicht (nur Einliefern und Importieren legen eine "
                                  "an). %2")
                .arg(settings.sqliteFile, how),
            DatabaseError::Kind::Missing);
    if (file.isDir())
        throw DatabaseError(
            CollectorDatabase::tr("%1 ist ein Ordner, keine Datenbankdatei. %2").arg(settings.sqliteFile, how),
            DatabaseError::Kind::InOut);
    const bool newFile = !file.exists();
    if (!settings.readOnly && !file.dir().exists()) {
        // The database holds addresses and whole messages: its folder is the operator's alone.
        if (!QDir().mkpath(file.absolutePath())
            || !QFile::setPermissions(file.absolutePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw DatabaseError(
                CollectorDatabase::tr("Der Ordner %1 kann nicht angelegt werden.").arg(file.absolutePath()),
                DatabaseError::Kind::InOut);
    }
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(settings.busyTimeout.count());
    db.setDatabaseName(settings.sqliteFile);
    db.setConnectOptions(settings.readOnly ? busy + QStringLiteral(";QSQLITE_OPEN_READONLY") : busy);
    if (!db.open())
        Fail(CollectorDatabase::tr("Die Datenbank %1 lässt sich nicht öffnen").arg(settings.sqliteFile),
             db.lastError());
    if (settings.readOnly) {
        // A database in WAL mode needs its shared-memory file even for reading. Where that
        // cannot be made (a read-only mount), nobody can write either, so the file is
        // read as unchanging.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            const int code = probe.lastError().nativeErrorCode().toInt() & 0xFF;
            probe.finish();
            if (code != 8 && code != 14) // SQLITE_READONLY, SQLITE_CANTOPEN
                Fail(CollectorDatabase::tr("Die Datenbank %1 lässt sich nicht lesen").arg(settings.sqliteFile),
                     probe.lastError());
            db.close();
            db.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?immutable=1"));
            db.setConnectOptions(busy + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            if (!db.open())
                Fail(CollectorDatabase::tr("Die Datenbank %1 lässt sich nicht öffnen").arg(settings.sqliteFile),
                     db.lastError());
        }
    }
    // SQLite gives its -wal and -shm files the database file's permissions.
    if (newFile)
        QFile::setPermissions(settings.sqliteFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void CollectorDatabase::CheckSchema()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    const QString exists = kind_ == DatabaseSettings::Kind::SQLite
        ? QStringLiteral("SELECT COALESCE(SUM(name IN ('schema_version', 'submissions')), 0), COUNT(*)"
                         " FROM sqlite_master WHERE type = 'table'")
        : QStringLiteral("SELECT (to_regclass('schema_version') IS NOT NULL)::int"
                         " + (to_regclass('submissions') IS NOT NULL)::int, 0");
    if (!query.exec(exists) || !query.next())
        Fail(CollectorDatabase::tr("Die Datenbank lässt sich nicht lesen"), query.lastError());
    // An SQLite file without any table is a new one, perhaps being made by the first
    // delivery right now: nothing to show yet, and nothing damaged.
    const bool empty = kind_ == DatabaseSettings::Kind::PostgreSQL || query.value(1).toInt() == 0;
    if (query.value(0).toInt() != 2)
        throw DatabaseError(
            kind_ == DatabaseSettings::Kind::SQLite
                ? (empty ? CollectorDatabase::tr("Die Datenbank ist leer; sie entsteht mit dem ersten Einliefern oder "
                                                 "Importieren.")
                         : CollectorDatabase::tr(
                             "Die Datei ist keine Datenbank des Sammlers: ihr fehlen dessen Tabellen."))
                : CollectorDatabase::tr(
                    "Die PostgreSQL-Datenbank enthält noch keine Tabellen des Sammlers; sie entstehen "
                    "mit dem ersten Einliefern oder Importieren."),
            empty ? DatabaseError::Kind::Missing : DatabaseError::Kind::Damaged);
    query.finish();
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next())
        Fail(CollectorDatabase::tr("Die Schema-Version ist nicht lesbar"), query.lastError());
    const int version = query.value(0).toInt();
    version_ = version;
    if (version > SchemaVersion)
        throw DatabaseError(
            CollectorDatabase::tr("Die Datenbank hat die Schema-Version %1, dieses Programm kennt nur bis %2.")
                .arg(version)
                .arg(SchemaVersion),
            DatabaseError::Kind::Config);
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
        Fail(
            CollectorDatabase::tr("Der Datenbankbefehl %1 ist fehlgeschlagen").arg(sql.section(QLatin1Char(' '), 0, 1)),
            query.lastError());
}

void CollectorDatabase::CreateSchema()
{
    const bool sqlite = kind_ == DatabaseSettings::Kind::SQLite;
    const QString id =
        sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("BIGSERIAL PRIMARY KEY");
    const QString blob = sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");

    Transaction transaction(*this);
    if (!sqlite) // two first deliveries must not both create the tables
        Exec(QStringLiteral("SELECT pg_advisory_xact_lock(4713)"));
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));

    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next())
        Fail(CollectorDatabase::tr("Die Schema-Version ist nicht lesbar"), query.lastError());
    const int version = query.value(0).isNull() ? 0 : query.value(0).toInt();
    query.finish();
    if (version > SchemaVersion)
        throw DatabaseError(
            CollectorDatabase::tr("Die Datenbank hat die Schema-Version %1, dieses Programm kennt nur bis %2.")
                .arg(version)
                .arg(SchemaVersion),
            DatabaseError::Kind::Config);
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
        if (!insert.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)")))
            Fail(CollectorDatabase::tr("Die Schema-Version ist nicht schreibbar"), insert.lastError());
        insert.addBindValue(1);
        if (!insert.exec())
            Fail(CollectorDatabase::tr("Die Schema-Version ist nicht schreibbar"), insert.lastError());
    }
    if (version < 2) {
        Exec(QStringLiteral("ALTER TABLE submissions ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0"));
        Exec(QStringLiteral("CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)"));
        // The tags' key: whoever knows it can test guessed addresses against the page.
        QByteArray key(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), key.size() / 4);
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO settings (name, value) VALUES ('tag_key', ?)"))
            || (insert.addBindValue(QString::fromLatin1(key.toHex())), !insert.exec()))
            Fail(CollectorDatabase::tr("Der Schlüssel der Kennungen ist nicht schreibbar"), insert.lastError());
        QSqlQuery bump(db);
        if (!bump.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"))
            || (bump.addBindValue(2), !bump.exec()))
            Fail(CollectorDatabase::tr("Die Schema-Version ist nicht schreibbar"), bump.lastError());
    }
    if (version < 3) {
        Exec(QStringLiteral("ALTER TABLE submissions ADD COLUMN checked INTEGER NOT NULL DEFAULT 0"));
        Exec(QStringLiteral("ALTER TABLE submissions ADD COLUMN check_note TEXT NOT NULL DEFAULT ''"));
        Exec(QStringLiteral("ALTER TABLE submissions ADD COLUMN processor_model TEXT NOT NULL DEFAULT ''"));
        Exec(QStringLiteral("ALTER TABLE submissions ADD COLUMN all_core_score INTEGER"));
        QSqlQuery bump(db);
        if (!bump.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"))
            || (bump.addBindValue(3), !bump.exec()))
            Fail(CollectorDatabase::tr("Die Schema-Version ist nicht schreibbar"), bump.lastError());
    }
    version_ = SchemaVersion;
    transaction.Commit();
}

bool CollectorDatabase::Store(const Submission& s)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    Transaction transaction(*this);
    // Looked up first, so that a known message uses up no number; the conflict clause
    // below only settles two deliveries of the same message at once.
    QSqlQuery known(db);
    if (!known.prepare(QStringLiteral("SELECT 1 FROM submissions WHERE message_key = ?")))
        Fail(CollectorDatabase::tr("Die Nachricht lässt sich nicht speichern"), known.lastError());
    known.addBindValue(Storable(s.key));
    if (!known.exec())
        Fail(CollectorDatabase::tr("Die Nachricht lässt sich nicht speichern"), known.lastError());
    if (known.next())
        return false;
    known.finish();

    QSqlQuery insert(db);
    if (!insert.prepare(
            QStringLiteral("INSERT INTO submissions (message_key, received_at, accepted, nickname, address, mail_date,"
                           " clock_mhz, score, attachment, reason, raw_message, raw_size,"
                           " checked, check_note, processor_model, all_core_score)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                           " ON CONFLICT (message_key) DO NOTHING")))
        Fail(CollectorDatabase::tr("Die Nachricht lässt sich nicht speichern"), insert.lastError());
    insert.addBindValue(Storable(s.key));
    insert.addBindValue(DateText(s.receivedAt));
    insert.addBindValue(s.accepted ? 1 : 0);
    insert.addBindValue(Storable(s.nickname));
    insert.addBindValue(Storable(s.address));
    insert.addBindValue(DateText(s.mailDate));
    insert.addBindValue(s.accepted ? QVariant(s.clockMHz) : QVariant(QMetaType(QMetaType::Int)));
    insert.addBindValue(s.accepted ? QVariant(s.score) : QVariant(QMetaType(QMetaType::Int)));
    insert.addBindValue(s.accepted ? QVariant(s.attachment) : QVariant(QMetaType(QMetaType::QByteArray)));
    insert.addBindValue(Storable(s.reason));
    insert.addBindValue(s.accepted ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(s.raw));
    insert.addBindValue(qint64(s.accepted ? s.attachment.size() : std::max<qint64>(s.rawSize, s.raw.size())));
    insert.addBindValue(s.accepted && s.checked ? 1 : 0);
    insert.addBindValue(Storable(s.accepted ? s.checkNote : QString()));
    insert.addBindValue(Storable(s.accepted ? s.processorModel : QString()));
    insert.addBindValue(s.accepted && s.allCoreScore ? QVariant(*s.allCoreScore) : QVariant(QMetaType(QMetaType::Int)));
    if (!insert.exec())
        Fail(CollectorDatabase::tr("Die Nachricht lässt sich nicht speichern"), insert.lastError());
    const bool stored = insert.numRowsAffected() > 0;
    insert.finish();
    if (stored && !s.accepted) {
        // Only the newest rejected messages keep their text; the rows stay for the counts.
        QSqlQuery trim(db);
        if (!trim.prepare(QStringLiteral("UPDATE submissions SET raw_message = NULL WHERE accepted = 0"
                                         " AND raw_message IS NOT NULL AND id <= (SELECT id FROM submissions"
                                         " WHERE accepted = 0 ORDER BY id DESC LIMIT 1 OFFSET ?)"))
            || (trim.addBindValue(keptRejected_), !trim.exec()))
            Fail(CollectorDatabase::tr("Alte abgelehnte Nachrichten lassen sich nicht kürzen"), trim.lastError());
    }
    transaction.Commit();
    return stored;
}

QList<RankingEntry> CollectorDatabase::Accepted()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // The plausibility bound needs more range than SQL's integers give, so it is judged here.
    if (!query.prepare(QStringLiteral("SELECT id, nickname, address, score, clock_mhz, received_at, %1, %2"
                                      " FROM submissions WHERE accepted = ? ORDER BY score DESC, received_at, id")
                           .arg(version_ >= 2 ? QStringLiteral("hidden") : QStringLiteral("0"),
                                version_ >= 3 ? QStringLiteral("checked, check_note, processor_model, all_core_score")
                                              : QStringLiteral("0, '', '', NULL"))))
        Fail(CollectorDatabase::tr("Die Rangliste lässt sich nicht lesen"), query.lastError());
    query.addBindValue(1);
    if (!query.exec())
        Fail(CollectorDatabase::tr("Die Rangliste lässt sich nicht lesen"), query.lastError());
    QList<RankingEntry> entries;
    while (query.next()) {
        RankingEntry e{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                       query.value(3).toInt(),      query.value(4).toInt(),    Date(query.value(5))};
        const bool checked = query.value(7).toInt() != 0;
        e.mark = !Plausibility::Plausible(e.score, e.clockMHz) ? RankingEntry::Mark::Implausible
            : checked                                          ? RankingEntry::Mark::Checked
                                                               : RankingEntry::Mark::Unchecked;
        e.hidden = query.value(6).toInt() != 0;
        e.checkNote = query.value(8).toString();
        e.processorModel = query.value(9).toString();
        if (!query.value(10).isNull())
            e.allCoreScore = query.value(10).toInt();
        entries << e;
    }
    return entries;
}

QList<RankingEntry> CollectorDatabase::Ranking()
{
    QList<RankingEntry> ranking;
    QSet<QString> seen;
    for (RankingEntry& e : Accepted()) {
        if (e.hidden || e.mark == RankingEntry::Mark::Implausible)
            continue;
        const QString sender = SenderKey(e.address);
        if (seen.contains(sender))
            continue;
        seen.insert(sender);
        ranking << std::move(e);
    }
    return ranking;
}

QList<RankingEntry> CollectorDatabase::Excluded()
{
    QList<RankingEntry> excluded;
    for (RankingEntry& e : Accepted())
        if (e.hidden || e.mark == RankingEntry::Mark::Implausible)
            excluded << std::move(e);
    std::sort(excluded.begin(), excluded.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return excluded;
}

bool CollectorDatabase::SetHidden(qint64 id, bool hidden)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.prepare(QStringLiteral("UPDATE submissions SET hidden = ? WHERE id = ? AND accepted = ?")))
        Fail(CollectorDatabase::tr("Der Eintrag lässt sich nicht ändern"), query.lastError());
    query.addBindValue(hidden ? 1 : 0);
    query.addBindValue(id);
    query.addBindValue(1);
    if (!query.exec())
        Fail(CollectorDatabase::tr("Der Eintrag lässt sich nicht ändern"), query.lastError());
    return query.numRowsAffected() > 0;
}

QByteArray CollectorDatabase::TagKey()
{
    if (version_ < 2)
        return QByteArray();
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(QStringLiteral("SELECT value FROM settings WHERE name = 'tag_key'")))
        Fail(CollectorDatabase::tr("Der Schlüssel der Kennungen ist nicht lesbar"), query.lastError());
    return query.next() ? QByteArray::fromHex(query.value(0).toString().toLatin1()) : QByteArray();
}

QList<RejectedEntry> CollectorDatabase::Rejected()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT id, received_at, nickname, address, reason, raw_size FROM submissions"
                                      " WHERE accepted = ? ORDER BY id")))
        Fail(CollectorDatabase::tr("Die abgelehnten Nachrichten lassen sich nicht lesen"), query.lastError());
    query.addBindValue(0);
    if (!query.exec())
        Fail(CollectorDatabase::tr("Die abgelehnten Nachrichten lassen sich nicht lesen"), query.lastError());
    QList<RejectedEntry> rejected;
    while (query.next())
        rejected << RejectedEntry{query.value(0).toLongLong(), Date(query.value(1)),      query.value(2).toString(),
                                  query.value(3).toString(),   query.value(4).toString(), query.value(5).toLongLong()};
    return rejected;
}

QByteArray CollectorDatabase::RejectedMessage(qint64 id)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.prepare(QStringLiteral("SELECT raw_message FROM submissions WHERE id = ? AND accepted = ?")))
        Fail(CollectorDatabase::tr("Die Nachricht lässt sich nicht lesen"), query.lastError());
    query.addBindValue(id);
    query.addBindValue(0);
    if (!query.exec())
        Fail(CollectorDatabase::tr("Die Nachricht lässt sich nicht lesen"), query.lastError());
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

QString CollectorDatabase::SenderKey(const QString& address)
{
    return address.toCaseFolded();
}

CollectorStatistics CollectorDatabase::Statistics()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.prepare(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN accepted = ? THEN 1 ELSE 0 END), 0),"
                                      " COALESCE(SUM(CASE WHEN accepted = ? THEN 0 ELSE 1 END), 0) FROM submissions")))
        Fail(CollectorDatabase::tr("Die Zählung lässt sich nicht lesen"), query.lastError());
    query.addBindValue(1);
    query.addBindValue(1);
    if (!query.exec() || !query.next())
        Fail(CollectorDatabase::tr("Die Zählung lässt sich nicht lesen"), query.lastError());
    CollectorStatistics statistics{query.value(0).toLongLong(), query.value(1).toLongLong()};
    query.finish();
    // Senders are told apart here, not in SQL: SQLite's lower() folds only ASCII letters.
    QSet<QString> senders;
    for (const RankingEntry& e : Accepted()) {
        senders.insert(SenderKey(e.address));
        if (e.mark == RankingEntry::Mark::Implausible)
            ++statistics.implausible;
        if (e.hidden)
            ++statistics.hidden;
    }
    statistics.senders = senders.size();
    return statistics;
}

} // namespace kw
