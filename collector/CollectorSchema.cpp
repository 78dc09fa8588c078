#include "collector/CollectorSchema.h"

#include "collector/DatabaseConnection.h"
#include "collector/RankingCandidates.h"
#include "collector/RejectionReason.h"
#include "report/ReportReader.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QSqlError>
#include <QVariant>

namespace kw {
namespace {

SchemaStep::Sql Both(const char* sql)
{
    return {QString::fromLatin1(sql), QString()};
}

// The tags' key: whoever knows it can test guessed addresses against the page.
void FillTagKey(DatabaseConnection& db)
{
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), key.size() / 4);
    const QString what = CollectorSchema::tr("Der Schlüssel der Kennungen ist nicht schreibbar");
    QSqlQuery insert = db.Prepared(QStringLiteral("INSERT INTO settings (name, value) VALUES ('tag_key', ?)"), what);
    insert.addBindValue(QString::fromLatin1(key.toHex()));
    db.Run(insert, what);
}

// Marks the rows the ranking can choose from, once, as the window over every result finds
// them; from then on each writer keeps the mark of the address it changes.
void FillCandidates(DatabaseConnection& db)
{
    if (db.IsSqlite()) // SQLite would sort a million rows through a temporary file
        db.Exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    db.Exec(RankingCandidates::MarkAll());
    // Made after the marks, at once instead of row by row: the page's order over the
    // candidates alone. SQLite reads them from the index alone, as a lookup of each row in
    // a table that holds every result file is as slow as the window was; PostgreSQL's
    // index-only scans would need the table vacuumed first. (SQLite takes a partial index as
    // covering only when it holds the columns of its own condition, too.)
    db.Exec(db.IsSqlite()
                ? QStringLiteral("CREATE INDEX submissions_candidates ON submissions (score DESC, received_at, id,"
                                 " nickname, address, clock_mhz, hidden, checked, check_note, processor_model,"
                                 " all_core_score, candidate) WHERE candidate = 1")
                : QStringLiteral("CREATE INDEX submissions_candidates ON submissions (score DESC, received_at, id)"
                                 " WHERE candidate = 1"));
    // Each writer judges the rows of an address again: on SQLite from the index of the
    // senders alone, since each row looked up in the table is a page read through SQLite's
    // small cache, and those reads were a fifth of an import.
    if (db.IsSqlite()) {
        db.Exec(QStringLiteral("DROP INDEX submissions_by_sender"));
        db.Exec(QStringLiteral("CREATE INDEX submissions_by_sender ON submissions"
                               " (accepted, address, score, received_at, clock_mhz, hidden, candidate)"));
    }
}

// A new result is judged among its sender's marked rows alone (RankingCandidates::MarkNew):
// a sender with a thousand results has a handful marked. SQLite finds them in its index of
// the senders, which holds the mark; PostgreSQL's holds only the address. In the judging's
// order, so that no plan prefers the index of all marked rows for its order.
void IndexMarkedSenders(DatabaseConnection& db)
{
    if (!db.IsSqlite())
        db.Exec(QStringLiteral("CREATE INDEX submissions_marked_by_sender ON submissions"
                               " (address, score DESC, received_at, id) WHERE candidate = 1"));
    // The rejected messages that still have their text, newest first: keeping the newest of
    // them walked back over every row (or every rejected row) at each batch, a cost that
    // grew with the database.
    db.Exec(QStringLiteral("CREATE INDEX submissions_rejected_text ON submissions (id)"
                           " WHERE accepted = 0 AND raw_message IS NOT NULL"));
}

// The marked rows whose address can be one sender with another address, few: the place of a
// result counts the marked rows, and takes those of such a sender behind its first off again.
void IndexFoldingAddresses(DatabaseConnection& db)
{
    db.Exec(QStringLiteral("UPDATE submissions SET folding = 1 WHERE %1")
                .arg(RankingCandidates::FoldingAddress(db.IsSqlite())));
    db.Exec(QStringLiteral(
        "CREATE INDEX submissions_folding ON submissions (address) WHERE candidate = 1 AND folding = 1"));
}

// Rejection reasons were kept as text in the language of the process that delivered the
// message; from here on as codes (RejectionReason), the old texts read back into theirs.
void StoreReasonsAsCodes(DatabaseConnection& db)
{
    const QString what = CollectorSchema::tr("Die Gründe der abgelehnten Nachrichten lassen sich nicht umschreiben");
    QSqlQuery rows =
        db.Prepared(QStringLiteral("SELECT id, reason FROM submissions WHERE accepted = 0 AND reason <> ''"), what);
    db.Run(rows, what);
    QList<std::pair<qint64, QString>> coded;
    while (rows.next())
        coded.append({rows.value(0).toLongLong(), RejectionReason::FromText(rows.value(1).toString()).Stored()});
    QSqlQuery update = db.Prepared(QStringLiteral("UPDATE submissions SET reason = ? WHERE id = ?"), what);
    for (const auto& [id, reason] : coded) {
        update.bindValue(0, reason);
        update.bindValue(1, id);
        db.Run(update, what);
    }
}

