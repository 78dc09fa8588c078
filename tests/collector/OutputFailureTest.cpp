// Output that could not be written is a failure, never a success: the real program
// against a file size limit, a full filesystem, a full device and a closed pipe on its
// standard output, and page paths that are the database itself or no regular file. The
// old page and the database stay as they were, and no temporary file is left.
#include "CollectorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sysexits.h>
#include <unistd.h>

namespace kw {
namespace {

using test::ResultMail;
using test::RunCollector;

// Written to the page's path before the program runs and compared byte for byte afterwards.
const QByteArray OldPage = "<p>die Seite von gestern</p>\n";

// A small filesystem of its own that the page fills up; needs the right to mount.
class SmallFilesystem {
public:
    // The folder is made first because a mount needs an existing mount point. If either step
    // fails, mounted_ stays false and the test is skipped.
    explicit SmallFilesystem(const QString& path) : path_(path)
    {
        mounted_ =
            QDir().mkpath(path) && ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=8k") == 0;
    }
    // Unmounts only what the constructor mounted. This has to happen before the folder around it
    // is deleted, since a mount point in use cannot be removed.
    ~SmallFilesystem()
    {
        if (mounted_)
            ::umount(QFile::encodeName(path_).constData());
    }
    bool Mounted() const { return mounted_; }

private:
    QString path_;
    bool mounted_ = false;
};

struct Folder {
    QString database; // the SQLite file with three entries
    QString dir;      // where the pages go
    QString page;     // the old page, already there
};

// One row of the table at the end. The rows are filled by position, so the order of the fields
// here must match the order of values there.
struct OutputCase {
    const char* what;
    // Prepares the case; returns the arguments after the database's, or empty to skip.
    std::function<QStringList(const Folder&)> arguments;
    enum class Out { Discard, DevFull, ClosedPipe } out = Out::Discard;
    int code;
    const char* message; // part of what the program says on stderr
    // When empty, the program is started directly, without a shell.
    QString shell;       // run through sh with this before exec, e.g. a ulimit
};
// GoogleTest finds this by its name and argument type, and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.what;
}

class OutputFailures : public ::testing::TestWithParam<OutputCase> {};

// Each case fills a database through the real program, puts an old page in place, runs the program
// once with an output that must fail, and then checks exit code, message, page, leftovers and
// database. The order matters: whatever is compared at the end must be in place before the run.
TEST_P(OutputFailures, FailWithTheirExitCodeAndKeepTheOldPageAndTheDatabase)
{
    const OutputCase& c = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The database lies beside the page folder and not in it. A filesystem mounted over the folder
    // therefore leaves the database visible, and "seiten/../ergebnisse.sqlite" leads back to it.
    const Folder folder{temp.filePath(QStringLiteral("ergebnisse.sqlite")), temp.filePath(QStringLiteral("seiten")),
                        temp.filePath(QStringLiteral("seiten/rangliste.html"))};
    const QStringList db{QStringLiteral("--datenbank"), folder.database};
    // SQLite refuses a database larger than the size limit, so the page must outgrow the
    // database: a nickname of 300 "&" (as much as the page shows) is 3 KB on the page.
    const bool sizeLimit = QString(c.what) == QLatin1String("FileSizeLimit");
    // Sixteen nicknames of about 3 KB make about 48 KB, and the rest of the page lifts it over the
    // limit of 96 * 512 = 49152 bytes. The other cases need only a few entries.
    for (int i = 0; i < (sizeLimit ? 16 : 3); ++i) {
        ResultMail mail;
        if (sizeLimit)
            mail.nick = QByteArray(300, '&');
        mail.address = "sender" + QByteArray::number(i) + "@example.org";
        ASSERT_EQ(RunCollector(db + QStringList{QStringLiteral("einliefern")}, mail.Compose()).code, EX_OK);
    }
    QFile database(folder.database);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    // Taken after the last delivery, so that a later difference can only come from the run under
    // test.
    const QByteArray databaseBefore = database.readAll();
    // Closed because the same QFile is opened again after the run, and opening an open file fails.
    database.close();
    ASSERT_TRUE(QDir().mkpath(folder.dir));
    // Declared after the temporary folder and so destroyed before it: the filesystem is unmounted
    // first, and the folder can then be removed. This also holds when an assertion or the skip
    // leaves the test early.
    std::optional<SmallFilesystem> small;
    // Mounted before the old page is written. The other way round, the mount would hide the page
    // and the comparison at the end would find nothing.
    if (QString(c.what) == QLatin1String("FullFilesystem")) {
        small.emplace(folder.dir);
        if (!small->Mounted())
            GTEST_SKIP() << "no right to mount a small tmpfs here";
    }
    QFile page(folder.page);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly) && page.write(OldPage) == OldPage.size());
    // Closing flushes the old page to the file before the program looks at it, and lets the object
    // be opened again for reading.
    page.close();

    // Called only now, because some cases create a link or a pipe in the page folder, which must
    // exist by then.
    const QStringList arguments = db + c.arguments(folder);
    QProcess program;
    if (c.shell.isEmpty()) {
        program.setProgram(test::CollectorProgram());
        program.setArguments(arguments);
    } else {
        program.setProgram(QStringLiteral("/bin/sh"));
        // The first word after the script becomes $0 and the rest "$@", so no argument is parsed
        // by the shell again. With exec the program takes the shell's place: it inherits the
        // limit, and the exit code or signal seen here is its own.
        program.setArguments(QStringList{QStringLiteral("-c"), c.shell + QStringLiteral("; exec \"$0\" \"$@\""),
                                         test::CollectorProgram()}
                             + arguments);
    }
    // -1 marks that no pipe was made, which the clean-up after the run relies on.
    int pipeEnds[2] = {-1, -1};
    // On Linux every write to /dev/full fails with "no space left on device", though opening it
    // succeeds.
    if (c.out == OutputCase::Out::DevFull)
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
    else if (c.out == OutputCase::Out::ClosedPipe) {
        // Nobody reads: the read end is closed before the program starts.
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]);
        // Runs in the child between fork and exec and puts the write end in place of standard
        // output. With no reader left, a write there raises SIGPIPE, or fails with EPIPE if the
        // signal is ignored.
        program.setChildProcessModifier([&] { ::dup2(pipeEnds[1], STDOUT_FILENO); });
    } else
        program.setStandardOutputFile(QProcess::nullDevice());
    program.start();
    // A program that hangs, for example in opening a pipe nobody reads, fails the test after a
    // minute.
    ASSERT_TRUE(program.waitForFinished(60000));
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    const QByteArray err = program.readAllStandardError();
    // Death by a signal such as SIGXFSZ or SIGPIPE shows up here as a crash. The exit code alone
    // would not tell it apart reliably.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), c.code) << err.toStdString();
    EXPECT_TRUE(err.contains(c.message)) << err.toStdString();

    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), OldPage) << "the old page is kept";
    // Hidden and System add dot files, pipes and broken links to the listing, so that a leftover
    // of such a kind is seen too.
    const QStringList left =
        QDir(folder.dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The dot at the end of the pattern matters: "rangliste.html" itself does not match, while a
    // name with something added after a further dot does.
    EXPECT_TRUE(left.filter(QStringLiteral("rangliste.html.")).isEmpty())
        << "a temporary file is left: " << left.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), databaseBefore) << "the database is untouched";
    // Beyond equal bytes, the program must still be able to open and count the database. This
    // comes after the comparison, so that the extra run cannot influence it.
    EXPECT_EQ(RunCollector(db + QStringList{QStringLiteral("statistik")}).code, EX_OK);
}

