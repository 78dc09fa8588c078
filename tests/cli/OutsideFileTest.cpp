// Every reader of a file that someone else hands over, through the real programs: the
// history, a report for --vergleich, a references path, a journal for --auswerten, result.bh
// and the collector's mailbox, each given a header alone, a link to /dev/zero, a named pipe, a
// folder, a file it may not read, a file of exactly its limit and one byte more, and a format
// from the future. Each ends within a generous bound (a pipe or a device must neither block
// nor be read for ever), with its exit code and one sentence, and nothing is deleted or
// appended.
#include "store/ResultFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

// Each row of the table at the end pairs a reader with a shape and drives one run of a real
// program. The fixture turns the row into a path, a command line and, for plain files, the bytes;
// the test body builds links, pipes, folders and size limits itself. It then notes the file's
// mode, size, bytes and neighbours, starts the program, and compares exit code, text and those
// notes. All of it lives in one temporary folder per row. The order matters: create the file, take
// away its rights, note its state, hand over the folders, start.
enum class Shape {
    HeaderOnly,
    HeaderWithoutLineEnd,
    LinkToDevZero,
    Pipe,
    Folder,
    NoAccess,
    ExactLimit,
    OneBytePast,
    FutureLargeNumber,
    FutureFraction,
};

// The enum value is the index, so the list must keep the order of Shape: Folder is 4 and picks the
// fifth name. A shape added to the enum needs its name at the same place, or later rows get wrong
// names or read past the end.
const char* ShapeName(Shape shape)
{
    static const char* const names[] = {
        "HeaderOnly", "HeaderWithoutLineEnd", "LinkToDevZero",     "Pipe",          "Folder", "NoAccess",
        "ExactLimit", "OneBytePast",          "FutureLargeNumber", "FutureFraction"};
    return names[int(shape)];
}

// History and HistoryDelete share one file and differ only in the command, since deleting must
// refuse a file it cannot read just as listing does. The order is tied to the list in ReaderName.
enum class Reader { History, HistoryDelete, Compare, References, Journal, ResultFile, Mailbox };

const char* ReaderName(Reader reader)
{
    static const char* const names[] = {"History", "HistoryDelete", "Compare", "References",
                                        "Journal", "ResultFile",    "Mailbox"};
    return names[int(reader)];
}

// One row: what is read, what it looks like, and what the program must answer. The sentence is
// searched for as a part of the output, so it need not be the whole line.
struct Case {
    Reader reader;
    Shape shape;
    int exitCode;
    const char* sentence; // on stdout or stderr; a leading '!' means: nowhere
};
// GoogleTest finds this by argument type and prints for example History/Pipe for a failing row
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << ReaderName(c.reader) << '/' << ShapeName(c.shape);
}

// 64 bits wide, so that sizes built from it are computed as qint64, the type QFile takes: 512 *
// MiB is 536870912.
constexpr qint64 MiB = 1024 * 1024;

// A report that --vergleich accepts: three valid runs with the median 5000. Content() replaces the
// text "format":3 in it, so the default format and the spelling without a space must stay in step
// with that search.
QByteArray SoundReport(int format = 3)
{
    return "{\"program\":\"kringelwert\",\"format\":" + QByteArray::number(format)
        + ",\"runs\":[{\"score\":5000,\"valid\":true},{\"score\":5010,\"valid\":true},"
          "{\"score\":4990,\"valid\":true}]}\n";
}

// The format is text, not a number, so that 2.5 and 3000000000 reach the file exactly as written.
// The date in generated_at is what the exact limit row expects to see again as "Stand 15.12.26".
QByteArray SoundReferences(const QByteArray& format = "2")
{
    return "{\"format\":" + format
        + ",\"generated_at\":\"2026-12-15T10:00:00Z\",\"entries\":[],\"models\":[{\"processor_model\":"
          "\"AMD Ryzen 7 7700X 8-Core Processor\",\"median_score\":42000,\"best_score\":50000,\"results\":3}]}\n";
}

// Stands behind a header from the future, so that a reader which overlooked the format would have
// a real entry to list or to delete.
QByteArray HistoryEntryLine()
{
    return "{\"time\":\"2026-12-01T10:00:00.000Z\",\"source\":\"command_line\",\"runs\":[{\"elapsed_ms\":6000,"
           "\"score\":5000,\"valid\":true}]}\n";
}

