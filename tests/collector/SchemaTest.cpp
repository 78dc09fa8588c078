// Every schema the collector has had: a database built by the migration steps up to that
// version, holding a result as that version stored it, is read as it is by the reading
// commands, brought up to date by the first command that writes, and ranked; on both
// databases.
#include "CollectorTestSupport.h"

#include "collector/CollectorSchema.h"
#include "collector/DatabaseConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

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
    DatabaseSettings Settings() const
    {
        DatabaseSettings settings;
        if (db_.Arguments().front() == QLatin1String("--postgresql")) {
            settings.kind = DatabaseSettings::Kind::PostgreSQL;
            settings.postgresql = db_.Arguments().value(1);
        } else {
            settings.sqliteFile = db_.Arguments().value(1);
        }
        return settings;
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
        DatabaseConnection connection(Settings());
        CollectorSchema::Upgrade(connection, version);
        // The columns every version has; a later one's default stands for what it never held.
        connection.Exec(QStringLiteral(
            "INSERT INTO submissions (message_key, received_at, accepted, nickname, address, mail_date, clock_mhz,"
            " score, reason, raw_size) VALUES ('<alt@x>', '2025-12-06T10:00:00Z', 1, 'Alt', 'Alt@Example.org',"
            " '2099-12-31T00:00:00Z', 2000, 5000, '', 10)"));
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
        DatabaseConnection connection(Settings());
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

INSTANTIATE_TEST_SUITE_P(EverySchema, SchemaUpgrade,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Range(1, CollectorSchema::Version + 1)),
                         [](const auto& info) {
                             return test::BackendName(std::get<0>(info.param)) + "Version"
                                 + std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace kw
