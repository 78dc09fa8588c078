// Every schema the collector has had: a database built by the migration steps up to that
// version, holding a result as that version stored it, is read as it is by the reading
// commands, brought up to date by the first command that writes, and ranked; on both
// databases.
#include "CollectorTestSupport.h"

#include "collector/CollectorDatabase.h"
#include "collector/CollectorSchema.h"
#include "collector/DatabaseConnection.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;

class SchemaUpgrade : public ::testing::TestWithParam<std::tuple<Backend, int>> {
protected:
    void SetUp() override
    {
        if (const QString why = db_.Prepare(std::get<0>(GetParam())); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    QJsonArray Entries()
    {
        const auto read =
            test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
        EXPECT_EQ(read.code, EX_OK) << read.Describe().toStdString();
        return QJsonDocument::fromJson(read.out).object()["entries"].toArray();
    }

    test::TestDatabase db_;
};

TEST_P(SchemaUpgrade, IsReadAsItIsThenUpgradedByAWritingCommandAndRanked)
{
    const int version = std::get<1>(GetParam());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(db_.SqliteFile()).absolutePath()));
    {
        DatabaseConnection connection(db_.Settings());
        CollectorSchema::Upgrade(connection, version);
        // The columns every version has; a later one's default stands for what it never held,
        // and from version 4 on the row is its sender's candidate, as a writer marks it.
        connection.Exec(
            QStringLiteral(
                "INSERT INTO submissions (message_key, received_at, accepted, nickname, address, mail_date, clock_mhz,"
                " score, reason, raw_size%1) VALUES ('<alt@x>', '2025-12-06T10:00:00Z', 1, 'Alt', 'Alt@Example.org',"
                " '2099-12-31T00:00:00Z', 2000, 5000, '', 10%2)")
                .arg(version >= 4 ? QStringLiteral(", candidate") : QString(),
                     version >= 4 ? QStringLiteral(", 1") : QString()));
    }
    QJsonArray entries = Entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toObject()["score"].toInt(), 5000);
    EXPECT_EQ(entries[0].toObject()["received_at"].toString(), "2025-12-06T10:00:00Z");

    // The same sender (in other letters' case) sends a better result: the delivery upgrades
    // the schema, and the sender keeps one entry, the better one.
    test::ResultMail better;
    better.nick = "Alt";
    better.address = "alt@example.org";
    better.attachment = test::ResultBytes(2000, 5600);
    const auto delivered =
        test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("einliefern")}, better.Compose());
    ASSERT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();
    {
        DatabaseConnection connection(db_.Settings());
        QSqlQuery query(connection.Handle());
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT MAX(version), COUNT(*) FROM schema_version")) && query.next());
        EXPECT_EQ(query.value(0).toInt(), CollectorSchema::Version);
        EXPECT_EQ(query.value(1).toInt(), CollectorSchema::Version) << "each step recorded once";
    }
    entries = Entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toObject()["score"].toInt(), 5600);
    EXPECT_TRUE(entries[0].toObject()["anchor"].toString().startsWith("t-")) << "the tag key came with the upgrade";

    // The columns of the later steps work: hiding the better result brings back the older one.
    ASSERT_EQ(test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("ausblenden"), QStringLiteral("2")}).code,
              EX_OK);
    entries = Entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toObject()["score"].toInt(), 5000);
}

// A PostgreSQL database of version 3 with one accepted result of "Alt", where updating a row
// of submissions first runs `delay` (PL/pgSQL) on the server: the upgrade's marking can be
// held there.
void VersionThreeWithSlowUpdates(test::TestDatabase& db, const QString& delay)
{
    DatabaseConnection connection(db.Settings());
    CollectorSchema::Upgrade(connection, 3);
    connection.Exec(QStringLiteral(
        "INSERT INTO submissions (message_key, received_at, accepted, nickname, address, mail_date, clock_mhz,"
        " score, reason, raw_size) VALUES ('<alt@x>', '2025-12-06T10:00:00Z', 1, 'Alt', 'alt@example.org',"
        " '2025-12-06T10:00:00Z', 2000, 5000, '', 10)"));
    connection.Exec(
        QStringLiteral("CREATE FUNCTION slow() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 RETURN NEW; END $$")
            .arg(delay));
    connection.Exec(
        QStringLiteral("CREATE TRIGGER slow BEFORE UPDATE ON submissions FOR EACH ROW EXECUTE FUNCTION slow()"));
}