// Fills up with spaces because JSON allows them after the document: the content stays valid and
// only the size changes. A start longer than size comes back unpadded, so size must be at least
// its length.
QByteArray Padded(const QByteArray& start, qint64 size)
{
    return start + QByteArray(size - start.size(), ' ');
}

// A file of `size` bytes that begins with `start` and holds zeros after it, without writing them.
bool WriteSparse(const QString& path, const QByteArray& start, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size);
}

// Replaces what is there. The count is compared because a write may take fewer bytes than it was
// given.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Holds the temporary folder and translates the row into a path, arguments and content. GoogleTest
// builds a new fixture for each row, so no row sees the files of another.
class OutsideFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Readable by the unprivileged user the no-access row runs as.
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
        // The history's place below the XDG_DATA_HOME that the test sets. It must exist before the
        // file under test can be put there.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data/kringelwert")));
        // The sound first half of every --vergleich, so that a refusal can only come from b.json.
        ASSERT_TRUE(Write(dir_.filePath(QStringLiteral("a.json")), SoundReport()));
        // Sound references for the result.bh rows: the command itself succeeds, and what it says
        // about result.bh is the only thing in question.
        ASSERT_TRUE(Write(dir_.filePath(QStringLiteral("vergleichswerte.json")), SoundReferences()));
    }

    // Where the reader looks for the file under test.
    QString Target() const
    {
        switch (GetParam().reader) {
        case Reader::History:
        case Reader::HistoryDelete:
            return dir_.filePath(QStringLiteral("data/kringelwert/verlauf.jsonl"));
        case Reader::Compare:
            return dir_.filePath(QStringLiteral("b.json"));
        case Reader::References:
            return dir_.filePath(QStringLiteral("rangliste.json"));
        case Reader::Journal:
            return dir_.filePath(QStringLiteral("lauf.jsonl"));
        case Reader::ResultFile:
            return dir_.filePath(QStringLiteral("result.bh"));
        case Reader::Mailbox:
            return dir_.filePath(QStringLiteral("postfach"));
        }
        return {};
    }

    QStringList Arguments() const
    {
        // The history and result.bh rows do not pass this path on. Their programs find the file
        // through XDG_DATA_HOME and the working directory, which the test sets to match Target().
        const QString target = Target();
        switch (GetParam().reader) {
        case Reader::History:
            return {QStringLiteral("--verlauf")};
        case Reader::HistoryDelete:
            return {QStringLiteral("--verlauf-loeschen=alle"), QStringLiteral("--ja")};
        case Reader::Compare:
            return {QStringLiteral("--vergleich"), dir_.filePath(QStringLiteral("a.json")), target};
        case Reader::References:
            return {QStringLiteral("--vergleichswerte=") + target};
        case Reader::Journal:
            return {QStringLiteral("--auswerten=") + target};
        case Reader::ResultFile:
            return {QStringLiteral("--vergleichswerte=") + dir_.filePath(QStringLiteral("vergleichswerte.json"))};
        case Reader::Mailbox:
            // The database goes into data/ and not beside the mailbox, since a new file there
            // would change the folder listing that is compared before and after.
            return {QStringLiteral("--datenbank"), dir_.filePath(QStringLiteral("data/ergebnisse.sqlite")),
                    QStringLiteral("importieren"), target};
        }
        return {};
    }

    // The content for a regular file of this shape; nothing for the shapes that are no file.
    std::optional<QByteArray> Content() const
    {
        const Reader reader = GetParam().reader;
        const Shape shape = GetParam().shape;
        const bool history = reader == Reader::History || reader == Reader::HistoryDelete;
        QByteArray future;
        if (shape == Shape::FutureLargeNumber || shape == Shape::FutureFraction) {
            // 3000000000 is above 2147483647, the largest 32-bit signed number, and 2.5 would
            // become 2 if cut to a whole number, which for the references is the accepted format.
            // The rows expect both numbers unchanged in the message.
            const QByteArray number = shape == Shape::FutureLargeNumber ? "3000000000" : "2.5";
            if (history)
                future = "{\"kringelwert_history\":" + number + "}\n" + HistoryEntryLine();
            else if (reader == Reader::Compare)
                future = SoundReport().replace("\"format\":3", "\"format\":" + number);
            else if (reader == Reader::References)
                future = SoundReferences(number);
            else if (reader == Reader::Journal)
                future = "{\"program\":\"kringelwert\",\"kind\":\"stability_test\",\"event\":\"start\",\"format\":"
                    + number + "}\n";
            // Empty for result.bh and the mailbox, which have no rows with a future format.
            return future;
        }
        switch (shape) {
        case Shape::HeaderOnly:
            if (history)
                return QByteArray("{\"kringelwert_history\":1}\n");
            if (reader == Reader::Compare)
                return QByteArray("{\"program\":\"kringelwert\",\"format\":3}\n");
            // What is left here is the mailbox: a lone separator line of the mbox format, without
            // a message behind it. The row expects 0 messages and success.
            return QByteArray("From kringelwert@example.org Sun Jan  3 12:00:00 2027\n");
        case Shape::HeaderWithoutLineEnd:
            if (history)
                return QByteArray("{\"kringelwert_history\":1}");
            if (reader == Reader::Compare)
                return QByteArray("{\"program\":\"kringelwert\",\"format\":3}");
            return QByteArray("From kringelwert@example.org Sun Jan  3 12:00:00 2027");
        // The same bytes serve every reader, because mode 000 keeps the program from seeing them.
        case Shape::NoAccess:
            return SoundReport();
        default:
            return std::nullopt; // the limits are written apart
        }
    }

    QTemporaryDir dir_;
};

