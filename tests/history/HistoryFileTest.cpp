// The history file where it can go wrong: writers at once, a writer killed mid-way, a full
// disk, a damaged or foreign file, a newer format, and removal.
#include "history/HistoryError.h"
#include "history/HistoryFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

// Drives HistoryFile against real files in a temporary folder. Entry makes entries that differ by
// score, and the fixture gives each test its own folder and file, with helpers that see the raw
// bytes on one side and what Load returns on the other. A typical test puts the file into some
// state, by Append or by writing bytes past the class, then calls Load, Append or Remove and
// checks the result, the message and the bytes left behind. The parameterised suites reuse the
// same fixture.
HistoryEntry Entry(int score, const QString& model = QStringLiteral("Ryzen"))
{
    HistoryEntry entry;
    // The score also shifts the time, so entries with different scores differ in both: 4000 gives
    // 13:06:40. The same score gives the same entry again, which the size limit test needs to work
    // out a line's length beforehand.
    entry.time = QDateTime(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc()).addSecs(score);
    entry.source = HistoryEntry::Source::Window;
    entry.runs = {{1000, score, true}};
    entry.conditions.processorModel = model;
    entry.conditions.clockMHz = 3000;
    return entry;
}

class HistoryFileTest : public ::testing::Test {
protected:
    // Must stand before file, whose path comes from it: members are initialised in the order they
    // are declared.
    QTemporaryDir dir;
    // The fixture does not create this subfolder, so a test that starts with Append also checks
    // that the folder gets made.
    HistoryFile file{dir.filePath(QStringLiteral("kringelwert"))};

