// Batch import from a Maildir and from an mbox file: every message recorded
// once, however often the mailbox is imported, on both databases.
#include "CollectorTestSupport.h"

#include "collector/CollectorCommand.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <memory>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A composed mail without its Message-ID line: the collector falls back to a digest.
QByteArray WithoutMessageId(QByteArray mail)
{
    const qsizetype at = mail.indexOf("Message-Id:");
    const qsizetype end = mail.indexOf('\n', at);
    return at < 0 ? mail : mail.remove(at, end - at + 1);
}

class Import : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(temp_.isValid());
    }
    test::CommandResult Run(QStringList arguments) { return RunCollector(db_.Arguments() + arguments); }
    QJsonObject Counts()
    {
        return QJsonDocument::fromJson(Run({QStringLiteral("statistik"), QStringLiteral("--json")}).out).object();
    }

    // A rule of the operator's own that refuses every message from `address` (or, with
    // `sleep`, holds it that many seconds), as a constraint or a trigger would.
    void AddRule(const char* address, int sleep = 0)
    {
        ASSERT_EQ(test::CreateDatabase(db_.Arguments()).code, EX_OK);
        ASSERT_TRUE(db_.Connect(QStringLiteral("rule")));
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("rule")));
        for (const QString& sql : test::RuleStatements(GetParam(), address, sleep))
            ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }
    void DropRule()
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("rule")));
        ASSERT_TRUE(
            query.exec(QStringLiteral("DROP TRIGGER rule%1")
                           .arg(GetParam() == Backend::SQLite ? QString() : QStringLiteral(" ON submissions"))));
    }
    qint64 Recorded()
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("rule")));
        return query.exec(QStringLiteral("SELECT COUNT(*) FROM submissions")) && query.next()
            ? query.value(0).toLongLong()
            : -1;
    }
    // An mbox of `count` result mails; the one at `special` comes from `address`.
    QString Mbox(int count, int special, const char* address)
    {
        QByteArray mbox;
        for (int i = 0; i < count; ++i) {
            ResultMail mail;
            if (i == special)
                mail.address = address;
            mbox += "From juergen@example.com Tue Dec 15 10:00:00 2026\n" + mail.Compose() + "\n";
        }
        const QString path = temp_.filePath(QStringLiteral("mbox"));
        EXPECT_TRUE(Write(path, mbox));
        return path;
    }
    void TearDown() override { QSqlDatabase::removeDatabase(QStringLiteral("rule")); }

    test::TestDatabase db_;
    QTemporaryDir temp_;
};

TEST_P(Import, MaildirTwiceRecordsEachMessageOnce)
{
    const QDir box(temp_.filePath(QStringLiteral("Maildir")));
    for (const char* sub : {"cur", "new", "tmp"})
        ASSERT_TRUE(QDir().mkpath(box.filePath(QLatin1String(sub))));

    ResultMail anna;
    anna.nick = "Anna";
    anna.address = "anna@example.org";
    anna.attachment = ResultBytes(3000, 9000);
    const QByteArray annaMail = anna.Compose();
    ResultMail bad;
    bad.fileName = "anderes.txt";
    ASSERT_TRUE(Write(box.filePath(QStringLiteral("new/1.a:2,")), annaMail));
    // The same message a second time, as a mail program's copy would be.
    ASSERT_TRUE(Write(box.filePath(QStringLiteral("cur/1.b:2,S")), annaMail));
    ASSERT_TRUE(Write(box.filePath(QStringLiteral("cur/2.x:2,S")), WithoutMessageId(ResultMail().Compose())));
    ASSERT_TRUE(Write(box.filePath(QStringLiteral("new/3.y")), bad.Compose()));
    // Half-delivered messages in tmp/ are not the collector's yet.
    ASSERT_TRUE(Write(box.filePath(QStringLiteral("tmp/4.z")), ResultMail().Compose()));

    const auto first = Run({QStringLiteral("importieren"), box.path()});
    ASSERT_EQ(first.code, EX_OK) << first.Describe().toStdString();
    EXPECT_EQ(first.out, "4 Nachrichten: 2 angenommen, 1 abgelehnt, 1 schon erfasst.\n");
    const auto second = Run({QStringLiteral("importieren"), box.path()});
    ASSERT_EQ(second.code, EX_OK) << second.Describe().toStdString();
    EXPECT_EQ(second.out, "4 Nachrichten: 0 angenommen, 0 abgelehnt, 4 schon erfasst.\n");

    const QJsonObject counts = Counts();
    EXPECT_EQ(counts["accepted"].toInt(), 2);
    EXPECT_EQ(counts["rejected"].toInt(), 1);
    EXPECT_EQ(counts["senders"].toInt(), 2);
}

