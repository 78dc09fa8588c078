// Batch import from a Maildir and from an mbox file: every message recorded
// once, however often the mailbox is imported, on both databases.
#include "CollectorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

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

INSTANTIATE_TEST_SUITE_P(Databases, Import, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
