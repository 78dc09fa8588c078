#include "collector/RejectionReason.h"
#include "collector/CollectorDatabase.h"

#include "collector/Plausibility.h"
#include "collector/RankingCandidates.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

namespace kw {
namespace {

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
    // The stored text is UTC, whether it says so or not. toUTC() makes it one kind of time
    // on every Qt: 6.4 calls a time in the zone UTC a zone's time, not UTC, and writes +00:00.
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    return time.isValid() ? QDateTime(time.date(), time.time(), QTimeZone::utc()).toUTC() : time;
}

// PostgreSQL refuses text with a NUL character, and a mail may hold anything.
QString Storable(const QString& text)
{
    QString result = NotNull(text);
    result.replace(QChar(0), QChar(0xFFFD));
    return result;
}

QVariant NullInt()
{
    return QVariant(QMetaType(QMetaType::Int));
}

QVariant NullBytes()
{
    return QVariant(QMetaType(QMetaType::QByteArray));
}

enum class StoredType { Text, Integer, Bytes };

QString TypeName(StoredType type, bool sqlite)
{
    switch (type) {
    case StoredType::Integer:
        return QStringLiteral("BIGINT");
    case StoredType::Bytes:
        return sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    case StoredType::Text:
        break;
    }
    return QStringLiteral("TEXT");
}

// The columns of a submission's row, the one list the insert and the ranking are made of: a
// new column is a row here (and a step of CollectorSchema). `value` is what a submission puts
// into it (none: the database's own, as the number); `read` takes it into a ranking's entry
// (none: the ranking does not read it), where a column that came with a later schema reads
// as `before` on an older database opened for reading only.
struct StoredColumn {
    const char* name;
    StoredType type;
    QVariant (*value)(const Submission& s);
    void (*read)(RankingEntry& e, const QVariant& value) = nullptr;
    int since = 1;
    const char* before = nullptr;
};

const StoredColumn storedColumns[] = {
    {"id", StoredType::Integer, nullptr, [](RankingEntry& e, const QVariant& v) { e.id = v.toLongLong(); }},
    {"message_key", StoredType::Text, [](const Submission& s) { return QVariant(Storable(s.key)); }},
    {"received_at", StoredType::Text, [](const Submission& s) { return QVariant(DateText(s.receivedAt)); },
     [](RankingEntry& e, const QVariant& v) { e.receivedAt = Date(v); }},
    {"accepted", StoredType::Integer, [](const Submission& s) { return QVariant(s.accepted ? 1 : 0); }},
    {"nickname", StoredType::Text, [](const Submission& s) { return QVariant(Storable(s.nickname)); },
     [](RankingEntry& e, const QVariant& v) { e.nickname = v.toString(); }},
    {"address", StoredType::Text, [](const Submission& s) { return QVariant(Storable(s.address)); },
     [](RankingEntry& e, const QVariant& v) { e.address = v.toString(); }},
    {"mail_date", StoredType::Text, [](const Submission& s) { return QVariant(DateText(s.mailDate)); }},
    {"clock_mhz", StoredType::Integer,
     [](const Submission& s) { return s.accepted ? QVariant(s.clockMHz) : NullInt(); },
     [](RankingEntry& e, const QVariant& v) { e.clockMHz = v.toInt(); }},
    {"score", StoredType::Integer, [](const Submission& s) { return s.accepted ? QVariant(s.score) : NullInt(); },
     [](RankingEntry& e, const QVariant& v) { e.score = v.toInt(); }},
    {"attachment", StoredType::Bytes,
     [](const Submission& s) { return s.accepted ? QVariant(s.attachment) : NullBytes(); }},
    {"reason", StoredType::Text,
     [](const Submission& s) {
         return QVariant(s.reason.isEmpty() ? Storable(s.reason)
                                            : RejectionReason::FromText(Storable(s.reason)).Stored());
     }},
    {"raw_message", StoredType::Bytes, [](const Submission& s) { return s.accepted ? NullBytes() : QVariant(s.raw); }},
    {"raw_size", StoredType::Integer,
     [](const Submission& s) {
         return QVariant(qint64(s.accepted ? s.attachment.size() : std::max<qint64>(s.rawSize, s.raw.size())));
     }},
    {"hidden", StoredType::Integer, nullptr, [](RankingEntry& e, const QVariant& v) { e.hidden = v.toInt() != 0; }, 2,
     "0"},
    {"checked", StoredType::Integer,
     [](const Submission& s) { return QVariant(s.accepted && s.check.checked ? 1 : 0); },
     [](RankingEntry& e, const QVariant& v) {
         e.mark = v.toInt() != 0 ? RankingEntry::Mark::Checked : RankingEntry::Mark::Unchecked;
     },
     3, "0"},
    {"check_note", StoredType::Text,
     [](const Submission& s) { return QVariant(Storable(s.accepted ? s.check.note : QString())); },
     [](RankingEntry& e, const QVariant& v) { e.checkNote = v.toString(); }, 3, "''"},
    {"processor_model", StoredType::Text,
     [](const Submission& s) { return QVariant(Storable(s.accepted ? s.check.ProcessorModel() : QString())); },
     [](RankingEntry& e, const QVariant& v) { e.processorModel = v.toString(); }, 3, "''"},
    {"all_core_score", StoredType::Integer,
     [](const Submission& s) {
         const std::optional<std::int32_t> score = s.check.AllCoreScore();
         return s.accepted && score ? QVariant(*score) : NullInt();
     },
     [](RankingEntry& e, const QVariant& v) {
         if (!v.isNull())
             e.allCore.score = v.toInt();
     },
     3, "NULL"},
    {"all_core_threads", StoredType::Integer,
     [](const Submission& s) {
         const std::optional<ReportAllCore>& allCore = s.check.run.allCore;
         return s.accepted && allCore && allCore->threads ? QVariant(*allCore->threads) : NullInt();
     },
     [](RankingEntry& e, const QVariant& v) {
         if (!v.isNull())
             e.allCore.threads = v.toInt();
     },
     8, "NULL"},
    // Whether a result may be marked: the insert decides from the sender's marked rows
    // (RankingCandidates::NewRowMark), and the sender's marks are then judged again among the
    // marked rows alone (RankingCandidates::MarkNew), never among all of a sender's results.
    {"candidate", StoredType::Integer, [](const Submission& s) { return QVariant(s.accepted ? 1 : 0); }},
    {"folding", StoredType::Integer,
     [](const Submission& s) { return QVariant(RankingCandidates::Folding(Storable(s.address)) ? 1 : 0); }},
    {"report", StoredType::Bytes,
     [](const Submission& s) { return s.accepted && !s.report.isEmpty() ? QVariant(s.report) : NullBytes(); }},
};

// The typed values of one row as `(CAST(? AS …), …)`, the stored columns in their order; a
// select list gives PostgreSQL no column to infer their types from.
QString ValuesRow(bool sqlite, const QString& first = QString())
{
    QStringList row;
    if (!first.isEmpty())
        row << first;
    for (const StoredColumn& column : storedColumns)
        if (column.value)
            row << QStringLiteral("CAST(? AS %1)").arg(TypeName(column.type, sqlite));
    return QLatin1Char('(') + row.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The column list and the select list of an insert from `FROM (VALUES …) AS v`, the stored
// columns from v.column`first` on (both databases name a VALUES list's columns so). A result
// that can never be a candidate is stored unmarked (RankingCandidates::NewRowMark): most
// results of a sender who sends again, which then go into no index of the marked rows and
// need no second version of their row when the marks are judged.
struct InsertLists {
    QString names, selected;
    QString key; // where the message key is among the values
};

InsertLists ListsFrom(int first)
{
    QStringList names, selected;
    QHash<QString, QString> place;
    for (const StoredColumn& column : storedColumns) {
        if (!column.value)
            continue;
        place.insert(QLatin1String(column.name), QStringLiteral("v.column%1").arg(first + names.size()));
        names << QLatin1String(column.name);
    }
    for (const QString& name : std::as_const(names))
        selected << (name != QLatin1String("candidate")
                         ? place[name]
                         : QStringLiteral("CASE WHEN %1 = 1 THEN %2 ELSE 0 END")
                               .arg(place[name],
                                    RankingCandidates::NewRowMark(place[QStringLiteral("address")],
                                                                  place[QStringLiteral("score")],
                                                                  place[QStringLiteral("received_at")])));
    return {names.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")),
            place[QStringLiteral("message_key")]};
}

} // namespace

CollectorDatabase::CollectorDatabase(const DatabaseSettings& settings)
    : db_(settings), keptRejected_(settings.keptRejectedMessages)
{
    if (settings.readOnly || settings.existingOnly)
        version_ = CollectorSchema::Check(db_);
    if (settings.readOnly)
        return;
    if (!settings.existingOnly)
        CollectorSchema::RefuseForeign(db_);
    if (db_.IsSqlite()) {
        db_.Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        db_.Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // Every new row goes into the indexes of the keys and of the senders at places of
        // their own: with SQLite's cache of 2 MB, an import into a database of a million
        // results read nearly each of those pages anew and took two thirds longer a message
        // than into an empty one. The cache is taken as pages are read, so a single delivery
        // uses little of it.
        db_.Exec(QStringLiteral("PRAGMA cache_size = -16384"));
    }
    CollectorSchema::Upgrade(db_);
    version_ = SchemaVersion;
}

CollectorDatabase::~CollectorDatabase() = default;

bool CollectorDatabase::Insert(const Submission& s)
{
    const QString what = tr("Die Nachricht lässt sich nicht speichern");
    // One statement, one round trip to a server. The row is made only when the key is not
    // yet known, so that a known message uses up no number (PostgreSQL would draw one before
    // the conflict clause below, which only settles two deliveries of the same message at
    // once).
    if (!insert_) {
        const InsertLists lists = ListsFrom(1);
        insert_ = db_.Prepared(QStringLiteral("INSERT INTO submissions (%1) SELECT %2 FROM (VALUES %3) AS v"
                                              " WHERE NOT EXISTS (SELECT 1 FROM submissions WHERE message_key = %4)"
                                              " ON CONFLICT (message_key) DO NOTHING")
                                   .arg(lists.names, lists.selected, ValuesRow(db_.IsSqlite()), lists.key),
                               what);
    }
    for (const StoredColumn& column : storedColumns)
        if (column.value)
            insert_->addBindValue(column.value(s));
    db_.Run(*insert_, what);
    const bool stored = insert_->numRowsAffected() > 0;
    insert_->finish();
    return stored;
}

QHash<QString, bool> CollectorDatabase::InsertRows(const QList<const Submission*>& rows, const QStringList& marks)
{
    // SQLite has no round trip to spare, and no UPDATE inside WITH: a statement per row and
    // per address is what it runs fastest.
    if (db_.IsSqlite()) {
        for (const QString& address : marks)
            MarkCandidates(address, Marks::AfterNewResults);
        QHash<QString, bool> stored; // SQLite does not tell the mark: every new result is judged
        for (const Submission* row : rows)
            if (Insert(*row))
                stored.insert(Storable(row->key), row->accepted);
        return stored;
    }
    const QString what = tr("Die Nachricht lässt sich nicht speichern");
    // On a server, one statement of a fixed shape, planned once: its free places are filled
    // with NULL, which matches no address and makes no row. The marks see the rows of the statements
    // before; no row of this statement is of concern to them. A row is made only when its
    // key is not yet known (see Insert); it is numbered in the order given, whatever the
    // server's plan. The check for the key is a subquery per row, which every plan looks up
    // in the key's index, even before the table's statistics are known. Which rows were
    // stored marked comes back, so that only their senders are judged again.
    if (!insertRows_) {
        const InsertLists lists = ListsFrom(2);
        const QString row = ValuesRow(false, QStringLiteral("CAST(? AS BIGINT)"));
        QStringList all, with;
        for (int i = 0; i < RowsPerStatement; ++i) {
            all << row;
            with << QStringLiteral("m%1 AS (%2)").arg(i).arg(RankingCandidates::MarkNew());
        }
        insertRows_ =
            db_.Prepared(QStringLiteral("WITH ") + with.join(QStringLiteral(", "))
                             + QStringLiteral(" INSERT INTO submissions (%1) SELECT %2 FROM (VALUES %3) AS v"
                                              " WHERE %4 IS NOT NULL AND (SELECT COUNT(*) FROM submissions"
                                              " WHERE message_key = %4) = 0 ORDER BY v.column1"
                                              " ON CONFLICT (message_key) DO NOTHING RETURNING message_key, candidate")
                                   .arg(lists.names, lists.selected, all.join(QStringLiteral(", ")), lists.key),
                         what);
    }
    QSqlQuery& insert = *insertRows_;
    for (int i = 0; i < RowsPerStatement; ++i) {
        const QString address = i < marks.size() ? marks[i] : QString();
        insert.addBindValue(address);
        insert.addBindValue(address);
    }
    for (int i = 0; i < RowsPerStatement; ++i) {
        insert.addBindValue(qint64(i));
        for (const StoredColumn& column : storedColumns)
            if (column.value)
                insert.addBindValue(i < rows.size() ? column.value(*rows[i]) : QVariant(QMetaType(QMetaType::QString)));
    }
    db_.Run(insert, what);
    QHash<QString, bool> stored;
    while (insert.next())
        stored.insert(insert.value(0).toString(), insert.value(1).toInt() == 1);
    insert.finish();
    return stored;
}

// Only the newest rejected messages keep their text; the rows stay for the counts. Those
// with text are the newest ones already, so both halves read the index of them alone
// (submissions_rejected_text) and never walk the older rows.
void CollectorDatabase::TrimRejected()
{
    const QString what = tr("Alte abgelehnte Nachrichten lassen sich nicht kürzen");
    QSqlQuery trim = db_.Prepared(QStringLiteral("UPDATE submissions SET raw_message = NULL WHERE accepted = 0"
                                                 " AND raw_message IS NOT NULL AND id <= (SELECT id FROM submissions"
                                                 " WHERE accepted = 0 AND raw_message IS NOT NULL"
                                                 " ORDER BY id DESC LIMIT 1 OFFSET ?)"),
                                  what);
    trim.addBindValue(keptRejected_);
    db_.Run(trim, what);
}

bool CollectorDatabase::Store(const Submission& s)
{
    DatabaseConnection::Transaction transaction(db_);
    const bool stored = Insert(s);
    if (stored && s.accepted)
        MarkCandidates(Storable(s.address), Marks::AfterNewResults);
    if (stored && !s.accepted)
        TrimRejected();
    transaction.Commit();
    return stored;
}

CollectorDatabase::Batch::Batch(CollectorDatabase& db) : db_(db) {}

void CollectorDatabase::Batch::Add(Submission submission)
{
    submissions_ << std::move(submission);
}

QList<CollectorDatabase::Batch::Outcome> CollectorDatabase::Batch::Run(bool savepoints)
{
    DatabaseConnection::Transaction transaction(db_.db_);
    // A batch's statements are planned once for all their runs. The server would plan the
    // statement of fifty rows anew at each run, as a plan for its bound values looks cheaper
    // than one for any values, and planning it costs more than running it.
    if (!db_.db_.IsSqlite())
        db_.db_.Exec(QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"));
    QList<Outcome> outcomes(submissions_.size());
    QSet<QString> senders; // with a result stored in this batch, not yet marked
    if (savepoints) {
        for (qsizetype i = 0; i < submissions_.size(); ++i) {
            DatabaseConnection::Savepoint savepoint(db_.db_);
            try {
                outcomes[i].stored = db_.Insert(submissions_[i]);
                savepoint.Release();
            } catch (const DatabaseError& error) {
                if (error.ErrorKind() != DatabaseError::Kind::Refused)
                    throw;
                outcomes[i].refused = error;
            }
            if (outcomes[i].stored && submissions_[i].accepted)
                senders.insert(Storable(submissions_[i].address));
        }
    } else {
        // Each key once, at its first message; later copies are known.
        QSet<QString> keys;
        QList<qsizetype> first;
        QHash<QString, qsizetype> last; // of each address, its last accepted message among them
        for (qsizetype i = 0; i < submissions_.size(); ++i) {
            const Submission& s = submissions_[i];
            const QString key = Storable(s.key);
            if (keys.contains(key))
                continue;
            keys.insert(key);
            if (s.accepted)
                last.insert(Storable(s.address), first.size());
            first << i;
        }
        // An address's marks are brought up to date once, after its last message, in the
        // next statement (the rows of a statement end at most RowsPerStatement addresses).
        QStringList due;
        for (qsizetype from = 0; from < first.size(); from += RowsPerStatement) {
            QList<const Submission*> rows;
            for (qsizetype j = from; j < std::min<qsizetype>(from + RowsPerStatement, first.size()); ++j)
                rows << &submissions_[first[j]];
            const QHash<QString, bool> stored = db_.InsertRows(rows, due);
            due.clear();
            for (qsizetype j = from; j < from + rows.size(); ++j) {
                const Submission& s = submissions_[first[j]];
                Outcome& outcome = outcomes[first[j]];
                const auto found = stored.constFind(Storable(s.key));
                outcome.stored = found != stored.constEnd();
                if (!s.accepted)
                    continue;
                const QString address = Storable(s.address);
                if (outcome.stored && *found) // a result stored unmarked changes no mark
                    senders.insert(address);
                if (last.value(address) == j && senders.remove(address))
                    due << address;
            }
        }
        for (const QString& address : std::as_const(due))
            senders.insert(address);
    }
    bool trim = false;
    for (qsizetype i = 0; i < submissions_.size(); ++i)
        trim = trim || (outcomes[i].stored && !submissions_[i].accepted);
    const QStringList rest = senders.values();
    for (qsizetype from = 0; from < rest.size(); from += RowsPerStatement)
        db_.InsertRows({}, rest.mid(from, RowsPerStatement));
    if (trim)
        db_.TrimRejected();
    transaction.Commit();
    return outcomes;
}

QList<CollectorDatabase::Batch::Outcome> CollectorDatabase::Batch::Commit()
{
    // A savepoint per message is two more round trips to a server, and PostgreSQL slows
    // down past 64 of them in one transaction: taken only for a batch that needs them.
    try {
        return Run(false);
    } catch (const DatabaseError& error) {
        if (error.ErrorKind() != DatabaseError::Kind::Refused)
            throw;
    }
    return Run(true);
}

// Every writer that adds an accepted result or hides or shows one calls this in its
// transaction. Two deliveries for one address at once each judge without the other's row;
// each row of the true candidates is a candidate for both, so at worst a row too many
// stays marked until that address's next change, and the rules drop it.
void CollectorDatabase::MarkCandidates(const QString& address, Marks marks)
{
    const QString what = tr("Die Rangliste lässt sich nicht nachführen");
    std::optional<QSqlQuery>& mark = marks == Marks::AfterNewResults ? markNew_ : markCandidates_;
    if (!mark)
        mark = db_.Prepared(
            marks == Marks::AfterNewResults ? RankingCandidates::MarkNew() : RankingCandidates::MarkAddress(), what);
    mark->addBindValue(address);
    mark->addBindValue(address);
    db_.Run(*mark, what);
    mark->finish();
}

// The ranked columns of the rows `from` yields, in `order`.
QList<RankingEntry> CollectorDatabase::Ranked(const QString& from, const QString& order, const QString& what)
{
    QStringList names;
    for (const StoredColumn& column : storedColumns)
        if (column.read)
            names << (version_ >= column.since ? QStringLiteral("s.") + QLatin1String(column.name)
                                               : QLatin1String(column.before));
    QSqlQuery query = db_.Prepared(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(names.join(QStringLiteral(", ")), from, order), what);
    db_.Run(query, what);
    QList<RankingEntry> entries;
    // PostgreSQL knows the number of rows before the first is read (SQLite says -1): the
    // list is made once instead of grown and moved a score of times over a million rows.
    if (const int rows = query.size(); rows > 0)
        entries.reserve(rows);
    while (query.next()) {
        RankingEntry& e = entries.emplace_back();
        int i = 0;
        for (const StoredColumn& column : storedColumns)
            if (column.read)
                column.read(e, query.value(i++));
    }
    return entries;
}

QList<RankingEntry> CollectorDatabase::Accepted()
{
    return Ranked(QStringLiteral("submissions s WHERE s.accepted = 1"),
                  QStringLiteral("s.score DESC, s.received_at, s.id"), tr("Die Rangliste lässt sich nicht lesen"));
}

QList<RankingEntry> CollectorDatabase::Candidates()
{
    const QString what = tr("Die Rangliste lässt sich nicht lesen");
    const QString order = QStringLiteral("s.score DESC, s.received_at, s.id");
    if (version_ >= 4) // the marks the writers keep, read in the order of their index
        return Ranked(QStringLiteral("submissions s WHERE s.candidate = 1"), order, what);
    // An older database opened for reading only has no marks: found by the window over
    // every result, which SQLite would sort through a temporary file.
    if (db_.IsSqlite())
        db_.Exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    return Ranked(QStringLiteral("submissions s JOIN (%1) AS best ON s.id = best.id")
                      .arg(RankingCandidates::Ids(QString(), version_ >= 2)),
                  order, what);
}

bool CollectorDatabase::SetHidden(qint64 id, bool hidden)
{
    const QString what = tr("Der Eintrag lässt sich nicht ändern");
    DatabaseConnection::Transaction transaction(db_);
    QSqlQuery query =
        db_.Prepared(QStringLiteral("UPDATE submissions SET hidden = ? WHERE id = ? AND accepted = ?"), what);
    query.addBindValue(hidden ? 1 : 0);
    query.addBindValue(id);
    query.addBindValue(1);
    db_.Run(query, what);
    if (query.numRowsAffected() == 0)
        return false;
    QSqlQuery address = db_.Prepared(QStringLiteral("SELECT address FROM submissions WHERE id = ?"), what);
    address.addBindValue(id);
    db_.Run(address, what);
    if (!address.next())
        db_.Fail(what, address.lastError());
    MarkCandidates(address.value(0).toString(), Marks::All);
    transaction.Commit();
    return true;
}

QByteArray CollectorDatabase::TagKey()
{
    if (version_ < 2)
        return QByteArray();
    const QString what = tr("Der Schlüssel der Kennungen ist nicht lesbar");
    QSqlQuery query = db_.Prepared(QStringLiteral("SELECT value FROM settings WHERE name = 'tag_key'"), what);
    db_.Run(query, what);
    return query.next() ? QByteArray::fromHex(query.value(0).toString().toLatin1()) : QByteArray();
}

QList<RejectedEntry> CollectorDatabase::Rejected()
{
    const QString what = tr("Die abgelehnten Nachrichten lassen sich nicht lesen");
    QSqlQuery query = db_.Prepared(QStringLiteral("SELECT id, received_at, nickname, address, reason, raw_size"
                                                  " FROM submissions WHERE accepted = ? ORDER BY id"),
                                   what);
    query.addBindValue(0);
    db_.Run(query, what);
    QList<RejectedEntry> rejected;
    while (query.next())
        rejected << RejectedEntry{query.value(0).toLongLong(),
                                  Date(query.value(1)),
                                  query.value(2).toString(),
                                  query.value(3).toString(),
                                  RejectionReason::FromStored(query.value(4).toString()).Text(),
                                  query.value(5).toLongLong()};
    return rejected;
}

QByteArray CollectorDatabase::RejectedMessage(qint64 id)
{
    const QString what = tr("Die Nachricht lässt sich nicht lesen");
    QSqlQuery query =
        db_.Prepared(QStringLiteral("SELECT raw_message FROM submissions WHERE id = ? AND accepted = ?"), what);
    query.addBindValue(id);
    query.addBindValue(0);
    db_.Run(query, what);
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

CollectorStatistics CollectorDatabase::Counts()
{
    const QString what = tr("Die Zählung lässt sich nicht lesen");
    QSqlQuery query =
        db_.Prepared(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN accepted = ? THEN 1 ELSE 0 END), 0),"
                                    " COALESCE(SUM(CASE WHEN accepted = ? THEN 0 ELSE 1 END), 0) FROM submissions"),
                     what);
    query.addBindValue(1);
    query.addBindValue(1);
    db_.Run(query, what);
    if (!query.next())
        db_.Fail(what, query.lastError());
    return CollectorStatistics{query.value(0).toLongLong(), query.value(1).toLongLong()};
}