// The multi-core run's threads came with the reports from the start: a result whose multi-core
// score was stored takes them from the report it came with (kept since schema 6), which the
// check found them in within their bounds. The page set reads the candidates from their index
// alone on SQLite, so the index is made again with the new column.
void TakeThreadsFromReports(DatabaseConnection& db)
{
    const QString what = CollectorSchema::tr("Die Threads der Mehrkernwerte lassen sich nicht übernehmen");
    QSqlQuery rows = db.Prepared(QStringLiteral("SELECT id, report FROM submissions WHERE accepted = 1"
                                                " AND all_core_score IS NOT NULL AND report IS NOT NULL"),
                                 what);
    db.Run(rows, what);
    QList<std::pair<qint64, std::int32_t>> threads;
    while (rows.next()) {
        try {
            const ReadReport report = ReportReader::Read(rows.value(1).toByteArray(), QString());
            if (report.allCore && report.allCore->threads && *report.allCore->threads >= 1)
                threads.append({rows.value(0).toLongLong(), *report.allCore->threads});
        } catch (const ReportError&) {
            // A report that no longer reads keeps its score without threads.
        }
    }
    rows.finish();
    QSqlQuery update = db.Prepared(QStringLiteral("UPDATE submissions SET all_core_threads = ? WHERE id = ?"), what);
    for (const auto& [id, count] : threads) {
        update.bindValue(0, count);
        update.bindValue(1, id);
        db.Run(update, what);
    }
    if (db.IsSqlite()) {
        db.Exec(QStringLiteral("DROP INDEX submissions_candidates"));
        db.Exec(QStringLiteral("CREATE INDEX submissions_candidates ON submissions (score DESC, received_at, id,"
                               " nickname, address, clock_mhz, hidden, checked, check_note, processor_model,"
                               " all_core_score, all_core_threads, candidate) WHERE candidate = 1"));
    }
}

} // namespace

const std::vector<SchemaStep>& CollectorSchema::Steps()
{
    static const std::vector<SchemaStep> steps{
        {1,
         {{QStringLiteral("CREATE TABLE submissions (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          " message_key TEXT NOT NULL UNIQUE, received_at TEXT NOT NULL, accepted INTEGER NOT NULL,"
                          " nickname TEXT NOT NULL, address TEXT NOT NULL, mail_date TEXT NOT NULL,"
                          " clock_mhz INTEGER, score INTEGER, attachment BLOB, reason TEXT NOT NULL,"
                          " raw_message BLOB, raw_size BIGINT NOT NULL)"),
           QStringLiteral("CREATE TABLE submissions (id BIGSERIAL PRIMARY KEY,"
                          " message_key TEXT NOT NULL UNIQUE, received_at TEXT NOT NULL, accepted INTEGER NOT NULL,"
                          " nickname TEXT NOT NULL, address TEXT NOT NULL, mail_date TEXT NOT NULL,"
                          " clock_mhz INTEGER, score INTEGER, attachment BYTEA, reason TEXT NOT NULL,"
                          " raw_message BYTEA, raw_size BIGINT NOT NULL)")},
          Both("CREATE INDEX submissions_by_sender ON submissions (accepted, address)")}},
        {2,
         {Both("ALTER TABLE submissions ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0"),
          Both("CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)")},
         FillTagKey},
        {3,
         {Both("ALTER TABLE submissions ADD COLUMN checked INTEGER NOT NULL DEFAULT 0"),
          Both("ALTER TABLE submissions ADD COLUMN check_note TEXT NOT NULL DEFAULT ''"),
          Both("ALTER TABLE submissions ADD COLUMN processor_model TEXT NOT NULL DEFAULT ''"),
          Both("ALTER TABLE submissions ADD COLUMN all_core_score INTEGER")}},
        {4, {Both("ALTER TABLE submissions ADD COLUMN candidate INTEGER NOT NULL DEFAULT 0")}, FillCandidates},
        {5, {}, IndexMarkedSenders},
        {6,
         {{QStringLiteral("ALTER TABLE submissions ADD COLUMN report BLOB"),
           QStringLiteral("ALTER TABLE submissions ADD COLUMN report BYTEA")},
          Both("CREATE TABLE http_requests (client TEXT NOT NULL, at TEXT NOT NULL)"),
          Both("CREATE INDEX http_requests_by_client ON http_requests (client, at)"),
          Both("CREATE INDEX http_requests_by_time ON http_requests (at)"),
          Both("ALTER TABLE submissions ADD COLUMN folding INTEGER NOT NULL DEFAULT 0")},
         IndexFoldingAddresses},
        {7, {}, StoreReasonsAsCodes},
        {8, {Both("ALTER TABLE submissions ADD COLUMN all_core_threads INTEGER")}, TakeThreadsFromReports},
    };
    return steps;
}

