// What a mail system sees when the database is in the way: a temporary failure
// (EX_TEMPFAIL) that loses nothing, and two deliveries at once that both land.
// A misconfigured database also waits (the message stays queued) rather than bounce.
#include "CollectorTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sysexits.h>

namespace kw {
namespace {

using namespace std::chrono_literals;
using test::Backend;
using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

// The same bytes are delivered twice, once against a held lock and once after its release. The
// second delivery must be answered with "Angenommen", so a first attempt that had stored the
// message, or part of it, in a way that spoils the retry would show here.
TEST(CollectorFailure, LockedSqliteDatabaseIsATemporaryFailureAndLosesNothing)
{
    test::TestDatabase db;
    ASSERT_EQ(db.Prepare(Backend::SQLite), QString());
    // The tables exist before the lock is taken, so the refusal below is about the lock and not
    // about a missing or empty database.
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);
    const QByteArray mail = ResultMail().Compose();
    {
        // The connection and its query live in a block of their own because removeDatabase must
        // come after the last handle to the connection is gone; Qt otherwise warns that it is
        // still in use.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(db.SqliteFile());
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        // EXCLUSIVE takes the lock with this statement. A plain BEGIN would lock nothing until the
        // first read or write, and the delivery would go through.
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        const auto locked = RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")}, mail, 300ms);
        EXPECT_EQ(locked.code, EX_TEMPFAIL) << locked.Describe().toStdString();

        // The transaction wrote nothing, so the retry meets the database exactly as it was
        // created.
        ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));

    // The mail system tries again, and the message lands.
    const auto retried = RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")}, mail, 300ms);
    EXPECT_EQ(retried.code, EX_OK) << retried.Describe().toStdString();
    EXPECT_TRUE(retried.out.startsWith("Angenommen")) << retried.Describe().toStdString();
}

// Three databases fail in three ways: no server, a schema version the program does not know, and a
// folder that cannot be made. A delivery answers all three with the same code, because a mail
// system can only be told to wait or to give up.
TEST(CollectorFailure, UnreachableOrUnusableDatabaseIsATemporaryFailure)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString sqlite = temp.filePath(QStringLiteral("neu.sqlite"));
    ASSERT_EQ(test::CreateDatabase({QStringLiteral("--datenbank"), sqlite}).code, EX_OK);
    {
        QSqlDatabase later = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("later"));
        later.setDatabaseName(sqlite);
        ASSERT_TRUE(later.open());
        // The row is added to a database the collector itself created, so only the version is off.
        // The result of this statement is not asserted; the check for "Schema-Version 99" further
        // down fails if the row is missing.
        QSqlQuery(later).exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (99)"));
        later.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("later"));

    // A libpq host that starts with a slash is a socket folder, so the first case contacts nothing
    // on the network and fails at once. Nobody can create folders in /proc, not even root, so the
    // third holds whoever runs the tests.
    const QStringList cases[] = {
        {QStringLiteral("--postgresql"), QStringLiteral("host=%1 dbname=kw").arg(temp.filePath("no-server"))},
        {QStringLiteral("--datenbank"), sqlite},
        {QStringLiteral("--datenbank"), QStringLiteral("/proc/kein-ort/ergebnisse.sqlite")},
    };
    for (const QStringList& database : cases) {
        const auto result =
            RunCollector(database + QStringList{QStringLiteral("einliefern")}, ResultMail().Compose(), 1s);
        EXPECT_EQ(result.code, EX_TEMPFAIL) << database.join(' ').toStdString() << "\n"
                                            << result.Describe().toStdString();
        EXPECT_TRUE(result.err.startsWith("kringelwert-sammler: ")) << result.Describe().toStdString();
        // One line, whatever lines and tabs the database's own text had (libpq has both).
        EXPECT_EQ(result.err.count('\n'), 1) << result.Describe().toStdString();
        // fromUtf8 puts U+FFFD where bytes are not valid UTF-8, for example where a message was
        // cut in the middle of an umlaut, so its absence shows that the text is still whole.
        EXPECT_FALSE(result.err.contains("\t") || QString::fromUtf8(result.err).contains(QChar::ReplacementCharacter))
            << result.Describe().toStdString();
    }
    // The same database as the second case, but with a command that has no queued message behind
    // it: here the code names the cause, EX_CONFIG, instead of asking for another try.
    const auto later = RunCollector({QStringLiteral("--datenbank"), sqlite, QStringLiteral("statistik")});
    EXPECT_EQ(later.code, EX_CONFIG) << later.Describe().toStdString();
    EXPECT_TRUE(later.err.contains("Schema-Version 99")) << later.Describe().toStdString();

    // A password on the command line would be visible to every user: refused as a wrong
    // call, which no retry mends.
    for (const char* command : {"einliefern", "statistik"}) {
        const auto password =
            RunCollector({QStringLiteral("--postgresql"),
                          QStringLiteral("host=%1 dbname=kw password=geheim").arg(temp.path()), QLatin1String(command)},
                         ResultMail().Compose(), 1s);
        EXPECT_EQ(password.code, EX_USAGE) << command << "\n" << password.Describe().toStdString();
        EXPECT_TRUE(password.err.contains(".pgpass")) << password.Describe().toStdString();
    }
}