// In one pass over the rows that pass `where`: for each condition (SQL with `?`, and its values),
// the rows that meet it and are plausible by the exact rule. Each row is counted where it meets a
// condition; the rows not surely plausible, which the marked rows hardly ever hold (only those
// within a billionth of the bound), are then fetched and the implausible ones taken off again.
QList<qint64> CollectorDatabase::CountPlausible(const QString& where, const QList<Condition>& conditions,
                                                const QString& what)
{
    const QString unsure = QStringLiteral("(%1) <> 1").arg(RankingCandidates::PlausibleMark());
    QStringList sums{QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0)").arg(unsure)};
    QStringList flags;
    for (const Condition& condition : conditions) {
        sums << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0)").arg(condition.sql);
        flags << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(condition.sql);
    }
    const auto bind = [&conditions](QSqlQuery& query) {
        for (const Condition& condition : conditions)
            for (const QVariant& value : condition.binds)
                query.addBindValue(value);
    };
    QSqlQuery count = db_.Prepared(
        QStringLiteral("SELECT %1 FROM submissions WHERE %2").arg(sums.join(QStringLiteral(", ")), where), what);
    bind(count);
    db_.Run(count, what);
    if (!count.next())
        db_.Fail(what, count.lastError());
    QList<qint64> counts;
    for (qsizetype i = 0; i < conditions.size(); ++i)
        counts << count.value(int(i) + 1).toLongLong();
    const qint64 unsureRows = count.value(0).toLongLong();
    count.finish();
    if (unsureRows == 0)
        return counts;
    QSqlQuery rows = db_.Prepared(QStringLiteral("SELECT score, clock_mhz, %1 FROM submissions WHERE %2 AND %3")
                                      .arg(flags.join(QStringLiteral(", ")), where, unsure),
                                  what);
    bind(rows);
    db_.Run(rows, what);
    while (rows.next())
        if (!Plausibility::Plausible(rows.value(0).toInt(), rows.value(1).toInt()))
            for (qsizetype i = 0; i < conditions.size(); ++i)
                counts[i] -= rows.value(int(i) + 2).toInt();
    return counts;
}

