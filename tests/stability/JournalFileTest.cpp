// The journal's file: lines appended whole; a path that cannot be written refused at
// once; a file that holds something refused unless it is to be replaced or continued;
// a size limit too small for the head refused before the test, a head that does not fit
// refused with the file left as it was; a write that fails midway (a full disk) cut back
// to whole lines, closed with a line that says why, warned about once, and the lines
// after it dropped without error; room on disk kept in reserve, or the file system's lack
// of it taken as it is.
#include "stability/JournalFile.h"

#include "stability/StabilityError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <utility>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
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
            JournalFile::Opening::New, 0, write);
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

// A write that takes no byte at all is a full disk too, not a reason to try again forever.
TEST(JournalFile, AWriteOfNothingIsAFullDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("j.jsonl");
    int writes = 0;
    const auto write = [&writes](int fd, const char* data, size_t size) -> ssize_t {
        return ++writes == 2 ? 0 : ::write(fd, data, size);
    };
    {
        JournalFile journal(
            path, [](const QString&) {}, JournalFile::Opening::New, 0, write);
        journal.Append(R"({"event":"start"})");
        journal.Append(R"({"event":"picture","n":1})");
        EXPECT_TRUE(journal.Cut());
        journal.Append(R"({"event":"end"})");
    }
    EXPECT_EQ(
        Lines(path),
        (QList<QByteArray>{R"({"event":"start"})", JournalFile::CutLine(QString::fromLocal8Bit(strerror(ENOSPC)))}));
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
        JournalFile journal(path, {}, JournalFile::Opening::Continue, 8);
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

QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct OpeningCase {
    const char* name;
    QByteArray before; // the file's content; "-": no file
    JournalFile::Opening opening;
    bool refused;
    QByteArray after; // once a line "x" has been appended
};

class Opening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(Opening, ANewJournalNeverFollowsWhatIsInTheFile)
{
    const OpeningCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("j.jsonl");
    if (c.before != "-") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.before);
    }
    try {
        JournalFile journal(path, {}, c.opening, c.before.size());
        journal.Append("x");
        EXPECT_FALSE(c.refused);
    } catch (const JournalExistsError& e) {
        EXPECT_TRUE(c.refused);
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
    }
    EXPECT_EQ(Content(path), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    JournalFile, Opening,
    ::testing::Values(OpeningCase{"NoFile", "-", JournalFile::Opening::New, false, "x\n"},
                      OpeningCase{"EmptyFile", "", JournalFile::Opening::New, false, "x\n"},
                      OpeningCase{"OneByte", "\n", JournalFile::Opening::New, true, "\n"},
                      OpeningCase{"AUsersText", "Notiz\n", JournalFile::Opening::New, true, "Notiz\n"},
                      OpeningCase{"AnEarlierJournal", "{\"event\":\"start\"}\n", JournalFile::Opening::New, true,
                                  "{\"event\":\"start\"}\n"},
                      OpeningCase{"Replaced", "Notiz\n", JournalFile::Opening::Replace, false, "x\n"},
                      OpeningCase{"Continued", "{\"a\":1}\n", JournalFile::Opening::Continue, false, "{\"a\":1}\nx\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ulimit -f in this process for the length of a test, and SIGXFSZ ignored as the program does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// The size limit's bound on the disk of the temporary folder and on a tmpfs, which counts
// the space kept past the end against the limit where ext4 does not.
class SizeLimit : public ::testing::TestWithParam<const char*> {};

TEST_P(SizeLimit, WithoutRoomForTheHeadIsRefusedAtOnce)
{
    const QString folder = QString::fromLatin1(GetParam());
    if (!folder.isEmpty()) {
        struct statfs info {};
        if (::statfs(QFile::encodeName(folder).constData(), &info) != 0 || info.f_type != TMPFS_MAGIC
            || ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            GTEST_SKIP() << "no tmpfs to write in at " << GetParam();
    }
    QTemporaryDir dir(folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/kw-journal-XXXXXX")
                                       : folder + QStringLiteral("/kw-journal-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("j.jsonl");
    for (const rlim_t limit : {rlim_t(0), rlim_t(JournalFile::Reserve - 1)}) {
        const FileSizeLimit scope(limit);
        EXPECT_THROW(JournalFile(path, {}), StabilityError) << limit;
    }
    const FileSizeLimit scope(JournalFile::Reserve);
    JournalFile journal(path, {});
    journal.Head({"{\"event\":\"start\"}"});
    // Room is left under the limit: the journal goes on.
    journal.Append("{\"event\":\"picture\"}");
    EXPECT_FALSE(journal.Cut());
    EXPECT_EQ(Content(path), "{\"event\":\"start\"}\n{\"event\":\"picture\"}\n");
}

INSTANTIATE_TEST_SUITE_P(JournalFile, SizeLimit, ::testing::Values("", "/dev/shm"),
                         [](const auto& info) { return std::string(*info.param ? "Tmpfs" : "TemporaryFolder"); });

TEST(JournalFile, AHeadThatDoesNotFitIsRefusedAndLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("j.jsonl");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"a\":1}\n");
    }
    int warnings = 0;
    // Half of the crash line fits, then the disk is full.
    const auto write = [first = true](int fd, const char* data, size_t size) mutable -> ssize_t {
        if (std::exchange(first, false))
            return ::write(fd, data, size / 2);
        errno = ENOSPC;
        return -1;
    };
    JournalFile journal(
        path, [&](const QString&) { ++warnings; }, JournalFile::Opening::Continue, 8, write);
    try {
        journal.Head({"{\"event\":\"crash\"}", "{\"event\":\"resume\"}"});
        ADD_FAILURE() << "a head that did not fit was taken";
    } catch (const StabilityError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(strerror(ENOSPC)))) << e.Message().toStdString();
    }
    EXPECT_EQ(Content(path), "{\"a\":1}\n");
    EXPECT_EQ(warnings, 0) << "the refusal says it; the test does not run without its journal";
}

struct ReserveCase {
    const char* name;
    int error;     // what keeping space in reserve fails with
    bool refused;  // at once, before the test
    bool complete; // every line written, none cut
};
void PrintTo(const ReserveCase& c, std::ostream* os)
{
    *os << c.name;
}

class JournalReserve : public ::testing::TestWithParam<ReserveCase> {};

// A disk or quota that is full is found out when the journal opens; a file system that
// cannot keep space in reserve writes the journal without; any other failure to keep it
// ends the journal with its reason before the first line past the head.
TEST_P(JournalReserve, AFullDiskIsRefusedAndAFileSystemWithoutReservesIsWrittenWhole)
{
    const ReserveCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("j.jsonl");
    const auto reserve = [&c](int, off_t, off_t) {
        errno = c.error;
        return -1;
    };
    std::optional<JournalFile> journal;
    try {
        journal.emplace(
            path, [](const QString&) {}, JournalFile::Opening::New, 0, JournalFile::WriteFunction{}, reserve);
    } catch (const StabilityError& e) {
        EXPECT_TRUE(c.refused) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(strerror(c.error)))) << e.Message().toStdString();
        return;
    }
    ASSERT_FALSE(c.refused) << "opened on a full disk";
    journal->Head({R"({"event":"start"})"});
    journal->Append(R"({"event":"picture","n":1})");
    journal->Append(R"({"event":"end"})");
    EXPECT_EQ(journal->Cut(), !c.complete);
    journal.reset();
    const QList<QByteArray> lines = Lines(path);
    if (c.complete)
        EXPECT_EQ(lines,
                  (QList<QByteArray>{R"({"event":"start"})", R"({"event":"picture","n":1})", R"({"event":"end"})"}));
    else
        EXPECT_EQ(lines,
                  (QList<QByteArray>{R"({"event":"start"})",
                                     JournalFile::CutLine(QString::fromLocal8Bit(strerror(c.error)))}));
}

INSTANTIATE_TEST_SUITE_P(JournalFile, JournalReserve,
                         ::testing::Values(ReserveCase{"FullDisk", ENOSPC, true, false},
                                           ReserveCase{"FullQuota", EDQUOT, true, false},
                                           ReserveCase{"NotSupported", EOPNOTSUPP, false, true},
                                           ReserveCase{"NotImplemented", ENOSYS, false, true},
                                           ReserveCase{"OtherFailure", EIO, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
