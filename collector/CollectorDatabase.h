// The collector's store: records submissions once per message key and answers the
// accepted results, the rejected list and the counts. Queries only; the connection,
// the schema's steps and the ranking's rules live beside it.
#pragma once

#include "collector/CollectorSchema.h"
#include "collector/DatabaseConnection.h"
#include "collector/DatabaseError.h"
#include "collector/RankingRules.h"
#include "collector/Submission.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace kw {

struct RejectedEntry {
    qint64 id = 0;
    QDateTime receivedAt;
    QString nickname;
    QString address;
    QString reason;
    qint64 rawSize = 0;
};

// Where one recorded message stands in the ranking now, from the database itself.
struct Standing {
    qint64 id = 0;
    bool accepted = false;
    bool plausible = false;
    bool ranked = false; // the sender's entry in the ranking
    qint64 place = 0;    // ranked only: one more than the entries with a higher score
    qint64 of = 0;       // how many entries the ranking has
    QString model;       // the processor model the table per model groups by; empty: unknown
    qint64 modelPlace = 0, modelOf = 0;
};

class CollectorDatabase {
    Q_DECLARE_TR_FUNCTIONS(CollectorDatabase)

public:
    static constexpr int SchemaVersion = CollectorSchema::Version;

    // Opens the database and, unless reading only, brings its schema up to date; throws DatabaseError.
    explicit CollectorDatabase(const DatabaseSettings& settings);
    ~CollectorDatabase();
    CollectorDatabase(const CollectorDatabase&) = delete;
    CollectorDatabase& operator=(const CollectorDatabase&) = delete;

    // One message in a transaction of its own, as a delivery needs it. False when a
    // submission with the same key is already recorded.
    bool Store(const Submission& submission);

    // Many messages in one transaction. Nothing reaches the database before Commit(), and
    // nothing is kept unless Commit() returns.
    class Batch {
    public:
        explicit Batch(CollectorDatabase& db);
        void Add(Submission submission);
        qsizetype Size() const { return submissions_.size(); }

        struct Outcome {
            bool stored = false;                  // false: already recorded (also earlier in this batch)
            std::optional<DatabaseError> refused; // the database refused this message; nothing of it is kept
        };
        // One outcome per message added, in order. The batch runs without savepoints; only when
        // the database refuses a message is that run undone and the batch run again with a
        // savepoint per message, so that a refused message costs only itself. Any other
        // DatabaseError is thrown and keeps nothing of the batch.
        QList<Outcome> Commit();

    private:
        QList<Outcome> Run(bool savepoints);

        CollectorDatabase& db_;
        QList<Submission> submissions_;
    };

    // Every accepted result, best first: score, then time of receipt, then number. Each
    // is marked checked or unchecked as stored; RankingRules judges the rest.
    QList<RankingEntry> Accepted();
    // What RankingRules::Ranking can choose from, in the same order: per sender address only
    // the results up to its best plausible one that is not hidden. Far fewer rows than
    // Accepted() where senders send again and again; the rules decide the rest.
    QList<RankingEntry> Candidates();
    // Hides or shows the accepted submission `id`; false when there is none.
    bool SetHidden(qint64 id, bool hidden);
    // The secret key of the nickname tags, made once with the schema; never published.
    // Empty on a database of schema 1 opened for reading only.
    QByteArray TagKey();
    QList<RejectedEntry> Rejected();
    // The whole recorded message of a rejected submission; empty when there is none
    // or when it is no longer kept.
    QByteArray RejectedMessage(qint64 id);
    // The accepted and rejected messages; RankingRules::Count adds the rest.
    CollectorStatistics Counts();
    // Every count of statistik, from the indexes: the same figures as Counts() with
    // RankingRules::Count over every accepted result (a sender's addresses told apart
    // case-folded), without reading the rows.
    CollectorStatistics Statistics();
    // The standing of the message recorded under `messageKey`; none when there is none.
    // Counted from the marked rows in the index of the ranking (as RankingRules ranks them,
    // two addresses that differ only in case apart).
    std::optional<Standing> StandingOf(const QString& messageKey);
    // The report the accepted result `id` came with, as sent; empty when it had none.
    QByteArray Report(qint64 id);
    // Notes a request over HTTP of `client` (a keyed hash) at `now`, unless it made `limit`
    // requests since `since` already: then nothing is noted and the answer is the time of the
    // oldest of them. Forgets the requests of every client before `since`.
    std::optional<QDateTime> NoteRequest(const QString& client, const QDateTime& now, const QDateTime& since,
                                         int limit);
    // The time of the oldest accepted result of `address` since `since` when there are
    // `limit` or more; none when fewer.
    std::optional<QDateTime> ResultsSince(const QString& address, const QDateTime& since, int limit);

private:
    // Rows (and senders' marks) of one statement of an import on a server: a round trip
    // shared by fifty messages, and its 950 bound values well within what a driver takes.
    static constexpr int RowsPerStatement = 50;

    bool Insert(const Submission& submission);
    // Brings the marks of `marks` up to date, then adds those of `rows` whose keys are not
    // yet recorded; at most RowsPerStatement of each, the keys all different. Returns the
    // keys it added, each with whether its row was stored marked.
    QHash<QString, bool> InsertRows(const QList<const Submission*>& rows, const QStringList& marks);
    enum class Marks {
        All,             // judged among every result of the address (a result hidden or shown)
        AfterNewResults, // judged among its marked rows, after new results stored by Insert
    };
    // Brings the candidate marks of one address up to date.
    void MarkCandidates(const QString& address, Marks marks);
    QList<RankingEntry> Ranked(const QString& from, const QString& order, const QString& what);
    void TrimRejected();
    struct Condition {
        QString sql;
        QVariantList binds;
    };
    QList<qint64> CountPlausible(const QString& where, const QList<Condition>& conditions, const QString& what);
    struct CaseTwins {
        struct Row {
            int score = 0;
            QString model;
        };
        QHash<qint64, Row> behind; // by number
    };
    CaseTwins CaseTwinsOf(const QString& what);

    DatabaseConnection db_;
    int keptRejected_;
    int version_ = SchemaVersion;
    // Prepared once, kept for every message of an import.
    std::optional<QSqlQuery> insert_;
    std::optional<QSqlQuery> insertRows_;
    std::optional<QSqlQuery> markCandidates_;
    std::optional<QSqlQuery> markNew_;
};

} // namespace kw