TEST_P(Import, MboxSplitsIntoTheOriginalMessages)
{
    ResultMail anna;
    anna.nick = "Anna";
    anna.address = "anna@example.org";
    ResultMail bad;
    bad.attachment.reset();
    const QByteArray rejected = bad.Compose();
    ResultMail huge;
    huge.address = "huge@example.com";
    huge.attachment = ResultBytes(2000, 5000) + QByteArray(3 << 20, 'x');
    const QByteArray mbox = "From anna@example.org Tue Dec 15 10:00:00 2026\n" + anna.Compose() + "\n"
        + "From juergen@example.com Tue Dec 15 10:01:00 2026\n" + rejected + "\n"
        + "From huge@example.com Tue Dec 15 10:01:30 2026\n" + huge.Compose() + "\n"
        + "From juergen@example.com Tue Dec 15 10:02:00 2026\n" + ResultMail().Compose();
    const QString path = temp_.filePath(QStringLiteral("mbox"));
    ASSERT_TRUE(Write(path, mbox));

    const auto first = Run({QStringLiteral("importieren"), path});
    ASSERT_EQ(first.code, EX_OK) << first.Describe().toStdString();
    EXPECT_EQ(first.out, "4 Nachrichten: 2 angenommen, 2 abgelehnt, 0 schon erfasst.\n");
    EXPECT_EQ(Run({QStringLiteral("importieren"), path}).out,
              "4 Nachrichten: 0 angenommen, 0 abgelehnt, 4 schon erfasst.\n");
    EXPECT_TRUE(Run({QStringLiteral("abgelehnt")}).out.contains("Nachricht zu gro"));

    // The rejected message is kept whole and alone, without the mbox's separator lines.
    const auto raw = Run({QStringLiteral("abgelehnt"), QStringLiteral("2")});
    ASSERT_EQ(raw.code, EX_OK) << raw.Describe().toStdString();
    EXPECT_EQ(raw.out.trimmed(), rejected.trimmed());
}

TEST_P(Import, NoMailboxIsAnInputError)
{
    const QString file = temp_.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(Write(file, "Einkaufsliste\n"));
    // A device would never end: it is no mbox either.
    for (const QString& path :
         {file, temp_.path(), temp_.filePath(QStringLiteral("missing")), QStringLiteral("/dev/zero")}) {
        const auto result = Run({QStringLiteral("importieren"), path});
        EXPECT_EQ(result.code, EX_NOINPUT) << path.toStdString() << "\n" << result.Describe().toStdString();
        EXPECT_TRUE(result.err.startsWith("kringelwert-sammler: ")) << result.Describe().toStdString();
    }
    EXPECT_EQ(Counts()["abgelehnt"].toInt(), 0);
}

// A message the database refuses in the middle of a batch costs only itself: the others of
// the batch are kept, the import says which one failed and ends with 65, and once the rule
// is gone a second import records the missing message alone.
TEST_P(Import, ARefusedMessageCostsOnlyItself)
{
    AddRule("refused@example.org");
    const QString path = Mbox(5, 2, "refused@example.org");
    const auto first = Run({QStringLiteral("importieren"), path});
    EXPECT_EQ(first.code, EX_DATAERR) << first.Describe().toStdString();
    EXPECT_EQ(first.out, "5 Nachrichten: 4 angenommen, 0 abgelehnt, 0 schon erfasst, 1 nicht erfasst.\n");
    EXPECT_TRUE(first.err.contains("nicht erfasst")) << first.Describe().toStdString();
    EXPECT_TRUE(first.err.contains("refused by the operator")) << first.Describe().toStdString();
    EXPECT_EQ(Recorded(), 4);

    DropRule();
    const auto second = Run({QStringLiteral("importieren"), path});
    EXPECT_EQ(second.code, EX_OK) << second.Describe().toStdString();
    EXPECT_EQ(second.out, "5 Nachrichten: 1 angenommen, 0 abgelehnt, 4 schon erfasst.\n");
    EXPECT_EQ(Recorded(), 5);
}