std::optional<Standing> CollectorDatabase::StandingOf(const QString& messageKey)
{
    const QString what = tr("Der Platz in der Rangliste lässt sich nicht lesen");
    QSqlQuery row = db_.Prepared(QStringLiteral("SELECT id, accepted, address, score, clock_mhz, received_at, hidden,"
                                                " candidate, processor_model FROM submissions WHERE message_key = ?"),
                                 what);
    row.addBindValue(Storable(messageKey));
    db_.Run(row, what);
    if (!row.next())
        return std::nullopt;
    Standing standing;
    standing.id = row.value(0).toLongLong();
    standing.accepted = row.value(1).toInt() == 1;
    const QString address = row.value(2).toString();
    const int score = row.value(3).toInt();
    const QString receivedAt = row.value(5).toString();
    standing.plausible = standing.accepted && Plausibility::Plausible(score, row.value(4).toInt());
    const bool shownCandidate = row.value(6).toInt() == 0 && row.value(7).toInt() == 1;
    standing.model = row.value(8).toString();
    row.finish();
    // Shared places: one more than the entries with a higher score (RankingReport's rule). The
    // marked rows alone, from their index (on SQLite it holds every column used here; every
    // marked row is an accepted one). The sender's entry is the first plausible of the
    // address's marked rows in the ranking's order.
    const QList<qint64> counts = CountPlausible(
        QStringLiteral("candidate = 1 AND hidden = 0"),
        {{QStringLiteral("1 = 1"), {}},
         {QStringLiteral(
              "address = ? AND (score > ? OR (score = ? AND (received_at < ? OR (received_at = ? AND id < ?))))"),
          {address, score, score, receivedAt, receivedAt, standing.id}},
         {QStringLiteral("score > ?"), {score}},
         {QStringLiteral("processor_model = ?"), {standing.model}},
         {QStringLiteral("processor_model = ? AND score > ?"), {standing.model, score}}},
        what);
    // Addresses that differ only in case are marked apart but ranked as one sender: each such
    // row behind its sender's first is taken off the counts again.
    const CaseTwins twins = CaseTwinsOf(what);
    standing.of = counts[0] - twins.behind.size();
    if (!standing.plausible || !shownCandidate || counts[1] > 0 || twins.behind.contains(standing.id))
        return standing;
    standing.ranked = true;
    standing.place = 1 + counts[2];
    standing.modelOf = counts[3];
    standing.modelPlace = 1 + counts[4];
    for (const CaseTwins::Row& twin : std::as_const(twins.behind)) {
        standing.place -= twin.score > score ? 1 : 0;
        standing.modelOf -= twin.model == standing.model ? 1 : 0;
        standing.modelPlace -= twin.model == standing.model && twin.score > score ? 1 : 0;
    }
    if (standing.model.isEmpty())
        standing.modelOf = standing.modelPlace = 0;
    return standing;
}

