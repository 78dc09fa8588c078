// The import's reader: the mailbox's messages and skipped files in the mailbox's own
// order, never more than the bound ahead, its failure where it happened, and a stop that
// does not wait for the rest of a large mailbox.
#include "ResultMail.h"

#include "collector/Mailbox.h"
#include "collector/MailboxReader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>

namespace kw {
namespace {

using test::ResultMail;

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QDateTime Noon()
{
    return QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());
}

// What a reader hands over, one line per item.
QStringList ReadAll(const QString& path, qsizetype ahead, qint64 aheadBytes)
{
    MailboxReader reader(path, Noon, ahead, aheadBytes);
    QStringList seen;
    while (std::optional<MailboxReader::Item> item = reader.Next())
        seen << (item->submission ? item->submission->key : QStringLiteral("skipped ") + item->skippedPath);
    return seen;
}

// The same, read directly.
QStringList ForEach(const QString& path)
{
    QStringList seen;
    Mailbox::ForEach(
        path, [&](const RawMessage& raw) { seen << Submission::FromMessage(raw, Noon()).key; },
        [&](const QString& skipped, const QString&) { seen << QStringLiteral("skipped ") + skipped; });
    return seen;
}

class MailboxReaderTest : public ::testing::Test {
protected:
    // An mbox of `count` result mails, every third without its attachment (rejected, so
    // that its whole text is what it weighs).
    QString Mbox(int count)
    {
        QByteArray mbox;
        for (int i = 0; i < count; ++i) {
            ResultMail mail;
            if (i % 3 == 2)
                mail.attachment.reset();
            mbox += "From juergen@example.com Wed Dec 16 10:00:00 2026\n" + mail.Compose() + "\n";
        }
        const QString path = temp_.filePath(QStringLiteral("mbox"));
        EXPECT_TRUE(Write(path, mbox));
        return path;
    }
    QTemporaryDir temp_;
};

TEST_F(MailboxReaderTest, HandsOverWhatTheMailboxHoldsInItsOrder)
{
    const QString mbox = Mbox(40);
    const QDir box(temp_.filePath(QStringLiteral("Maildir")));
    for (const char* sub : {"cur", "new", "tmp"})
        ASSERT_TRUE(QDir().mkpath(box.filePath(QLatin1String(sub))));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Write(box.filePath(QStringLiteral("new/%1.x").arg(i)), ResultMail().Compose()));
    ASSERT_TRUE(QFile::link(mbox, box.filePath(QStringLiteral("new/3.link")))); // skipped in its place

    for (const QString& path : {mbox, box.path()}) {
        const QStringList expected = ForEach(path);
        ASSERT_GT(expected.size(), 5);
        // Waiting for room after every item, after a few, and never.
        for (const qsizetype ahead : {1, 3, 1000}) {
            SCOPED_TRACE(ahead);
            EXPECT_EQ(ReadAll(path, ahead, 64 << 20), expected) << path.toStdString();
        }
        EXPECT_EQ(ReadAll(path, 1000, 1), expected) << "one item at a time, by weight";
    }
}

TEST_F(MailboxReaderTest, AMailboxThatCannotBeReadFailsAtTheFirstTake)
{
    MailboxReader reader(temp_.filePath(QStringLiteral("missing")), Noon, 10, 1 << 20);
    EXPECT_THROW(reader.Next(), MailboxError);
    EXPECT_EQ(reader.Next(), std::nullopt) << "the failure is reported once";
}

// The reader makes submissions until the bound is full and one more is in its hand (at
// the bound, not one past it), goes on once they are taken, and a reader stopped there
// ends without reading the rest.
TEST_F(MailboxReaderTest, ReadsNoFurtherAheadThanItsBound)
{
    const QString path = Mbox(300);
    struct Case {
        qsizetype ahead;
        qint64 aheadBytes;
        int made; // submissions made before the reader waits
    };
    for (const Case& c : {Case{1, 64 << 20, 2}, Case{4, 64 << 20, 5}, Case{100, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.ahead << " ahead, " << c.aheadBytes << " bytes");
        std::atomic<int> made = 0;
        {
            MailboxReader reader(path, [&] { ++made; return Noon(); }, c.ahead, c.aheadBytes);
            const QDeadlineTimer deadline(10000);
            while (made < c.made && !deadline.hasExpired())
                QThread::msleep(1);
            QThread::msleep(100); // time enough to overrun the bound, were there none
            EXPECT_EQ(made, c.made);
            // Everything waiting taken: the reader goes on.
            for (int i = 0; i < c.made - 1; ++i)
                ASSERT_TRUE(reader.Next().has_value());
            const QDeadlineTimer again(10000);
            while (made == c.made && !again.hasExpired())
                QThread::msleep(1);
            EXPECT_GT(made, c.made);
        } // stopped here, with nearly all of the mailbox unread
        EXPECT_LT(made, 300);
    }
}

} // namespace
} // namespace kw