const QString Page = QStringLiteral("--html");
const QString Ranking = QStringLiteral("rangliste");

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(Collector, OutputFailures,
                         ::testing::Values(
                             // 48 KiB (dash counts 512-byte blocks): the database's files fit, the page does not.
                             // Set as a user sets it, without ignoring SIGXFSZ first: the program must not
                             // be killed by the signal, half-written temporary file and all.
                             OutputCase{"FileSizeLimit",
                                        [](const Folder& f) {
                                            // The test body recognises this case by its name and
                                            // then delivers the sixteen long nicknames; a new name
                                            // must be changed there too.
                                            return QStringList{Ranking, Page, f.page};
                                        },
                                        OutputCase::Out::Discard, EX_CANTCREAT, "lässt sich nicht schreiben",
                                        QStringLiteral("ulimit -f 96")},
                             OutputCase{"FullFilesystem",
                                        [](const Folder& f) {
                                            // Also recognised by name, for the mount. The old page
                                            // shares the 8 KB with whatever the program writes,
                                            // and must outlive the failed attempt.
                                            return QStringList{Ranking, Page, f.page};
                                        },
                                        OutputCase::Out::Discard,
                                        EX_CANTCREAT,
                                        "lässt sich nicht schreiben",
                                        {}},
                             OutputCase{"DevFullCsv",
                                        [](const Folder&) {
                                            return QStringList{Ranking, QStringLiteral("--csv")};
                                        },
                                        OutputCase::Out::DevFull,
                                        EX_IOERR,
                                        "Standardausgabe",
                                        {}},
                             OutputCase{"DevFullJson",
                                        [](const Folder&) {
                                            return QStringList{Ranking, QStringLiteral("--json")};
                                        },
                                        OutputCase::Out::DevFull,
                                        EX_IOERR,
                                        "Standardausgabe",
                                        {}},
                             OutputCase{"DevFullPage",
                                        [](const Folder&) {
                                            // "-" sends the page to standard output, so the
                                            // failure is expected as an input/output error and not
                                            // as a file that cannot be created.
                                            return QStringList{Ranking, Page, QStringLiteral("-")};
                                        },
                                        OutputCase::Out::DevFull,
                                        EX_IOERR,
                                        "Standardausgabe",
                                        {}},
                             OutputCase{"DevFullStatistics",
                                        [](const Folder&) { return QStringList{QStringLiteral("statistik")}; },
                                        OutputCase::Out::DevFull,
                                        EX_IOERR,
                                        "Standardausgabe",
                                        {}},
                             OutputCase{"ClosedPipe",
                                        [](const Folder&) {
                                            // The same command as DevFullCsv; only the way the
                                            // output fails is different.
                                            return QStringList{Ranking, QStringLiteral("--csv")};
                                        },
                                        OutputCase::Out::ClosedPipe,
                                        EX_IOERR,
                                        "Standardausgabe",
                                        {}},
                             OutputCase{"TheDatabase",
                                        [](const Folder& f) {
                                            return QStringList{Ranking, Page, f.database};
                                        },
                                        OutputCase::Out::Discard,
                                        EX_CANTCREAT,
                                        "die Datenbank selbst",
                                        {}},
                             OutputCase{
                                 "TheDatabaseThroughDotDot",
                                 [](const Folder& f) {
                                     // The same file spelled differently: comparing the two paths
                                     // as plain text would miss it.
                                     return QStringList{Ranking, Page, f.dir + QStringLiteral("/../ergebnisse.sqlite")};
                                 },
                                 OutputCase::Out::Discard,
                                 EX_CANTCREAT,
                                 "die Datenbank selbst",
                                 {}},
                             OutputCase{"TheDatabaseThroughALink",
                                        [](const Folder& f) {
                                            // The link's name lacks the "rangliste.html." that the
                                            // search for leftovers looks for, so it is not taken
                                            // for one.
                                            const QString link = f.dir + QStringLiteral("/verweis.html");
                                            QFile::link(f.database, link);
                                            return QStringList{Ranking, Page, link};
                                        },
                                        OutputCase::Out::Discard,
                                        EX_CANTCREAT,
                                        "die Datenbank selbst",
                                        {}},
                             OutputCase{"TheDatabasesJournal",
                                        [](const Folder& f) {
                                            // SQLite keeps its write-ahead log under the
                                            // database's name plus "-wal". A page written over it
                                            // could destroy committed entries, so it is refused
                                            // like the database.
                                            return QStringList{Ranking, Page, f.database + QStringLiteral("-wal")};
                                        },
                                        OutputCase::Out::Discard,
                                        EX_CANTCREAT,
                                        "die Datenbank selbst",
                                        {}},
                             OutputCase{"AFifo",
                                        [](const Folder& f) {
                                            // Opening a pipe for writing normally blocks until
                                            // someone reads, and here nobody does. The program has
                                            // to refuse it by its file type instead of waiting.
                                            const QString fifo = f.dir + QStringLiteral("/fifo");
                                            ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
                                            return QStringList{Ranking, Page, fifo};
                                        },
                                        OutputCase::Out::Discard,
                                        EX_CANTCREAT,
                                        "keine gewöhnliche Datei",
                                        {}},
                             OutputCase{"AFolder",
                                        [](const Folder& f) {
                                            // The folder exists and holds the old page, which must
                                            // still be there after the refusal.
                                            return QStringList{Ranking, Page, f.dir};
                                        },
                                        OutputCase::Out::Discard,
                                        EX_CANTCREAT,
                                        "keine gewöhnliche Datei",
                                        {}}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace kw