    // A file that cannot be opened gives empty bytes, the same as an empty file.
    QByteArray Bytes() const
    {
        QFile f(file.Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Replaces the whole content. A failed ASSERT leaves only this helper, not the test that
    // called it. The file is closed on return, so the bytes are there for the next Load.
    void WriteBytes(const QByteArray& bytes) const
    {
        QDir().mkpath(file.Folder());
        QFile f(file.Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Keeps the order in which Load returns the entries, so comparisons check the order too. at(0)
    // throws for an entry without runs instead of reading past the end.
    std::vector<int> Scores() const
    {
        std::vector<int> scores;
        for (const HistoryEntry& e : file.Load().entries)
            scores.push_back(e.runs.at(0).score);
        return scores;
    }
    // Gives the bare names of the files set aside; a caller has to join them with the folder to
    // open one.
    QStringList AsideFiles() const
    {
        return QDir(file.Folder()).entryList({QStringLiteral("verlauf.jsonl.beschaedigt-*")});
    }
};

TEST_F(HistoryFileTest, EntriesComeBackWithEveryFieldAndThePrivateMode)
{
    EXPECT_TRUE(file.Load().entries.empty()) << "no file is an empty history";
    HistoryEntry first = Entry(4000);
    first.source = HistoryEntry::Source::CommandLine;
    // One run is valid with a known processor, the other invalid without one, so both states of
    // each field make the round trip. The invalid run has the higher score, 2166, and must still
    // be missing from ValidScores().
    first.runs = {{37000, 2054, true, 5}, {36000, 2166, false, std::nullopt}};
    first.clockBeforeMHz = 2900;
    first.conditions.governor = QStringLiteral("schedutil");
    first.conditions.virtualMachine = true;
    first.conditions.loadAverage = 0.25;
    first.conditions.kernel = QStringLiteral("6.1.0-18-amd64");
    first.conditions.version = QStringLiteral("1.0.0");
    first.sanitized = true;
    file.Append(first);
    file.Append(Entry(4100));

    const HistoryContents contents = file.Load();
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_TRUE(contents.notice.isEmpty());
    const HistoryEntry& back = contents.entries[0];
    EXPECT_EQ(back.time, first.time);
    EXPECT_EQ(back.source, HistoryEntry::Source::CommandLine);
    ASSERT_EQ(back.runs.size(), 2u);
    EXPECT_EQ(back.runs[1].elapsedMs, 36000);
    EXPECT_FALSE(back.runs[1].valid);
    EXPECT_EQ(back.runs[0].processor, 5) << "where the drawing ran, to match a core of the map";
    EXPECT_FALSE(back.runs[1].processor);
    EXPECT_EQ(back.ValidScores(), std::vector<std::int32_t>{2054});
    EXPECT_FALSE(back.Exact());
    EXPECT_EQ(back.clockBeforeMHz, 2900);
    EXPECT_EQ(back.conditions.clockMHz, 3000);
    EXPECT_EQ(back.conditions.governor, QStringLiteral("schedutil"));
    EXPECT_EQ(back.conditions.virtualMachine, true);
    EXPECT_EQ(back.conditions.loadAverage, 0.25);
    EXPECT_EQ(back.conditions.kernel, QStringLiteral("6.1.0-18-amd64"));
    // Never set above, so it must come back without a value rather than as false.
    EXPECT_FALSE(back.conditions.onBattery) << "unknown stays unknown";
    EXPECT_TRUE(back.sanitized);
    EXPECT_EQ(contents.entries[1].source, HistoryEntry::Source::Window);
    // In Qt's permission flags the last two hex digits are group and others; the owner's bits lie
    // above the mask.
    EXPECT_EQ(QFile::permissions(file.Path()) & 0x0077, 0) << "nobody else reads the history";
}

TEST_F(HistoryFileTest, TwoWriterProcessesAtOnceLoseNothing)
{
    constexpr int PerWriter = 300;
    QProcess one;
    QProcess two;
    // start() does not wait for the program to end, so both writers run at the same time. Waiting
    // inside this loop would run them one after the other and test nothing.
    for (auto [process, tag] : {std::pair{&one, 1}, std::pair{&two, 2}})
        process->start(QStringLiteral(KW_HISTORY_WRITER),
                       {file.Folder(), QString::number(PerWriter), QString::number(tag)});
    for (QProcess* process : {&one, &two}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        ASSERT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const HistoryContents contents = file.Load();
    EXPECT_EQ(contents.unreadableLines, 0);
    std::set<int> scores;
    for (const HistoryEntry& e : contents.entries)
        scores.insert(e.runs.at(0).score);
    // 600 different scores show that no entry was lost, and 600 entries in all that none was
    // written twice. This needs the writer program to use a different score for each entry, across
    // both tags.
    EXPECT_EQ(scores.size(), std::size_t(2 * PerWriter));
    EXPECT_EQ(contents.entries.size(), std::size_t(2 * PerWriter));
}

TEST_F(HistoryFileTest, AKilledWriterCostsAtMostItsEntry)
{
    QProcess writer;
    writer.start(QStringLiteral(KW_HISTORY_WRITER), {file.Folder(), QStringLiteral("0"), QStringLiteral("3")});
    // The first output shows that the writer is running; the pause after it gives it time to be in
    // the midst of its work when it is killed.
    ASSERT_TRUE(writer.waitForReadyRead(30000));
    QThread::msleep(200);
    writer.kill();
    // The writer must be gone before the entries are counted, or it could still add to them.
    writer.waitForFinished();
    const std::size_t before = file.Load().entries.size();
    ASSERT_GT(before, 0u);

    // What a kill in the middle of a write leaves: half a line without its end.
    QFile torn(file.Path());
    ASSERT_TRUE(torn.open(QIODevice::Append));
    // The first 40 bytes of a line without a line end. The next Append has to start a line of its
    // own, or its entry would be joined to this piece and both would be unreadable.
    torn.write(Entry(1).Line().left(40));
    torn.close();

    file.Append(Entry(4242));
    const HistoryContents contents = file.Load();
    EXPECT_EQ(contents.entries.size(), before + 1);
    EXPECT_EQ(contents.entries.back().runs.at(0).score, 4242) << "the torn line does not swallow the next entry";
    EXPECT_EQ(contents.unreadableLines, 1);
    EXPECT_TRUE(contents.notice.contains(QStringLiteral("unlesbar"))) << contents.notice.toStdString();
}

TEST_F(HistoryFileTest, AFullDiskLosesOnlyTheNewEntry)
{
    file.Append(Entry(4000));
    file.Append(Entry(4100));
    const QByteArray before = Bytes();
    // Room for a part of the next line only, down to one byte: the limit is told as what it is.
    for (const rlim_t room : {30, 1}) {
        // The limit applies to the size of the whole file, so the bytes already there are added to
        // the room. It must end with each round, as the Append after the loop has to succeed.
        const test::FileSizeLimit limit(rlim_t(before.size()) + room);
        try {
            file.Append(Entry(4200));
            ADD_FAILURE() << "written beyond the limit with room for " << room;
        } catch (const HistoryError& e) {
            // The message must carry the system's own text for EFBIG, not a general one about a
            // full disk.
            EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << room << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(Bytes(), before) << "the half-written line is taken back";
    }
    // With the limit gone, the next entry follows 4100 directly, so the failed attempts left
    // nothing that gets in its way.
    file.Append(Entry(4300));
    EXPECT_EQ(Scores(), (std::vector<int>{4000, 4100, 4300}));
}

struct ProcessorsCase {
    const char* name;
    const char* value; // of "online_processors" in the line
    // {} in the table stands for unknown.
    std::optional<int> read;
};
void PrintTo(const ProcessorsCase& c, std::ostream* os)
{
    *os << c.name;
}

// The base fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ProcessorsField : public HistoryFileTest, public ::testing::WithParamInterface<ProcessorsCase> {};

// A whole number up to a billion, anything else unknown, and the entry kept either way.
TEST_P(ProcessorsField, IsReadAsAWholeNumberOrUnknown)
{
    file.Append(Entry(4000));
    QByteArray bytes = Bytes();
    // Without this check, a renamed member would leave the replacement below without effect, and
    // the cases that expect unknown would pass for nothing.
    ASSERT_TRUE(bytes.contains("\"online_processors\":null")) << bytes.toStdString();
    // replace() changes bytes in place, so the message below shows the altered line. The value
    // goes in raw, which lets "text" put a JSON string there.
    WriteBytes(bytes.replace("\"online_processors\":null", QByteArray("\"online_processors\":") + GetParam().value));
    const HistoryContents contents = file.Load();
    ASSERT_EQ(contents.entries.size(), 1u) << bytes.toStdString();
    EXPECT_EQ(contents.entries[0].conditions.onlineProcessors, GetParam().read);
}

// 1000000001 would still fit an int, so the bound is a rule of the reader and not an overflow.
INSTANTIATE_TEST_SUITE_P(History, ProcessorsField,
                         ::testing::Values(ProcessorsCase{"whole", "12", 12}, ProcessorsCase{"half", "12.5", {}},
                                           ProcessorsCase{"billion", "1000000000", 1000000000},
                                           ProcessorsCase{"past_a_billion", "1000000001", {}},
                                           ProcessorsCase{"text", "\"12\"", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    QByteArray bytes;
};

class DamagedFile : public HistoryFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsSetAsideUnchangedAndANewHistoryBegins)
{
    WriteBytes(GetParam().bytes);
    // Load itself moves the damaged file aside and says so in the notice; it does not throw, as it
    // does for a newer format.
    const HistoryContents contents = file.Load();
    EXPECT_TRUE(contents.entries.empty());
    EXPECT_TRUE(contents.notice.contains(QStringLiteral("beschädigt"))) << contents.notice.toStdString();
    EXPECT_TRUE(contents.notice.endsWith(QLatin1Char('.')) && !contents.notice.contains(QStringLiteral(". ")))
        << "one sentence: " << contents.notice.toStdString();
    const QStringList aside = AsideFiles();
    // Exactly one copy, so that opening aside[0] below checks the right file.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(file.Folder()).filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), GetParam().bytes) << "never emptied";

    file.Append(Entry(4000));
    EXPECT_EQ(Scores(), std::vector<int>{4000});
}

// "binary" starts with a zero byte, so its length is given; taken as a plain C string it would be
// empty. Format 0 counts as damage, unlike the higher numbers in NewerFormat, which are refused
// and left in place.
INSTANTIATE_TEST_SUITE_P(History, DamagedFile,
                         ::testing::Values(DamagedCase{"binary", QByteArray("\x00\x01\xff garbage\n", 13)},
                                           DamagedCase{"foreign_json",
                                                       "{\"name\":\"some other program\"}\n{\"time\":1}\n"},
                                           DamagedCase{"header_cut", "{\"kringelwert_hist"},
                                           DamagedCase{"zero_format", "{\"kringelwert_history\":0}\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

class NewerFormat : public HistoryFileTest, public ::testing::WithParamInterface<const char*> {};

// Any format number but 1 from 1 up is a newer program's, a fraction and one past every
// integer type included (read as an int, both were once format 0 and so taken for ours).
TEST_P(NewerFormat, IsRefusedAndLeftAsItIs)
{
    // The number goes in as text, and the message is expected to repeat it just so: 3000000000
    // must not turn into 3e+09.
    const QByteArray newer = QByteArray("{\"kringelwert_history\":") + GetParam() + "}\n{\"whatever\":true}\n";
    WriteBytes(newer);
    // Reading, appending and removing must each refuse the file. They run in turn on the same
    // bytes, so the check after the loop covers all three.
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { file.Load(); }, [&] { file.Append(Entry(4000)); }, [&] { file.Remove({}, true); }}) {
        try {
            action();
            ADD_FAILURE() << "taken as a history of this version";
        } catch (const HistoryNewerFormatError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("neuere Format %1").arg(GetParam())))
                << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Bytes(), newer);
    EXPECT_TRUE(AsideFiles().isEmpty());
}

// 1.5 cut to an integer, and 4294967297 (2^32 + 1) cut to 32 bits, would both become 1 and pass
// for the current format. 3000000000 is past a signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(History, NewerFormat, ::testing::Values("2", "3000000000", "2.5", "1.5", "4294967297"));

// The header alone, with or without its line end, is an empty history that takes entries.
TEST_F(HistoryFileTest, AHeaderAloneIsAnEmptyHistory)
{
    for (const QByteArray& header :
         {QByteArray("{\"kringelwert_history\":1}"), QByteArray("{\"kringelwert_history\":1}\n")}) {
        // Overwrites the entry left by the round before, so each header starts alone.
        WriteBytes(header);
        EXPECT_TRUE(file.Load().entries.empty());
        EXPECT_EQ(file.Remove({}, true), 0);
        // After the header without a line end, the entry must still get a line of its own, or
        // header and entry would become one line.
        file.Append(Entry(4000));
        EXPECT_EQ(Scores(), std::vector<int>{4000});
        EXPECT_TRUE(AsideFiles().isEmpty());
    }
}

// Nothing is written that the reader would not take back: the history is read up to 512 MB,
// so an entry that would take it past that is refused with the sentence the reader gives,
// and one that ends exactly there is taken. The files are sparse.
TEST_F(HistoryFileTest, AnAppendNeverTakesTheHistoryPastWhatIsRead)
{
    constexpr qint64 limit = 512LL * 1024 * 1024;
    const QByteArray header = "{\"kringelwert_history\":1}\n";
    // The zeros after the header end in no line end, so the append begins with one.
    const qint64 appended = 1 + Entry(4000).Line().size() + 1;
    // Starts again from the bare header each time, so the three sizes below do not depend on each
    // other. resize() fills the rest with zeros.
    const auto sparse = [&](qint64 size) {
        WriteBytes(header);
        QFile f(file.Path());
        ASSERT_TRUE(f.resize(size));
    };

    // The line break in front, the line and its own line end then fill the file to exactly
    // 536870912 bytes, the last size allowed.
    sparse(limit - appended);
    file.Append(Entry(4000));
    EXPECT_EQ(QFileInfo(file.Path()).size(), limit);
    EXPECT_EQ(Scores(), std::vector<int>{4000}); // the line of zeros is skipped as unreadable

    // One byte more, and the same append would end at limit + 1. It must be refused before
    // anything is written, which the unchanged size below shows.
    sparse(limit - appended + 1);
    try {
        file.Append(Entry(4000));
        ADD_FAILURE() << "appended past the limit";
    } catch (const HistoryError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Grenze von 512 MB"))) << e.Message().toStdString();
    }
    EXPECT_EQ(QFileInfo(file.Path()).size(), limit - appended + 1);

    // Here the file itself is already too large, so Load and Remove must refuse it as well. It is
    // neither shortened nor set aside as damaged.
    sparse(limit + 1);
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { file.Load(); }, [&] { file.Append(Entry(4000)); }, [&] { file.Remove({}, true); }}) {
        try {
            action();
            ADD_FAILURE() << "a history past the limit was taken";
        } catch (const HistoryError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("ist größer als 512 MB und wird nicht gelesen")))
                << e.Message().toStdString();
        }
    }
    EXPECT_EQ(QFileInfo(file.Path()).size(), limit + 1);
    EXPECT_TRUE(AsideFiles().isEmpty());
}

// An entry is never written into what is no file: a pipe would block the writer, a device
// would swallow the entry.
TEST_F(HistoryFileTest, AnAppendRefusesWhatIsNoFile)
{
    // Nothing has been appended yet, and the calls below need the folder to exist.
    QDir().mkpath(file.Folder());
    const QByteArray path = QFile::encodeName(file.Path());
    // Each pair makes something at the history's path and names the word the message must contain.
    // The device is reached through a symbolic link, so the check has to look at the link's
    // target.
    for (const auto& [make, told] : std::vector<std::pair<std::function<int()>, const char*>>{
             {[&] { return ::mkfifo(path.constData(), 0600); }, "benannte Pipe"},
             {[&] { return ::symlink("/dev/null", path.constData()); }, "Gerät"},
             {[&] { return ::mkdir(path.constData(), 0700); }, "Ordner"}}) {
        ASSERT_EQ(make(), 0);
        try {
            file.Append(Entry(4000));
            ADD_FAILURE() << "appended to a " << told;
        } catch (const HistoryError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(told))) << e.Message().toStdString();
        }
        // remove() takes away pipes, links and empty folders alike, and of the link only the link
        // itself, not /dev/null. The path must be free again for the next round.
        ASSERT_EQ(::remove(path.constData()), 0);
    }
}

TEST_F(HistoryFileTest, RemovalKeepsTheRestAndUnreadableLines)
{
    for (int score : {4000, 4100, 4200, 4300})
        file.Append(Entry(score));
    QFile f(file.Path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("not json\n");
    // Closing writes out the buffered line, so that it lies before the entry appended next.
    f.close();
    file.Append(Entry(4400));

    // Entries are numbered from 1, so 2 and 4 are the scores 4100 and 4300. There is no entry 99:
    // it is passed over without an error and not counted in the result.
    EXPECT_EQ(file.Remove({2, 4, 99}), 2);
    EXPECT_EQ(Scores(), (std::vector<int>{4000, 4200, 4400}));
    EXPECT_TRUE(Bytes().contains("not json")) << "a line it cannot read is not its to drop";
    // Removing everything returns the number of entries, 3, without the unreadable line, yet that
    // line goes too, as the last check shows.
    EXPECT_EQ(file.Remove({}, true), 3);
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(file.Load().unreadableLines, 0);
}

TEST(HistoryFolder, FollowsXdgDataHomeAndFallsBackToHome)
{
    // Builds an environment from the given variables alone, so the result does not depend on the
    // machine that runs the test.
    const auto folder = [](std::initializer_list<std::pair<const char*, const char*>> vars) {
        QProcessEnvironment env;
        for (const auto& [name, value] : vars)
            env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        return HistoryFile::DefaultFolder(env);
    };
    EXPECT_EQ(folder({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/k"}}), QStringLiteral("/x/data/kringelwert"));
    EXPECT_EQ(folder({{"HOME", "/home/k"}}), QStringLiteral("/home/k/.local/share/kringelwert"));
    // A relative XDG_DATA_HOME is ignored as if it were not set, and HOME decides.
    EXPECT_EQ(folder({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/k"}}),
              QStringLiteral("/home/k/.local/share/kringelwert"));
    // With neither variable there is no folder to name, and the result is an empty string rather
    // than a path relative to the working directory.
    EXPECT_EQ(folder({}), QString());
}

} // namespace
} // namespace kw