int CollectorSchema::Recorded(DatabaseConnection& db)
{
    const QString what = tr("Die Schema-Version ist nicht lesbar");
    QSqlQuery query = db.Prepared(QStringLiteral("SELECT MAX(version) FROM schema_version"), what);
    db.Run(query, what);
    if (!query.next())
        db.Fail(what, query.lastError());
    return query.value(0).isNull() ? 0 : query.value(0).toInt();
}

void CollectorSchema::Later(int version)
{
    throw DatabaseError(
        tr("Die Datenbank hat die Schema-Version %1, dieses Programm kennt nur bis %2.").arg(version).arg(Version),
        DatabaseError::Kind::Config);
}

void CollectorSchema::Upgrade(DatabaseConnection& db, int target)
{
    DatabaseConnection::Transaction transaction(db);
    if (!db.IsSqlite()) // two first deliveries must not both create the tables
        db.Exec(QStringLiteral("SELECT pg_advisory_xact_lock(4713)"));
    db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    const int version = Recorded(db);
    if (version > Version)
        Later(version);
    // A step may rewrite every row of a large database in one statement. The bound on each
    // statement is there for a server that stopped answering, not for work: it is lifted for
    // the upgrade's own transaction only, and lock waits stay bounded by lock_timeout.
    if (!db.IsSqlite() && version < target)
        db.Exec(QStringLiteral("SET LOCAL statement_timeout = 0"));
    for (const SchemaStep& step : Steps()) {
        if (step.version <= version || step.version > target)
            continue;
        for (const SchemaStep::Sql& sql : step.statements)
            db.Exec(db.IsSqlite() || sql.postgresql.isEmpty() ? sql.sqlite : sql.postgresql);
        if (step.fill)
            step.fill(db);
        const QString what = tr("Die Schema-Version ist nicht schreibbar");
        QSqlQuery bump = db.Prepared(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), what);
        bump.addBindValue(step.version);
        db.Run(bump, what);
    }
    transaction.Commit();
}

namespace {

// How many of the collector's two tables the database has, and (SQLite) how many tables in all.
QSqlQuery TablesOf(DatabaseConnection& db)
{
    QSqlQuery query(db.Handle());
    const QString exists = db.IsSqlite()
        ? QStringLiteral("SELECT COALESCE(SUM(name IN ('schema_version', 'submissions')), 0), COUNT(*)"
                         " FROM sqlite_master WHERE type = 'table'")
        : QStringLiteral("SELECT (to_regclass('schema_version') IS NOT NULL)::int"
                         " + (to_regclass('submissions') IS NOT NULL)::int, 0");
    if (!query.exec(exists) || !query.next())
        db.Fail(CollectorSchema::tr("Die Datenbank lässt sich nicht lesen"), query.lastError());
    return query;
}

QString ForeignText()
{
    return CollectorSchema::tr("Die Datei ist keine Datenbank des Sammlers: ihr fehlen dessen Tabellen.");
}

} // namespace

void CollectorSchema::RefuseForeign(DatabaseConnection& db)
{
    if (!db.IsSqlite())
        return; // a PostgreSQL database may well hold other tables beside the collector's
    QSqlQuery query = TablesOf(db);
    const bool foreign = query.value(1).toInt() > 0 && query.value(0).toInt() != 2;
    query.finish();
    if (foreign)
        throw DatabaseError(ForeignText(), DatabaseError::Kind::Damaged);
}

int CollectorSchema::Check(DatabaseConnection& db)
{
    QSqlQuery query = TablesOf(db);
    // An SQLite file without any table is a new one, perhaps being made by the first
    // delivery right now: nothing to show yet, and nothing damaged.
    const bool empty = !db.IsSqlite() || query.value(1).toInt() == 0;
    if (query.value(0).toInt() != 2)
        throw DatabaseError(
            db.IsSqlite()
                ? (empty ? tr("Die Datenbank ist leer; sie entsteht mit dem ersten Einliefern oder Importieren.")
                         : ForeignText())
                : tr("Die PostgreSQL-Datenbank enthält noch keine Tabellen des Sammlers; sie entstehen "
                     "mit dem ersten Einliefern oder Importieren."),
            empty ? DatabaseError::Kind::Missing : DatabaseError::Kind::Damaged);
    query.finish();
    const int version = Recorded(db);
    if (version > Version)
        Later(version);
    return version;
}

} // namespace kw
