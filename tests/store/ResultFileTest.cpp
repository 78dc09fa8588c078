// The best-result file: record layout, reading rules, malformed content and the
// guarantee that a failed save keeps the previous record.
#include "store/ResultFile.h"

#include "platform/Exceptions.h"

#include "../support/FileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/resource.h>

namespace kw {
namespace {

// Exercises the best-result store on real files in a temporary folder that each test gets afresh.
// The helpers put chosen bytes at the store's path or fetch them back, so that writing and reading
// can be checked apart from each other. The round trips and line cases fix the record format, the
// next tests the limits on reading and the errors raised. The last ones watch the saves: a new
// record first goes into a hidden temporary file in the same folder, so they list the folder for
// leftovers and also load the record that should have survived.
class ResultFileTest : public ::testing::Test {
protected:
    // A failed open is reported with EXPECT, since ASSERT returns without a value and so cannot
    // stand in a function that has a result.
    QByteArray Raw() const
    {
        QFile f(store.Path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on. The bytes are on disk
    // once `f` goes out of scope, so a load may follow directly.
    void WriteRaw(const QByteArray& bytes) const
    {
        QFile f(store.Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file whose first line unscrambles to `plain`, followed by `rest` as is.
    void WritePlain(const QByteArray& plain, const QByteArray& rest = "\r\n") const
    {
        // Scrambling is its own inverse, so scrambled plain text is what a read turns back into
        // it. The rest stays as given because a line end is stored unscrambled.
        WriteRaw(ResultFile::Scramble(plain) + rest);
    }

    // The order of these three matters: each is built from the one before, and the folder,
    // destroyed last, outlives the store that works in it.
    QTemporaryDir temp;
    DetachedWorkingDirectory dir{temp.path()};
    ResultFile store{dir};
};

// A record is a width digit and the clock, then a width digit and the score: 1485 and 5891 give 4,
// 1485, 4, 5891. A minus sign counts towards the width, so 0 and -1959 give 1, 0, 5, -1959.
struct RoundTrip {
    std::int32_t clock;
    std::int32_t score;
    const char* record;
    friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.record; }
};

class ResultFileRoundTrip : public ResultFileTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ResultFileRoundTrip, SavesOneScrambledLineAndLoadsItBack)
{
    const RoundTrip c = GetParam();
    store.SaveBestResult(c.clock, c.score);

    const QByteArray raw = Raw();
    // Scrambling keeps the length; the two extra bytes are the CR and LF.
    EXPECT_EQ(raw.size(), qsizetype(qstrlen(c.record)) + 2);
    EXPECT_TRUE(raw.endsWith("\r\n"));
    EXPECT_EQ(ResultFile::Scramble(raw.chopped(2)), QByteArray(c.record));
    EXPECT_EQ(store.ReadResultLine(), QByteArray(c.record));

    const auto loaded = store.LoadBestResult();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->clockMHz, c.clock);
    EXPECT_EQ(loaded->score, c.score);
}

// The nine digits of 149998000 take the score's width to 9, the most that one digit can state.
INSTANTIATE_TEST_SUITE_P(Records, ResultFileRoundTrip,
                         ::testing::Values(RoundTrip{1485, 5891, "4148545891"}, RoundTrip{800, 123456, "38006123456"},
                                           RoundTrip{0, -1959, "105-1959"}, RoundTrip{1485, 4, "4148514"},
                                           RoundTrip{8589, 149998000, "485899149998000"}));

TEST_F(ResultFileTest, RepeatedSavesLeaveExactlyOneLine)
{
    store.SaveBestResult(1485, 5891);
    store.SaveBestResult(2000, 7000);
    EXPECT_EQ(Raw(), ResultFile::Scramble("4200047000") + "\r\n");
    // Hidden files are listed too, so a temporary file left by either save would show up here.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"result.bh"});
}

TEST_F(ResultFileTest, NoFileZeroBytesAndEmptyFirstLineMeanNoResult)
{
    EXPECT_FALSE(store.Exists());
    EXPECT_FALSE(store.LoadBestResult().has_value());

    WriteRaw("");
    EXPECT_FALSE(store.LoadBestResult().has_value());

    // The valid record on the second line must not be picked up: only the first line counts, and
    // it is empty.
    WriteRaw("\r\n" + ResultFile::Scramble("4148545891") + "\r\n");
    EXPECT_FALSE(store.LoadBestResult().has_value());
}

struct LineCase {
    const char* name;
    QByteArray afterRecord; // raw bytes after the scrambled record "4148545891"
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class ResultFileLineEnds : public ResultFileTest, public ::testing::WithParamInterface<LineCase> {};

// The two widths say where the record ends: after 4, 1485, 4 and four more characters nothing is
// parsed, whether a line end, more text or another line follows.
TEST_P(ResultFileLineEnds, IgnoresWhatFollowsTheRecord)
{
    WritePlain("4148545891", GetParam().afterRecord);
    const auto loaded = store.LoadBestResult();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->clockMHz, 1485);
    EXPECT_EQ(loaded->score, 5891);
}

INSTANTIATE_TEST_SUITE_P(Lines, ResultFileLineEnds,
                         ::testing::Values(LineCase{"NoLineEnd", ""},
                                           LineCase{"FurtherLines",
                                                    "\r\n" + ResultFile::Scramble("1999") + "\r\nxyz\r\n"},
                                           LineCase{"TrailingCharacters", ResultFile::Scramble("77abc") + "\r\n"},
                                           LineCase{"EndOfFileMark", QByteArray("\x1a") + "\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a CR ends the line. The raw line feed is unscrambled like its neighbours and comes out as
// the masked character between the two halves.
TEST_F(ResultFileTest, LoneLineFeedDoesNotEndTheLine)
{
    WriteRaw(ResultFile::Scramble("41485") + "\n" + ResultFile::Scramble("45891") + "\r\n");
    EXPECT_EQ(store.ReadResultLine(), QByteArray("41485") + char('\n' ^ ResultFile::ResultFileMask) + "45891");
}

// The second width asks for four characters, but only 589 is left after 4, 1485, 4. A short field
// is no error as long as something is there to convert.
TEST_F(ResultFileTest, FieldsCutAtTheLineEndTakeWhatIsThere)
{
    WritePlain("414854589");
    const auto loaded = store.LoadBestResult();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->score, 589);
}

TEST_F(ResultFileTest, LongLineIsReadOnlyUpToTheLimitAndLoadsTheSame)
{
    // A record has at most 20 characters; what follows them never counted.
    WritePlain(QByteArray(100000, '7'));
    // The line comes back cut at the limit, which still holds the whole record: width 7 and seven
    // sevens, twice, makes 16 characters.
    EXPECT_EQ(store.ReadResultLine(), QByteArray(ResultFile::ReadLimit, '7'));
    const auto loaded = store.LoadBestResult();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->clockMHz, 7777777);
    EXPECT_EQ(loaded->score, 7777777);
}

TEST_F(ResultFileTest, HugeFileWithoutLineEndIsReadBounded)
{
    // 64 MiB, sparse: the record and then zero bytes without any CR.
    WritePlain("4148545891", "");
    // Here truncate makes the file longer; the added range reads as zeros and takes up no disk
    // space.
    ASSERT_EQ(::truncate(QFile::encodeName(store.Path()).constData(), 64 << 20), 0);
    const QByteArray line = store.ReadResultLine();
    // The zero bytes count as characters of the line, so it fills up to the limit instead of
    // ending after the record.
    EXPECT_EQ(line.size(), ResultFile::ReadLimit);
    EXPECT_TRUE(line.startsWith("4148545891"));
    const auto loaded = store.LoadBestResult();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->clockMHz, 1485);
    EXPECT_EQ(loaded->score, 5891);
}

// `make` puts something at the store's path that exists but is no regular file.
struct NotAFile {
    const char* name;
    std::function<void(const QString& path)> make;
    friend void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }
};

class ResultFileNotAFile : public ResultFileTest, public ::testing::WithParamInterface<NotAFile> {};

// Neither start-up nor a send may hang on a pipe or read a device without end: both
// are refused as a denied access, straight away.
TEST_P(ResultFileNotAFile, IsRefusedWithoutWaiting)
{
    GetParam().make(store.Path());
    EXPECT_TRUE(store.Exists());
    // Both ways of reading are tried, first the bare line, then the parsed result. Nobody writes
    // to the pipe, so an open that waited for a writer would hang the test rather than fail it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // The casts to void give both branches the same type, which the conditional operator
            // needs here.
            attempt == 0 ? void(store.ReadResultLine()) : void(store.LoadBestResult());
            FAIL() << "no error raised";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Dateizugriff verweigert");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ResultFileNotAFile,
    ::testing::Values(
        NotAFile{"NamedPipe",
                 [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        NotAFile{"LinkToDevZero", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Malformed {
    const char* name;
    QByteArray plain;
    QString message;
    friend void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }
};

class ResultFileMalformed : public ResultFileTest, public ::testing::WithParamInterface<Malformed> {};

// The message quotes the text that failed to convert, which shows the field where parsing stopped.
TEST_P(ResultFileMalformed, RaisesTheConversionError)
{
    WritePlain(GetParam().plain);
    try {
        store.LoadBestResult();
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
    }
}

// In "41 8545891" the width 4 takes "1 85" as the clock, and the blank makes it no number. A width
// of 0, or a record that stops before a field or its width, leaves an empty text to convert, hence
// the empty quotes.
INSTANTIATE_TEST_SUITE_P(
    Records, ResultFileMalformed,
    ::testing::Values(Malformed{"CutAfterScoreWidth", "414854", "'' ist kein gültiger Integerwert"},
                      Malformed{"CutBeforeTheScore", "41485", "'' ist kein gültiger Integerwert"},
                      Malformed{"NonDigitFirst", "x148545891", "'x' ist kein gültiger Integerwert"},
                      Malformed{"WidthZero", "0", "'' ist kein gültiger Integerwert"},
                      Malformed{"BlankInField", "41 8545891", "'1 85' ist kein gültiger Integerwert"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder counts as absent when reading, unlike the pipe and the device link, which exist and are
// refused. Only the save raises an error.
TEST_F(ResultFileTest, FolderNamedLikeTheFileIsNoResultAndCannotBeSaved)
{
    ASSERT_TRUE(QDir(temp.path()).mkdir("result.bh"));
    EXPECT_FALSE(store.Exists());
    EXPECT_FALSE(store.LoadBestResult().has_value());
    try {
        store.SaveBestResult(1485, 5891);
        FAIL() << "no error raised";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Dateizugriff verweigert");
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{});
}

using test::FileSizeLimit;

TEST_F(ResultFileTest, FailedSaveKeepsThePreviousRecord)
{
    store.SaveBestResult(1485, 5891);
    // The size is 12 bytes: ten characters, CR and LF. The second record, "4200049999", is just as
    // long, so a limit of 11 stops it at its very last byte.
    const rlim_t whole = rlim_t(QFileInfo(QDir(temp.path()).filePath(QStringLiteral("result.bh"))).size());
    // Room for a few bytes, and for all but the last one of a record as long.
    for (const rlim_t room : {rlim_t(4), whole - 1}) {
        FileSizeLimit limit(room);
        try {
            store.SaveBestResult(2000, 9999);
            // ADD_FAILURE does not leave the test, so the second limit is tried even when the
            // first raised no error.
            ADD_FAILURE() << "no error raised with room for " << room << " bytes";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), EFBIG);
            EXPECT_EQ(e.Message(), QStringLiteral("E/A-Fehler %1").arg(EFBIG));
        }
    }
    const auto loaded = store.LoadBestResult();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->clockMHz, 1485);
    EXPECT_EQ(loaded->score, 5891);
    // The failed saves must also have removed their own temporary files.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"result.bh"});
}

// Renaming a new file onto the store's path would replace the link itself, so the save has to
// follow the chain and replace the file at its end. The first save creates that file, the second
// replaces it.
TEST_F(ResultFileTest, SaveThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    const QDir dir(temp.path());
    ASSERT_TRUE(dir.mkpath("kept/deeper"));
    // A chain of two links, the first one relative.
    ASSERT_TRUE(QFile::link(dir.filePath("kept/deeper/best.bh"), dir.filePath("kept/best-link")));
    // A relative link is resolved from the folder that holds it, here the temporary folder, not
    // from the working directory.
    ASSERT_EQ(::symlink("kept/best-link", QFile::encodeName(store.Path()).constData()), 0);

    store.SaveBestResult(1485, 5891); // the target does not exist yet
    store.SaveBestResult(2000, 7000);

    EXPECT_TRUE(QFileInfo(store.Path()).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("kept/best-link")).isSymLink());
    QFile target(dir.filePath("kept/deeper/best.bh"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), ResultFile::Scramble("4200047000") + "\r\n");
    EXPECT_EQ(store.LoadBestResult()->score, 7000);
    // No temporary file may stay behind in the target's folder either.
    EXPECT_EQ(QDir(dir.filePath("kept/deeper")).entryList(QDir::Files | QDir::Hidden), QStringList{"best.bh"});
}

TEST_F(ResultFileTest, SaveKeepsThePermissionBitsOfTheFile)
{
    // The umask belongs to the whole process, so it is fixed for both saves and then put back.
    // With 022, the usual 0666 becomes 0644.
    const mode_t oldMask = ::umask(022);
    store.SaveBestResult(1485, 5891);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(store.Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u); // a new file: the usual bits under the umask

    // 0604 differs from what a new file would get, so finding it after the save shows that the
    // bits were carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(store.Path()).constData(), 0604), 0);
    store.SaveBestResult(2000, 7000);
    ::umask(oldMask);
    ASSERT_EQ(::stat(QFile::encodeName(store.Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(store.LoadBestResult()->score, 7000);
}

TEST_F(ResultFileTest, CrashDuringSaveLeavesOnlyAHiddenTemporaryFileOfOurName)
{
    store.SaveBestResult(1485, 5891);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed by the file-size limit in the middle of writing, as by a crash.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Four bytes are fewer than the twelve of a record, so the limit is hit after a part has
        // been written.
        const rlimit tiny{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // A child inherits ignored signals, and with SIGXFSZ ignored the write would merely fail
        // with EFBIG. The default action kills the process, so no cleanup code runs.
        std::signal(SIGXFSZ, SIG_DFL);
        store.SaveBestResult(2000, 7000);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    const QDir dir(temp.path());
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList{"result.bh"});
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(all.size(), 2);
    const QString left = all.value(0) == "result.bh" ? all.value(1) : all.value(0);
    EXPECT_TRUE(left.startsWith(ResultFile::TempPrefix)) << qPrintable(left);
    // The name is the prefix and six more characters, the pattern by which a later save recognises
    // leftovers.
    EXPECT_EQ(left.size(), qstrlen(ResultFile::TempPrefix) + 6);
    EXPECT_EQ(store.LoadBestResult()->score, 5891);
}

TEST_F(ResultFileTest, SaveClearsTemporaryFilesLeftByACrash)
{
    const QDir dir(temp.path());
    // The age is set only after the content has been written and the file closed, because writing
    // would set the modification time to now again.
    const auto make = [&](const char* name, qint64 ageSeconds) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        const QDateTime then = QDateTime::currentDateTime().addSecs(-ageSeconds);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(then, QFileDevice::FileModificationTime));
    };
    make(".result.bh.kringelwert-a1B2c3", 3600); // left by a crash an hour ago
    make(".result.bh.kringelwert-Zz9yX8", 7200);
    make(".result.bh.kringelwert-fresh1", 0);      // may be another copy's save under way
    make(".result.bh.kringelwert-toolong7", 3600); // not of our naming
    make("result.bh.AbCdEf", 3600);                // nor this
    ASSERT_TRUE(dir.mkdir(".result.bh.kringelwert-folder"));
    // Nor a link of our naming, however old: it may lead to anybody's file.
    const QByteArray link = QFile::encodeName(dir.filePath(".result.bh.kringelwert-link12"));
    ASSERT_EQ(::symlink("result.bh.AbCdEf", link.constData()), 0);
    // The two entries are the access and the modification time. AT_SYMLINK_NOFOLLOW ages the link
    // itself and leaves its target's time alone.
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, link.constData(), anHourAgo, AT_SYMLINK_NOFOLLOW), 0);

    store.SaveBestResult(1485, 5891);

    QStringList left = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    // Only the two old regular files with six characters after the prefix are gone.
    EXPECT_EQ(
        left,
        (QStringList{".result.bh.kringelwert-folder", ".result.bh.kringelwert-fresh1", ".result.bh.kringelwert-link12",
                     ".result.bh.kringelwert-toolong7", "result.bh", "result.bh.AbCdEf"}));
    EXPECT_EQ(store.LoadBestResult()->score, 5891);
}

} // namespace
} // namespace kw