// The result of a sender the database does not know yet, better than Alt's.
test::ResultMail NewSender()
{
    test::ResultMail mail;
    mail.nick = "Neu";
    mail.address = "neu@example.org";
    mail.attachment = test::ResultBytes(2000, 5600);
    return mail;
}

// A writing command killed while it marks the candidates of a database of version 3 leaves
// that version as it was; the next writing command upgrades it and the ranking is whole. A
// trigger holds the marking on the server, so that the kill lands there.
TEST(SchemaUpgradeKilled, LeavesTheOldVersionForTheNextWritingCommand)
{
    test::TestDatabase db;
    if (const QString why = db.Prepare(Backend::PostgreSQL); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    VersionThreeWithSlowUpdates(db, QStringLiteral("PERFORM pg_sleep(60);"));
    const test::ResultMail mail = NewSender();
    QProcess deliver;
    deliver.start(test::CollectorProgram(), db.Arguments() + QStringList{QStringLiteral("einliefern")});
    ASSERT_TRUE(deliver.waitForStarted());
    deliver.write(mail.Compose());
    ASSERT_TRUE(deliver.waitForBytesWritten(10000));
    deliver.closeWriteChannel();
    ASSERT_TRUE(db.Connect(QStringLiteral("watch")));
    {
        QSqlDatabase watch = QSqlDatabase::database(QStringLiteral("watch"));
        const auto marking = [&] {
            QSqlQuery query(watch);
            return query.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active'"
                                             " AND query LIKE 'UPDATE submissions SET candidate%'"))
                && query.next() && query.value(0).toInt() > 0;
        };
        const QDeadlineTimer deadline(30000);
        while (!marking() && !deadline.hasExpired() && deliver.state() == QProcess::Running)
            QThread::msleep(10);
        ASSERT_EQ(deliver.state(), QProcess::Running) << deliver.readAllStandardError().toStdString();
        ASSERT_TRUE(marking());
        deliver.kill();
        ASSERT_TRUE(deliver.waitForFinished(10000));
        // The server would hold the dead client's transaction until its statement ends.
        QSqlQuery query(watch);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                              " WHERE datname = current_database() AND pid <> pg_backend_pid()")));
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) && query.next());
        EXPECT_EQ(query.value(0).toInt(), 3);
        ASSERT_TRUE(query.exec(QStringLiteral("DROP TRIGGER slow ON submissions")));
        watch.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("watch"));

    const auto delivered =
        test::RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")}, mail.Compose());
    ASSERT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();
    const auto read =
        test::RunCollector(db.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
    ASSERT_EQ(read.code, EX_OK) << read.Describe().toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(read.out).object()["entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toObject()["score"].toInt(), 5600);
    EXPECT_EQ(entries[1].toObject()["score"].toInt(), 5000) << "the old row marked by the upgrade";
}

// An upgrade that marks every row takes as long as the database is large; the bound on each
// statement, meant for a server that stopped answering, must not cancel it. Here the marking
// of the old row takes two seconds against a bound of one and a half.
TEST(SchemaUpgradeLong, IsNotCutByTheBoundOnEachStatement)
{
    test::TestDatabase db;
    if (const QString why = db.Prepare(Backend::PostgreSQL); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    VersionThreeWithSlowUpdates(db, QStringLiteral("IF NEW.nickname = 'Alt' THEN PERFORM pg_sleep(2); END IF;"));
    const test::ResultMail mail = NewSender();
    const auto delivered = test::RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")},
                                              mail.Compose(), std::chrono::milliseconds(500));
    ASSERT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();
    const auto read =
        test::RunCollector(db.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
    ASSERT_EQ(read.code, EX_OK) << read.Describe().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(read.out).object()["entries"].toArray().size(), 2);
}

// The step that added the multi-core run's threads: a result of version 7 whose multi-core score
// was stored takes them from the report it came with; one without a stored score, or whose
// report no longer reads, stays without. Until then a reader sees none.
class SchemaThreads : public ::testing::TestWithParam<Backend> {};

TEST_P(SchemaThreads, AreTakenFromTheStoredReportsOfMultiCoreScores)
{
    test::TestDatabase db;
    if (const QString why = db.Prepare(GetParam()); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(db.SqliteFile()).absolutePath()));
    const QByteArray report =
        QJsonDocument(test::Report(2000, 5000, QStringLiteral("AMD Ryzen 5 7600 6-Core Processor"), 25000)).toJson();
    {
        DatabaseConnection connection(db.Settings());
        CollectorSchema::Upgrade(connection, 7);
        QSqlQuery insert(connection.Handle());
        ASSERT_TRUE(insert.prepare(QStringLiteral(
            "INSERT INTO submissions (message_key, received_at, accepted, nickname, address, mail_date, clock_mhz,"
            " score, reason, raw_size, candidate, all_core_score, report) VALUES (?, '2025-12-06T10:00:00Z', 1, ?, ?,"
            " '', 2000, ?, '', 10, 1, ?, ?)")));
        const struct {
            const char* nick;
            int score;
            QVariant allCore;
            QVariant report;
        } rows[] = {
            {"Stored", 5000, 25000, report},
            {"NoScore", 4000, QVariant(QMetaType(QMetaType::Int)), report},
            {"Damaged", 3000, 25000, QByteArray("{\"program\": \"kringelwert\"")},
        };
        for (const auto& row : rows) {
            insert.addBindValue(QStringLiteral("<%1@x>").arg(QLatin1String(row.nick)));
            insert.addBindValue(QLatin1String(row.nick));
            insert.addBindValue(QStringLiteral("%1@example.org").arg(QLatin1String(row.nick)));
            insert.addBindValue(row.score);
            insert.addBindValue(row.allCore);
            insert.addBindValue(row.report);
            ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
        }
    }
    const auto threads = [&db] {
        const auto read =
            test::RunCollector(db.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
        EXPECT_EQ(read.code, EX_OK) << read.Describe().toStdString();
        QStringList seen;
        for (const QJsonValue& entry : QJsonDocument::fromJson(read.out).object()["entries"].toArray())
            seen << entry["nick"].toString() + QLatin1Char('=') + entry["all_core_threads"].toVariant().toString();
        return seen;
    };
    EXPECT_EQ(threads(), QStringList({"Stored=", "NoScore=", "Damaged="})) << "read as version 7 stored it";

    DatabaseSettings settings = db.Settings();
    CollectorDatabase database(settings);
    QList<RankingEntry> accepted = database.Accepted();
    ASSERT_EQ(accepted.size(), 3);
    EXPECT_EQ(accepted[0].allCore.threads, 4);
    EXPECT_EQ(accepted[1].allCore.threads, std::nullopt);
    EXPECT_EQ(accepted[2].allCore.threads, std::nullopt);
    EXPECT_EQ(threads(), QStringList({"Stored=4", "NoScore=", "Damaged="}));
    if (GetParam() == Backend::SQLite) {
        // The page set reads the candidates from their index alone: the new column is in it.
        DatabaseConnection connection(db.Settings());
        QSqlQuery columns(connection.Handle());
        ASSERT_TRUE(columns.exec(QStringLiteral("SELECT name FROM pragma_index_info('submissions_candidates')")));
        QStringList names;
        while (columns.next())
            names << columns.value(0).toString();
        EXPECT_TRUE(names.contains(QStringLiteral("all_core_threads"))) << names.join(u' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Collector, SchemaThreads, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

INSTANTIATE_TEST_SUITE_P(EverySchema, SchemaUpgrade,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Range(1, CollectorSchema::Version + 1)),
                         [](const auto& info) {
                             return test::BackendName(std::get<0>(info.param)) + "Version"
                                 + std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace kw