TEST_P(OutsideFile, EndsWithItsCodeAndOneSentenceAndKeepsTheFile)
{
    const Case& c = GetParam();
    const QString target = Target();
    const QByteArray path = QFile::encodeName(target);
    bool dropPrivileges = false;
    switch (c.shape) {
    case Shape::LinkToDevZero:
        // The link itself lies in the temporary folder; a reader that follows it gets zeros
        // without end, and the size reported for the device says nothing about that.
        ASSERT_EQ(::symlink("/dev/zero", path.constData()), 0);
        break;
    case Shape::Pipe:
        // Nobody opens the other end, so a plain blocking open for reading would wait until the
        // time limit below.
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        break;
    case Shape::Folder:
        ASSERT_TRUE(QDir().mkpath(target));
        break;
    case Shape::ExactLimit:
    case Shape::OneBytePast: {
        // One byte is the whole difference between the two rows: a report of 16777216 bytes must
        // be compared, one of 16777217 refused.
        const qint64 extra = c.shape == Shape::OneBytePast ? 1 : 0;
        switch (c.reader) {
        case Reader::History:
        case Reader::HistoryDelete:
            // Zeros after the header: one line that is no entry.
            ASSERT_TRUE(WriteSparse(target, "{\"kringelwert_history\":1}\n", 512 * MiB + extra));
            break;
        case Reader::Compare:
            ASSERT_TRUE(Write(target, Padded(SoundReport(), 16 * MiB + extra)));
            break;
        case Reader::References:
            ASSERT_TRUE(Write(target, Padded(SoundReferences(), 16 * MiB + extra)));
            break;
        case Reader::ResultFile:
            // The record is read from the first 4096 bytes, whatever follows.
            ASSERT_TRUE(Write(target, Padded(kw::ResultFile::Content(3000, 4711), 4096 + extra)));
            break;
        default:
            // Journal and mailbox have no limit rows. FAIL also leaves the test, so a row added
            // without its size here does not run on a missing file.
            FAIL() << "no limit row for this reader";
        }
        break;
    }
    case Shape::NoAccess:
        // Root reads files whatever their mode, so the program must run as another user for the
        // refusal to happen at all.
        dropPrivileges = ::geteuid() == 0;
        [[fallthrough]];
    default:
        // value() throws for a shape without content, so a new shape that is forgotten in
        // Content() fails here instead of testing an empty file.
        ASSERT_TRUE(Write(target, Content().value()));
        break;
    }
    if (c.shape == Shape::NoAccess) {
        // Only after writing: the file has to exist, and an ordinary user could not open it for
        // writing any more.
        ASSERT_EQ(::chmod(path.constData(), 0), 0);
        if (dropPrivileges && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            GTEST_SKIP() << "run as root, and without setpriv no other user to be: root reads a file of mode 000";
    }
    struct stat before {};
    // lstat looks at the link and not at /dev/zero, and it opens nothing, so a pipe cannot block
    // the test itself.
    const bool regular = ::lstat(path.constData(), &before) == 0 && S_ISREG(before.st_mode);
    QByteArray bytesBefore;
    // The bytes are kept only where the test can read them and they are small enough. The 512 MiB
    // history is left to the comparison of mode and size.
    if (regular && c.shape != Shape::NoAccess && before.st_size < 64 * MiB) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytesBefore = file.readAll();
    }
    // QDir::System is needed for the pipe and the link to a device, which QDir otherwise leaves
    // out of the list.
    const QStringList listedBefore = QDir(QFileInfo(target).path()).entryList(QDir::AllEntries | QDir::System);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    // The expected sentences are German, which the programs speak under this locale. LC_ALL,
    // LC_MESSAGES and LANGUAGE are removed above because they would outrank LANG.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Keeps the programs away from the history of whoever runs the tests; --verlauf-loeschen=alle
    // would otherwise be aimed at it.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(env);
    // result.bh is named in no argument and is looked for here.
    process.setWorkingDirectory(dir_.path());
    const QString program = QString::fromUtf8(c.reader == Reader::Mailbox ? KW_COLLECTOR_PROGRAM : KW_PROGRAM);
    if (dropPrivileges) {
        // Someone else than the file's owner, who may write the folders but not read the file.
        for (const QString& folder :
             {dir_.path(), dir_.filePath(QStringLiteral("data")), dir_.filePath(QStringLiteral("data/kringelwert"))})
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        // setpriv replaces itself with the program, so the exit code and the output are the
        // program's own. The ids are numbers and need no matching user name on the machine.
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), program}
                          + Arguments());
    } else {
        process.start(program, Arguments());
    }
    // Generous: the bound is against a reader that blocks or reads without end, not a timing.
    ASSERT_TRUE(process.waitForFinished(60000)) << "still running after 60 s";
    // Checked before the exit code, which means nothing after a crash.
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    // Both streams are joined, so a row need not say on which of them its sentence appears.
    const QString output =
        QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), c.exitCode) << output.toStdString();
    // "!result.bh" becomes a search for "result.bh" that must find nothing.
    const QString sentence = QString::fromUtf8(c.sentence);
    if (sentence.startsWith(QLatin1Char('!')))
        EXPECT_FALSE(output.contains(sentence.mid(1))) << output.toStdString();
    else
        EXPECT_TRUE(output.contains(sentence)) << output.toStdString();

    // Nothing deleted, set aside or appended.
    struct stat after {};
    // Fails if the file was deleted or moved away.
    ASSERT_EQ(::lstat(path.constData(), &after), 0);
    // The mode holds the file type as well as the rights, so a link or pipe replaced by a plain
    // file shows here. For the link the size is the length of its target, 9 for /dev/zero.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    // Empty means that nothing was read before, as for a pipe or a file without access; opening
    // those here would block or fail.
    if (!bytesBefore.isEmpty()) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytesBefore);
    }
    QStringList listedAfter = QDir(QFileInfo(target).path()).entryList(QDir::AllEntries | QDir::System);
    // The lock file may appear beside the history during a run and counts as no change. It is
    // taken out of both lists, which QDir sorts by name, so they can be compared directly.
    listedAfter.removeAll(QStringLiteral("verlauf.lock"));
    QStringList expected = listedBefore;
    expected.removeAll(QStringLiteral("verlauf.lock"));
    EXPECT_EQ(listedAfter, expected);
}