// What decides is whether the call is a delivery, even if the unknown option stands before the
// command: "--unbekannt statistik" gives 64, "--unbekannt einliefern" gives 75.
TEST(CollectorFailure, WrongCallsAreUsageErrorsButADeliveryWaits)
{
    const std::pair<QStringList, int> calls[] = {
        {{}, EX_USAGE},
        {{QStringLiteral("verschicken")}, EX_USAGE},
        {{QStringLiteral("importieren")}, EX_USAGE},
        {{QStringLiteral("rangliste"), QStringLiteral("--csv"), QStringLiteral("--json")}, EX_USAGE},
        {{QStringLiteral("--unbekannt"), QStringLiteral("statistik")}, EX_USAGE},
        // A wrong alias line must not bounce the mail: it stays queued until the call is mended.
        {{QStringLiteral("--unbekannt"), QStringLiteral("einliefern")}, EX_TEMPFAIL},
        {{QStringLiteral("einliefern"), QStringLiteral("zuviel")}, EX_TEMPFAIL},
    };
    for (const auto& [call, expected] : calls) {
        // The database path leads nowhere, and still each error must point to --hilfe: the call is
        // judged before the database matters.
        const auto result = RunCollector(
            QStringList{QStringLiteral("--datenbank"), QStringLiteral("/nowhere/x")} + call, ResultMail().Compose());
        EXPECT_EQ(result.code, expected) << call.join(' ').toStdString() << "\n" << result.Describe().toStdString();
        EXPECT_TRUE(result.err.contains("--hilfe")) << result.Describe().toStdString();
    }
    // A number that is none is a wrong call, told before any database is opened; an unknown
    // number is the data's (65).
    for (const char* command : {"ausblenden", "einblenden", "abgelehnt"})
        for (const char* number : {"abc", "0", "1x", "+1", " 1", "99999999999999999999"}) {
            // "+1" and " 1" are numbers to strtoll and its like, and "1x" begins with one, so the
            // check must be stricter than such a conversion. The last value has 20 digits and is
            // beyond even an unsigned 64-bit integer (18446744073709551615).
            const auto result = RunCollector({QStringLiteral("--datenbank"), QStringLiteral("/nowhere/x"),
                                              QLatin1String(command), QLatin1String(number)});
            EXPECT_EQ(result.code, EX_USAGE) << command << " " << number << "\n" << result.Describe().toStdString();
            EXPECT_TRUE(result.err.contains("ist keine Nummer")) << result.Describe().toStdString();
        }
}

class Concurrent : public ::testing::TestWithParam<Backend> {};

// Two mail deliveries at the same moment, as two processes of the real program,
// while a third writer holds the database for a moment: both wait and land.
TEST_P(Concurrent, TwoDeliveriesAtOnceBothLand)
{
    test::TestDatabase db;
    if (const QString why = db.Prepare(GetParam()); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);

    constexpr int Deliveries = 2;
    QByteArray mails[Deliveries];
    QProcess processes[Deliveries];
    // Address and score differ per mail (5000 and 5001 points), so neither delivery can be taken
    // for a repetition of the other, and the counts at the end must both be 2.
    for (int i = 0; i < Deliveries; ++i) {
        ResultMail mail;
        mail.address = QByteArray("sender") + QByteArray::number(i) + "@example.org";
        mail.attachment = ResultBytes(2000, 5000 + i);
        mails[i] = mail.Compose();
        processes[i].setProgram(test::CollectorProgram());
        processes[i].setArguments(db.Arguments() + QStringList{QStringLiteral("einliefern")});
    }
    {
        ASSERT_TRUE(db.Connect(QStringLiteral("holder")));
        QSqlQuery hold(QSqlDatabase::database(QStringLiteral("holder")));
        // SQLite locks the whole database. In PostgreSQL the EXCLUSIVE mode on the table keeps
        // other writers out but still lets plain SELECTs through, so a delivery gets as far as its
        // first write to submissions.
        if (GetParam() == Backend::SQLite) {
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(hold.exec(QStringLiteral("LOCK TABLE submissions IN EXCLUSIVE MODE")));
        }
        for (QProcess& p : processes)
            p.start();
        for (int i = 0; i < Deliveries; ++i) {
            ASSERT_TRUE(processes[i].waitForStarted());
            processes[i].write(mails[i]);
            // Closing the channel is the end of input; without it a program reading the message
            // from standard input would go on waiting for more.
            processes[i].closeWriteChannel();
        }
        // The two waits run one after the other, so the lock is held for about 1.4 seconds in all
        // while both deliveries are pending.
        for (QProcess& p : processes)
            EXPECT_FALSE(p.waitForFinished(700)) << "a delivery did not wait for the lock";
        ASSERT_TRUE(hold.exec(QStringLiteral("COMMIT")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));

    for (QProcess& p : processes) {
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), EX_OK) << p.readAllStandardError().toStdString();
    }
    const auto counts =
        QJsonDocument::fromJson(
            RunCollector(db.Arguments() + QStringList{QStringLiteral("statistik"), QStringLiteral("--json")}).out)
            .object();
    // Two accepted from two senders: neither delivery was lost, and they were not merged into one.
    EXPECT_EQ(counts["accepted"].toInt(), Deliveries);
    EXPECT_EQ(counts["senders"].toInt(), Deliveries);
}

INSTANTIATE_TEST_SUITE_P(Databases, Concurrent, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