// The real program killed in its third batch: the two committed batches stay, nothing of the
// third is kept, and a second import records each message once. The rule holds one message
// of the third batch on the server, so the kill lands there.
TEST_P(Import, AKillInTheMiddleLosesOnlyTheBatchUnderWay)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a statement that waits on the server is PostgreSQL's";
    AddRule("slow@example.org", 50);
    const QString path = Mbox(1100, 1050, "slow@example.org");
    QProcess import;
    import.start(test::CollectorProgram(), db_.Arguments() + QStringList{QStringLiteral("importieren"), path});
    ASSERT_TRUE(import.waitForStarted());
    const QDeadlineTimer deadline(60000);
    while (Recorded() < 1000 && !deadline.hasExpired() && import.state() == QProcess::Running)
        QThread::msleep(10);
    ASSERT_EQ(import.state(), QProcess::Running) << import.readAllStandardError().toStdString();
    import.kill();
    ASSERT_TRUE(import.waitForFinished(10000));
    // The server would hold the dead client's transaction until its statement ends.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("rule")))
        .exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                             " WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    EXPECT_EQ(Recorded(), 1000);

    DropRule();
    const auto again = Run({QStringLiteral("importieren"), path});
    EXPECT_EQ(again.code, EX_OK) << again.Describe().toStdString();
    EXPECT_EQ(again.out, "1100 Nachrichten: 100 angenommen, 0 abgelehnt, 1000 schon erfasst.\n");
    EXPECT_EQ(Recorded(), 1100);
}

INSTANTIATE_TEST_SUITE_P(Databases, Import, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw

namespace kw {
namespace {

// On a terminal the import shows messages, rate and time left on one line and takes the line
// away at its end; into a pipe it says nothing but its summary.
TEST(ImportProgress, OneLineOnATerminalNothingInAPipe)
{
    test::TestDatabase db;
    ASSERT_EQ(db.Prepare(test::Backend::SQLite), QString());
    QTemporaryDir temp;
    QByteArray mbox;
    for (int i = 0; i < 4; ++i) {
        test::ResultMail mail;
        mail.address = "sender" + QByteArray::number(i) + "@example.org";
        mbox += "From sender@example.org Thu Jan  1 00:00:00 2026\n" + mail.Compose() + "\n";
    }
    const QString path = temp.filePath(QStringLiteral("results.mbox"));
    ASSERT_TRUE(Write(path, mbox));
    for (const bool terminal : {true, false}) {
        QByteArray out, err;
        QBuffer outBuffer(&out), errBuffer(&err);
        outBuffer.open(QIODevice::WriteOnly);
        errBuffer.open(QIODevice::WriteOnly);
        CollectorContext context;
        context.out = &outBuffer;
        context.err = &errBuffer;
        context.errIsTerminal = terminal;
        // Each look at the clock a second later: every message is a line's worth.
        auto clock = std::make_shared<std::chrono::steady_clock::time_point>();
        context.steadyNow = [clock] { return *clock += std::chrono::seconds(1); };
        EXPECT_EQ(CollectorCommand::Run(QStringList{QStringLiteral("kringelwert-sammler")} + db.Arguments()
                                            + QStringList{QStringLiteral("importieren"), path},
                                        context),
                  EX_OK);
        EXPECT_TRUE(out.startsWith("4 Nachrichten: ")) << out.constData();
        if (!terminal) {
            EXPECT_EQ(err, QByteArray()) << "nothing but the summary into a pipe";
            continue;
        }
        EXPECT_TRUE(err.contains("\r\x1b[K1 Nachrichten, 1 je Sekunde, noch etwa 0:03")) << err.constData();
        EXPECT_TRUE(err.contains("\r\x1b[K4 Nachrichten, 1 je Sekunde")) << err.constData();
        EXPECT_TRUE(err.endsWith("\r\x1b[K")) << "the line is taken away at the end";
    }
}

} // namespace
} // namespace kw
