// The collector's tables as an ordered list of steps, each bringing the schema one
// version further, with its SQL for SQLite and PostgreSQL where the two differ. A new
// database runs every step; an older one the steps it has not had, each once, in one
// transaction. The table schema_version records each step taken.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <vector>

namespace kw {

class DatabaseConnection;

struct SchemaStep {
    struct Sql {
        QString sqlite;
        QString postgresql; // empty: the same as for SQLite
    };
    int version = 0;
    QList<Sql> statements;
    // What the step fills in besides its tables; may be empty.
    void (*fill)(DatabaseConnection& db) = nullptr;
};

class CollectorSchema {
    Q_DECLARE_TR_FUNCTIONS(CollectorSchema)

public:
    // 1: submissions, one row per message key.
    // 2: submissions.hidden and the settings table with the key of the nickname tags.
    // 3: what the report told: checked, check_note, processor_model, all_core_score.
    // 4: submissions.candidate, the rows the ranking can choose from (RankingCandidates),
    //    kept by every writer, and an index over them in the ranking's order.
    // 5: on PostgreSQL an index of each sender's marked rows, among which a new result is
    //    judged (SQLite's index of the senders holds the mark already); on both an index of
    //    the rejected messages that keep their text.
    // 6: submissions.report, the report a result came with, published beside the pages; the
    //    table http_requests, the requests over HTTP of the last hour by a keyed hash of the
    //    client's address, for the limit per client; submissions.folding, whether the address
    //    can be one sender with another (a capital, a letter beyond ASCII), with an index of
    //    such marked rows.
    // 7: rejection reasons stored as codes (RejectionReason), the old texts mapped.
    // 8: submissions.all_core_threads, the multi-core run's threads, taken from the stored
    //    reports of the results with a multi-core score.
    static constexpr int Version = 8;

    static const std::vector<SchemaStep>& Steps();
    // Takes the steps up to `target` that the database has not had, in one transaction;
    // throws DatabaseError, also for a database of a later version.
    static void Upgrade(DatabaseConnection& db, int target = Version);
    // The version of an existing database of the collector, changing nothing; throws
    // DatabaseError when it has none of the collector's tables or a later schema.
    static int Check(DatabaseConnection& db);
    // For a writer on SQLite, before it changes anything: a file that has tables but not the
    // collector's is another program's, and is refused (DatabaseError, Damaged) rather than
    // given the collector's tables and switched to WAL. A file without tables is a new one.
    static void RefuseForeign(DatabaseConnection& db);

private:
    static int Recorded(DatabaseConnection& db);
    [[noreturn]] static void Later(int version);
};

} // namespace kw