using R = Reader;
using S = Shape;
// The collector's mailbox answers 66 for a mailbox it cannot read; the history 9, a report
// for --vergleich 9, references that cannot be had 10, a journal that is none 1. result.bh is
// read beside a measurement and never fails the command; its text is the window's.
INSTANTIATE_TEST_SUITE_P(
    Readers, OutsideFile,
    ::testing::Values(Case{R::History, S::HeaderOnly, 0, "0 Einträge"},
                      Case{R::History, S::HeaderWithoutLineEnd, 0, "0 Einträge"},
                      Case{R::History, S::LinkToDevZero, 9, "keine gewöhnliche Datei, sondern ein Gerät"},
                      Case{R::History, S::Pipe, 9, "keine gewöhnliche Datei, sondern eine benannte Pipe"},
                      Case{R::History, S::Folder, 9, "keine gewöhnliche Datei, sondern ein Ordner"},
                      Case{R::History, S::NoAccess, 9, "ließ sich nicht lesen: Dateizugriff verweigert"},
                      Case{R::History, S::ExactLimit, 0, "1 Zeile des Verlaufs"},
                      Case{R::History, S::OneBytePast, 9, "ist größer als 512 MB und wird nicht gelesen"},
                      Case{R::History, S::FutureLargeNumber, 9, "hat das neuere Format 3000000000"},
                      Case{R::History, S::FutureFraction, 9, "hat das neuere Format 2.5"},
                      Case{R::HistoryDelete, S::LinkToDevZero, 9, "keine gewöhnliche Datei, sondern ein Gerät"},
                      Case{R::HistoryDelete, S::Pipe, 9, "keine gewöhnliche Datei, sondern eine benannte Pipe"},
                      Case{R::HistoryDelete, S::OneBytePast, 9, "ist größer als 512 MB und wird nicht gelesen"},
                      Case{R::HistoryDelete, S::FutureLargeNumber, 9, "hat das neuere Format 3000000000"},
                      Case{R::HistoryDelete, S::FutureFraction, 9, "hat das neuere Format 2.5"},
                      Case{R::Compare, S::HeaderOnly, 9, "enthält keine Läufe"},
                      Case{R::Compare, S::HeaderWithoutLineEnd, 9, "enthält keine Läufe"},
                      Case{R::Compare, S::LinkToDevZero, 9, "keine gewöhnliche Datei, sondern ein Gerät"},
                      Case{R::Compare, S::Pipe, 9, "keine gewöhnliche Datei, sondern eine benannte Pipe"},
                      Case{R::Compare, S::Folder, 9, "keine gewöhnliche Datei, sondern ein Ordner"},
                      Case{R::Compare, S::NoAccess, 9, "ließ sich nicht lesen: Dateizugriff verweigert"},
                      Case{R::Compare, S::ExactLimit, 0, "Median"},
                      Case{R::Compare, S::OneBytePast, 9, "ist zu groß für einen JSON-Bericht"},
                      Case{R::Compare, S::FutureLargeNumber, 9, "hat das Berichtsformat 3000000000"},
                      Case{R::Compare, S::FutureFraction, 9, "hat das Berichtsformat 2.5"},
                      Case{R::References, S::LinkToDevZero, 10, "keine gewöhnliche Datei, sondern ein Gerät"},
                      Case{R::References, S::Pipe, 10, "keine gewöhnliche Datei, sondern eine benannte Pipe"},
                      Case{R::References, S::Folder, 10, "keine gewöhnliche Datei, sondern ein Ordner"},
                      Case{R::References, S::NoAccess, 10, "Dateizugriff verweigert"},
                      Case{R::References, S::ExactLimit, 0, "Stand 15.12.26"},
                      Case{R::References, S::OneBytePast, 10, "die Datei ist größer als 16 MiB"},
                      Case{R::References, S::FutureLargeNumber, 10, "Format 3000000000 statt 2"},
                      Case{R::References, S::FutureFraction, 10, "Format 2.5 statt 2"},
                      Case{R::Journal, S::LinkToDevZero, 1, "keine gewöhnliche Datei, sondern ein Gerät"},
                      Case{R::Journal, S::Pipe, 1, "keine gewöhnliche Datei, sondern eine benannte Pipe"},
                      Case{R::Journal, S::Folder, 1, "keine gewöhnliche Datei, sondern ein Ordner"},
                      Case{R::Journal, S::NoAccess, 1, "Dateizugriff verweigert"},
                      Case{R::Journal, S::FutureLargeNumber, 1, "hat das Format 3000000000"},
                      Case{R::Journal, S::FutureFraction, 1, "hat das Format 2.5"},
                      Case{R::ResultFile, S::LinkToDevZero, 0, "Dateizugriff verweigert"},
                      Case{R::ResultFile, S::Pipe, 0, "Dateizugriff verweigert"},
                      Case{R::ResultFile, S::Folder, 0,
                           "!result.bh"}, // a folder of that name is no result, and no error
                      Case{R::ResultFile, S::NoAccess, 0, "Dateizugriff verweigert"},
                      Case{R::ResultFile, S::ExactLimit, 0, "Bestwert (result.bh): 4.711"},
                      Case{R::ResultFile, S::OneBytePast, 0, "Bestwert (result.bh): 4.711"},
                      Case{R::Mailbox, S::HeaderOnly, 0, "0 Nachrichten"},
                      Case{R::Mailbox, S::HeaderWithoutLineEnd, 0, "0 Nachrichten"},
                      Case{R::Mailbox, S::LinkToDevZero, 66, "keine gewöhnliche Datei, sondern ein Gerät"},
                      Case{R::Mailbox, S::Pipe, 66, "keine gewöhnliche Datei, sondern eine benannte Pipe"},
                      Case{R::Mailbox, S::Folder, 66, "ist kein Maildir"},
                      Case{R::Mailbox, S::NoAccess, 66, "Dateizugriff verweigert"}),
    [](const auto& info) { return std::string(ReaderName(info.param.reader)) + "_" + ShapeName(info.param.shape); });

} // namespace
} // namespace kw