// The marked, shown, plausible rows whose address is one sender with another marked address
// (the same case-folded) and stand behind that sender's first in the ranking's order. Only an
// address with a capital or a letter beyond ASCII can have a twin: those are fetched from their
// index, and the plain addresses they fold into looked up.
CollectorDatabase::CaseTwins CollectorDatabase::CaseTwinsOf(const QString& what)
{
    const QString columns = QStringLiteral("id, address, score, received_at, clock_mhz, processor_model");
    struct Marked {
        qint64 id;
        QString address;
        int score;
        QString receivedAt;
        QString model;
    };
    QHash<QString, QList<Marked>> bySender;
    QSet<qint64> seen;
    const auto take = [&](QSqlQuery& query) {
        db_.Run(query, what);
        while (query.next()) {
            const qint64 id = query.value(0).toLongLong();
            if (seen.contains(id) || !Plausibility::Plausible(query.value(2).toInt(), query.value(4).toInt()))
                continue;
            seen.insert(id);
            const QString address = query.value(1).toString();
            bySender[RankingRules::SenderKey(address)]
                << Marked{id, address, query.value(2).toInt(), query.value(3).toString(), query.value(5).toString()};
        }
    };
    // From their index alone: SQLite would rather read all marked rows from theirs.
    QSqlQuery others =
        db_.Prepared(QStringLiteral("SELECT %1 FROM submissions%2 WHERE candidate = 1 AND folding = 1"
                                    " AND hidden = 0")
                         .arg(columns, db_.IsSqlite() ? QStringLiteral(" INDEXED BY submissions_folding") : QString()),
                     what);
    take(others);
    const QStringList keys = bySender.keys();
    for (qsizetype first = 0; first < keys.size(); first += 100) {
        const QStringList chunk = keys.mid(first, 100);
        QSqlQuery partners =
            db_.Prepared(QStringLiteral("SELECT %1 FROM submissions WHERE accepted = 1 AND address IN (%2)"
                                        " AND candidate = 1 AND hidden = 0")
                             .arg(columns, QStringList(chunk.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                         what);
        for (const QString& key : chunk)
            partners.addBindValue(key);
        take(partners);
    }
    CaseTwins twins;
    for (QList<Marked>& rows : bySender) {
        if (rows.size() < 2)
            continue;
        std::sort(rows.begin(), rows.end(), [](const Marked& a, const Marked& b) {
            return a.score != b.score ? a.score > b.score
                                      : (a.receivedAt != b.receivedAt ? a.receivedAt < b.receivedAt : a.id < b.id);
        });
        for (qsizetype i = 1; i < rows.size(); ++i)
            twins.behind.insert(rows[i].id, CaseTwins::Row{rows[i].score, rows[i].model});
    }
    return twins;
}

CollectorStatistics CollectorDatabase::Statistics()
{
    if (version_ < 4) { // an older database opened for reading only: without the senders' index of today
        CollectorStatistics s = Counts();
        RankingRules::Count(Accepted(), s);
        return s;
    }
    const QString what = tr("Die Zählung lässt sich nicht lesen");
    CollectorStatistics s;
    QSqlQuery rejected = db_.Prepared(QStringLiteral("SELECT COUNT(*) FROM submissions WHERE accepted = 0"), what);
    db_.Run(rejected, what);
    if (!rejected.next())
        db_.Fail(what, rejected.lastError());
    s.rejected = rejected.value(0).toLongLong();
    rejected.finish();
    // Senders are told apart by the address case-folded (RankingRules::SenderKey). An address
    // of ASCII alone folds as the database lowers its ASCII letters; the others, few, are
    // folded here and looked for among the rest. In one pass: on SQLite over the senders' index
    // alone, which holds every column used here; on PostgreSQL over the table.
    const QString ascii = db_.IsSqlite() ? QStringLiteral("length(CAST(address AS BLOB)) = length(address)")
                                         : QStringLiteral("octet_length(address) = length(address)");
    const QString lowered = db_.IsSqlite() ? QStringLiteral("lower(address)")
                                           : QStringLiteral("lower(address COLLATE \"C\") COLLATE \"C\"");
    QSqlQuery counts = db_.Prepared(
        QStringLiteral("SELECT COUNT(DISTINCT CASE WHEN %1 THEN %2 END), COALESCE(SUM(hidden), 0),"
                       " COALESCE(SUM(CASE WHEN (%3) = 1 THEN 0 ELSE 1 END), 0), COUNT(*),"
                       " COALESCE(SUM(CASE WHEN %1 THEN 0 ELSE 1 END), 0) FROM submissions WHERE accepted = 1")
            .arg(ascii, lowered, RankingCandidates::PlausibleMark()),
        what);
    db_.Run(counts, what);
    if (!counts.next())
        db_.Fail(what, counts.lastError());
    qint64 senders = counts.value(0).toLongLong();
    s.hidden = counts.value(1).toLongLong();
    // The rows not surely plausible, few, are fetched and judged by the exact rule: one
    // comparison a row instead of the bound's every branch.
    const qint64 unsure = counts.value(2).toLongLong();
    s.accepted = counts.value(3).toLongLong();
    const qint64 others = counts.value(4).toLongLong();
    counts.finish();
    if (unsure > 0) {
        QSqlQuery rows = db_.Prepared(QStringLiteral("SELECT score, clock_mhz FROM submissions WHERE accepted = 1"
                                                     " AND (%1) <> 1")
                                          .arg(RankingCandidates::PlausibleMark()),
                                      what);
        db_.Run(rows, what);
        while (rows.next())
            s.implausible += Plausibility::Plausible(rows.value(0).toInt(), rows.value(1).toInt()) ? 0 : 1;
    }
    if (others > 0) {
        QSqlQuery rows = db_.Prepared(
            QStringLiteral("SELECT DISTINCT address FROM submissions WHERE accepted = 1 AND NOT %1").arg(ascii), what);
        db_.Run(rows, what);
        QSet<QString> keys;
        while (rows.next())
            keys.insert(RankingRules::SenderKey(rows.value(0).toString()));
        rows.finish();
        // A few foreign letters fold into ASCII (the Kelvin sign into k): those may be a sender
        // already counted among the ASCII addresses.
        QStringList asciiKeys;
        for (const QString& key : std::as_const(keys)) {
            bool plain = true;
            for (const QChar c : key)
                plain = plain && c.unicode() < 0x80;
            if (plain)
                asciiKeys << key;
        }
        senders += keys.size();
        for (qsizetype first = 0; first < asciiKeys.size(); first += 100) {
            const QStringList chunk = asciiKeys.mid(first, 100);
            QStringList marks(chunk.size(), QStringLiteral("?"));
            QSqlQuery known =
                db_.Prepared(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM submissions WHERE accepted = 1"
                                            " AND %2 AND %1 IN (%3)")
                                 .arg(lowered, ascii, marks.join(QLatin1Char(','))),
                             what);
            for (const QString& key : chunk)
                known.addBindValue(key);
            db_.Run(known, what);
            if (known.next())
                senders -= known.value(0).toLongLong();
        }
    }
    s.senders = senders;
    return s;
}

QByteArray CollectorDatabase::Report(qint64 id)
{
    const QString what = tr("Der Bericht lässt sich nicht lesen");
    if (version_ < 6)
        return QByteArray();
    QSqlQuery query =
        db_.Prepared(QStringLiteral("SELECT report FROM submissions WHERE id = ? AND accepted = 1"), what);
    query.addBindValue(id);
    db_.Run(query, what);
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

std::optional<QDateTime> CollectorDatabase::NoteRequest(const QString& client, const QDateTime& now,
                                                        const QDateTime& since, int limit)
{
    const QString what = tr("Die Anfrage lässt sich nicht vermerken");
    DatabaseConnection::Transaction transaction(db_);
    QSqlQuery prune = db_.Prepared(QStringLiteral("DELETE FROM http_requests WHERE at < ?"), what);
    prune.addBindValue(DateText(since));
    db_.Run(prune, what);
    QSqlQuery count =
        db_.Prepared(QStringLiteral("SELECT COUNT(*), MIN(at) FROM http_requests WHERE client = ? AND at >= ?"), what);
    count.addBindValue(client);
    count.addBindValue(DateText(since));
    db_.Run(count, what);
    if (!count.next())
        db_.Fail(what, count.lastError());
    if (count.value(0).toLongLong() >= limit) {
        const QDateTime oldest = Date(count.value(1));
        count.finish();
        transaction.Commit();
        return oldest;
    }
    count.finish();
    QSqlQuery note = db_.Prepared(QStringLiteral("INSERT INTO http_requests (client, at) VALUES (?, ?)"), what);
    note.addBindValue(client);
    note.addBindValue(DateText(now));
    db_.Run(note, what);
    transaction.Commit();
    return std::nullopt;
}

std::optional<QDateTime> CollectorDatabase::ResultsSince(const QString& address, const QDateTime& since, int limit)
{
    const QString what = tr("Die Ergebnisse des Absenders lassen sich nicht zählen");
    QSqlQuery count = db_.Prepared(QStringLiteral("SELECT COUNT(*), MIN(received_at) FROM submissions"
                                                  " WHERE accepted = 1 AND address = ? AND received_at >= ?"),
                                   what);
    count.addBindValue(Storable(address));
    count.addBindValue(DateText(since));
    db_.Run(count, what);
    if (!count.next())
        db_.Fail(what, count.lastError());
    if (count.value(0).toLongLong() < limit)
        return std::nullopt;
    return Date(count.value(1));
}

} // namespace kw
