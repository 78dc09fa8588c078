// The journal's file: lines appended whole; a path that cannot be written refused at
// once; a write that fails midway (a full disk) cut back to whole lines, closed with a
// line that says why, warned about once, and the lines after it dropped without error.
#include "stability/JournalFile.h"

#include "stability/StabilityError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

QList<QByteArray> Lines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray all = file.readAll();
    EXPECT_TRUE(all.endsWith('\n')) << "only whole lines";
    all.chop(1);
    return all.split('\n');
}

TEST(JournalFile, AFullDiskMidwayCutsBackToWholeLinesAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("j.jsonl");
    int warnings = 0;
    int writes = 0;
    // The third line's write gets half through and then meets a full disk; the cut line
    // goes into the space kept in reserve.
    const auto write = [&](int fd, const char* data, size_t size) -> ssize_t {
        ++writes;
        if (writes == 3)
            return ::write(fd, data, size / 2);
        if (writes == 4) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
    {
        JournalFile journal(
            path,
            [&](const QString& w) {
                ++warnings;
                EXPECT_TRUE(w.contains(QString::fromLocal8Bit(strerror(ENOSPC)))) << w.toStdString();
            },
            -1, write);
        journal.Append(R"({"event":"start"})");
        journal.Append(R"({"event":"picture","n":1})");
        EXPECT_FALSE(journal.Cut());
        journal.Append(R"({"event":"picture","n":2})");
        EXPECT_TRUE(journal.Cut());
        journal.Append(R"({"event":"picture","n":3})");
        journal.Append(R"({"event":"end"})");
    }
    EXPECT_EQ(warnings, 1);
    const QList<QByteArray> lines = Lines(path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], R"({"event":"picture","n":1})");
    EXPECT_EQ(lines[2], JournalFile::CutLine(QString::fromLocal8Bit(strerror(ENOSPC))));
}

TEST(JournalFile, KeepsWholeLinesOfAnEarlierRunAndDropsItsTornTail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("j.jsonl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"a\":1}\n{\"b\":");
    file.close();
    {
        JournalFile journal(path, {}, 8);
        journal.Append(R"({"c":2})");
    }
    EXPECT_EQ(Lines(path), (QList<QByteArray>{R"({"a":1})", R"({"c":2})"}));
}

TEST(JournalFile, APathThatCannotBeWrittenIsRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    for (const QString& path : {dir.filePath("no-such-folder/j.jsonl"), dir.path(), dir.filePath("fifo")}) {
        try {
            JournalFile journal(path, {});
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const StabilityError& e) {
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        }
    }
}

} // namespace
} // namespace kw
