// The stability test's journal through the command: a journal cut off at telling points
// and read back by --auswerten; what is no journal refused with a German message and no
// hang; a file that holds something (a journal, a user's text) never written into, and two
// tests in one file read by nothing; no room for the head under ulimit -f; a resume refused
// for another version or machine or a finished test; and a real process killed with
// SIGKILL in the middle of a run, whose journal reads back and resumes.
#include "CapturedOutput.h"
#include "SmallStability.h"

#include "cli/ExitCode.h"
#include "platform/linux/ProcessorTopology.h"
#include "stability/StabilityJournal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace kw {
namespace {

class Journal : public ::testing::Test {
protected:
    QTemporaryDir dir;
    DetachedWorkingDirectory workingDirectory{dir.path()};
    std::atomic<std::int64_t> clock{0};
    QString out;
    QString err;
    int wrongAt = 0;             // the picture of worker 1 made wrong; 0: none
    std::int64_t step = 20;      // ms of the scripted clock per picture of worker 0
    std::vector<int> processors; // empty: two
    std::atomic<bool> pastWrong{false};

    int Run(const QStringList& args)
    {
        out.clear();
        err.clear();
        HeadlessServices services =
            SmallStabilityServices(workingDirectory, dir.filePath("root"), [this] { return clock.load(); });
        if (!processors.empty())
            services.stability.processors = processors;
        pastWrong = false;
        services.stability.runner.compute = [this, real = RendererComputation()](const StabilityWorkload& w,
                                                                                 const PictureJob& job) {
            if (job.worker == 1 && job.picture > wrongAt)
                pastWrong = true; // its wrong picture is tallied and in the journal
            auto counts = real(w, job);
            // The scripted clock waits for worker 1 to pass its wrong picture: on a busy machine
            // it may lag far behind worker 0, and the time would be up before its picture came.
            while (job.worker == 0 && wrongAt > 0 && processors.size() != 1 && !pastWrong
                   && !(job.stop && job.stop->load()))
                QThread::msleep(1);
            if (job.worker == 0)
                clock += step;
            if (counts && job.worker == 1 && job.picture == wrongAt)
                (*counts)[20] = -1;
            return counts;
        };
        CapturedOutput captured(out, err);
        return HeadlessCommand::Run(QStringList{"kringelwert"} + args, services, 2, captured.out, captured.err);
    }

    QString Path(const char* name) const { return dir.filePath(name); }

    // A file that cannot be opened reads as empty. The waiting loops of the kill test count on
    // this, as the child may not have created its journal yet.
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // GoogleTest's ASSERT needs a function returning void, and it leaves just this helper: after a
    // failed write the calling test goes on. The content is complete on disk once the file object
    // is destroyed at the end.
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
};

struct CutCase {
    const char* name;
    const char* cutAfter; // the event of the last line kept whole; empty: the whole journal
    bool tearNext;        // and half of the next line
    int exitCode;
    bool crash;
};
void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class CutOff : public Journal, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutOff, ReadsBackWithItsVerdictAndNamesTheRunningProcessors)
{
    const CutCase& c = GetParam();
    wrongAt = 3;
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"--dauertest=2s", "--weiter", "--json", "--protokoll=" + journal}), ExitWrongPicture)
        << err.toStdString();
    const QJsonObject live = QJsonDocument::fromJson(out.toUtf8()).object();

    QByteArray content = Content(journal);
    EXPECT_FALSE(content.contains("\"event\":\"slice\"")) << "all at once, a processor has no slices";
    if (*c.cutAfter) {
        const qsizetype at = content.indexOf(QByteArray("\"event\":\"") + c.cutAfter + '"');
        ASSERT_GE(at, 0);
        const qsizetype end = content.indexOf('\n', at) + 1;
        const qsizetype next = content.indexOf('\n', end) + 1;
        content.truncate(c.tearNext ? end + (next - end) / 2 : end);
    }
    Write(journal, content);

    EXPECT_EQ(Run({"--auswerten=" + journal, "--json"}), c.exitCode) << err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(read["processors"].toArray().size(), 2);
    EXPECT_EQ(read["crashes"].toArray().size(), c.crash ? 1 : 0);
    EXPECT_EQ(err.contains(QStringLiteral("abgerissen")), c.tearNext) << err.toStdString();
    if (c.crash) {
        const QJsonObject crash = read["crashes"].toArray()[0].toObject();
        EXPECT_EQ(crash["running"].toArray().size(), 2) << "all at once, every processor was running";
        EXPECT_TRUE(err.contains(QStringLiteral("Das Protokoll endet mitten im Test: abgestürzt nach")))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QRegularExpression(QStringLiteral("während CPU \\d+, CPU \\d+ liefen \\("))))
            << err.toStdString();
    } else {
        // Read back whole, the journal gives what --json gave at the end of the run.
        for (const char* key : {"verdict", "pictures", "errors", "elapsed_ms", "mode", "duration_ms"})
            EXPECT_EQ(read[key], live[key]) << key;
        EXPECT_EQ(read["processors"], live["processors"]);
        EXPECT_EQ(read["samples"], live["samples"]);
    }

    EXPECT_EQ(Run({"--auswerten=" + journal}), c.exitCode);
    if (c.exitCode == ExitWrongPicture) {
        EXPECT_TRUE(out.contains(QStringLiteral("hat Bild 3 mit x87 falsch berechnet"))) << out.toStdString();
    } else {
        EXPECT_TRUE(out.contains(QStringLiteral("Ergebnis: NICHT bestanden – abgestürzt nach"))) << out.toStdString();
    }
}

// The last case has both a crash and a wrong picture. The wrong picture decides the exit code,
// while the crash is still listed.
INSTANTIATE_TEST_SUITE_P(Journal, CutOff,
                         ::testing::Values(CutCase{"Complete", "", false, ExitWrongPicture, false},
                                           CutCase{"AfterStart", "start", false, ExitCrashed, true},
                                           CutCase{"MidLine", "start", true, ExitCrashed, true},
                                           CutCase{"AfterWrongPicture", "wrong_picture", false, ExitWrongPicture,
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Journal, ChangingLoadReadsBackWithItsScheduleAndThePhaseOfAWrongPicture)
{
    wrongAt = 2;
    const QString journal = Path("wechsel.jsonl");
    // Within the first load phase: the scripted clock moves only with pictures, not in idle.
    ASSERT_EQ(Run({"--dauertest=20s", "--lastwechsel", "--json", "--protokoll=" + journal}), ExitWrongPicture)
        << err.toStdString();
    const QJsonObject live = QJsonDocument::fromJson(out.toUtf8()).object();
    // The message counts phases from 1 and the JSON from 0, so the same first phase is "1." here
    // and 0 below.
    EXPECT_TRUE(err.contains(QStringLiteral("; Lastwechsel-Phase 1."))) << err.toStdString();
    ASSERT_EQ(Run({"--auswerten=" + journal, "--json"}), ExitWrongPicture) << err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();

    const QJsonArray phases = live["load_change"].toObject()["phases"].toArray();
    ASSERT_EQ(phases.size(), qsizetype(LoadSchedule::Standard().Phases().size()));
    EXPECT_EQ(phases[1].toObject()["kind"].toString(), "idle");
    EXPECT_EQ(read["load_change"], live["load_change"]);
    EXPECT_EQ(read["processors"], live["processors"]);
    const QJsonObject wrong = read["processors"].toArray()[1].toObject()["wrong_pictures"].toArray()[0].toObject();
    // The defaults are chosen to fail: a missing phase reads as -1 and a missing "woke" as true,
    // so neither can pass for the expected value.
    EXPECT_EQ(wrong["phase"].toInt(-1), 0);
    EXPECT_FALSE(wrong["woke"].toBool(true));
    EXPECT_TRUE(Content(journal).contains("\"phase\":0")) << "every picture line names its phase";
}

TEST_F(Journal, WhatIsNoJournalIsRefusedWithoutAHang)
{
    // The length is given because the bytes include zeros; without it the array would end at the
    // first of them.
    Write(Path("binary"),
          QByteArray("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10));
    Write(Path("other.json"),
          R"({"program":"jq","kind":"whatever"})"
          "\n");
    Write(Path("empty"), "");
    // Opening a pipe for reading blocks until somebody writes, and nobody does here; /dev/zero in
    // turn delivers bytes without end. Both must be refused without waiting for an end of file, or
    // the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", Path("device")));
    for (const char* name : {"binary", "other.json", "empty", "fifo", "device"}) {
        EXPECT_EQ(Run({"--auswerten", Path(name)}), ExitRuntimeError) << name;
        EXPECT_TRUE(err.contains(QStringLiteral("ist kein Protokoll eines Dauertests von Kringelwert")))
            << err.toStdString();
        EXPECT_TRUE(out.isEmpty());
    }
    EXPECT_EQ(Run({"--auswerten", Path("missing")}), ExitRuntimeError);
    EXPECT_TRUE(err.contains(QStringLiteral("kann nicht gelesen werden"))) << err.toStdString();
}

// A journal from elsewhere may hold anything in its start line: a value of the wrong type or
// past its range reads as unknown, as the report's reader reads the same objects, never as a
// number converted blindly (1e300 as an int is undefined) or a number taken for a flag.
TEST_F(Journal, AStartLineOfWrongValuesReadsBackAsUnknown)
{
    const QString journal = Path("fremd.jsonl");
    ASSERT_EQ(Run({"--dauertest=2s", "--protokoll=" + journal}), ExitSuccess) << err.toStdString();
    QByteArray content = Content(journal);
    const qsizetype firstEnd = content.indexOf('\n');
    QJsonObject start = QJsonDocument::fromJson(content.left(firstEnd)).object();
    QJsonArray processors = start["processors"].toArray();
    ASSERT_EQ(processors.size(), 2);
    const QJsonValue wrong[][2] = {{1e300, 2.5}, {true, QStringLiteral("0")}};
    for (int i = 0; i < 2; ++i) {
        QJsonObject p = processors[i].toObject();
        p["core"] = wrong[i][0];
        p["package"] = wrong[i][1];
        processors[i] = p;
    }
    start["processors"] = processors;
    QJsonObject environment = start["environment"].toObject();
    environment["online_processors"] = -1e300;
    environment["on_battery"] = 1;
    environment["governor"] = 7;
    start["environment"] = environment;
    QJsonObject build = start["build"].toObject();
    build["compiler"] = 12;
    start["build"] = build;
    Write(journal, QJsonDocument(start).toJson(QJsonDocument::Compact) + content.mid(firstEnd));

    ASSERT_EQ(Run({"--auswerten=" + journal, "--json"}), ExitSuccess) << err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
    for (const QJsonValue p : read["processors"].toArray()) {
        EXPECT_TRUE(p.toObject()["core"].isNull()) << p.toObject()["core"].toDouble();
        EXPECT_TRUE(p.toObject()["package"].isNull()) << p.toObject()["package"].toDouble();
    }
    const QJsonObject machine = read["environment"].toObject();
    for (const char* key : {"online_processors", "on_battery", "governor"})
        EXPECT_TRUE(machine[key].isNull()) << key;
    EXPECT_EQ(read["build"].toObject()["compiler"].toString(), QString());
}

// The same for the counts of the hardware's errors and the throttles: one past 64 bits is
// no count and reads as unknown, so it neither rises (5 above -2^63 would be a hardware
// error, and an overflow) nor is converted undefined.
TEST_F(Journal, CountsPastSixtyFourBitsReadBackAsUnknown)
{
    const QString journal = Path("zaehler.jsonl");
    ASSERT_EQ(Run({"--dauertest=2s", "--protokoll=" + journal}), ExitSuccess) << err.toStdString();
    const auto counts = [](QJsonObject machineChecks, QJsonObject corrected, QJsonValue logLines) {
        return QJsonObject{{"machine_checks", machineChecks},
                           {"edac_corrected", corrected},
                           {"edac_uncorrected", QJsonObject{}},
                           {"kernel_log_lines", logLines}};
    };
    QByteArray changed;
    int samples = 0;
    for (const QByteArray& line : Content(journal).split('\n')) {
        QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o["event"] == QStringLiteral("start"))
            o["hardware_errors"] = counts({{"0", 1e19}, {"1", 2}}, {{"mc0", 1}}, 3);
        if (o["event"] == QStringLiteral("sample")) {
            ++samples;
            o["throttle_count"] = QJsonObject{{"0", 1e300}, {"1", 9223372036854775808.0}};
            o["hardware_errors"] = counts({{"0", 5}, {"1", -1e300}}, {{"mc0", 1e19}}, 1e300);
        }
        if (!line.isEmpty())
            changed += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    ASSERT_GT(samples, 0);
    Write(journal, changed);

    ASSERT_EQ(Run({"--auswerten=" + journal, "--json"}), ExitSuccess) << err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
    for (const QJsonValue s : read["samples"].toArray())
        EXPECT_TRUE(s["throttle_count"].toObject().isEmpty()) << s["throttle_count"].toObject().size();
    const QJsonObject hardware = read["hardware_errors"].toObject();
    EXPECT_EQ(hardware["before"].toObject(), counts({{"1", 2}}, {{"mc0", 1}}, 3));
    EXPECT_EQ(hardware["after"].toObject(), counts({{"0", 5}}, {}, QJsonValue()));
    EXPECT_TRUE(hardware["rises"].toArray().isEmpty());
}

TEST_F(Journal, AnUnwritablePathIsRefusedBeforeTheTestStarts)
{
    // A journal that cannot be written counts as a wrong invocation, whereas one that cannot be
    // read is a runtime error in the test above.
    EXPECT_EQ(Run({"--dauertest=2s", "--protokoll=" + Path("no-such-folder/j.jsonl")}), ExitUsage);
    EXPECT_TRUE(err.contains(QStringLiteral("kann nicht geschrieben werden"))) << err.toStdString();
    EXPECT_TRUE(out.isEmpty()) << "no test ran";
}

// A journal holds one test: a second run onto a journal or a user's file is refused
// before it starts and leaves the file alone; --protokoll-ersetzen replaces it; a file
// that holds two tests (an older program appended the second) is read back by nothing.
TEST_F(Journal, ASecondRunNeverGoesIntoAFileThatHoldsSomething)
{
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"--dauertest=2s", "--protokoll=" + journal}), ExitSuccess) << err.toStdString();
    const QByteArray first = Content(journal);
    const QString notes = Path("notiz.txt");
    Write(notes, "Einkaufen: Milch\n");
    for (const QString& path : {journal, notes}) {
        const QByteArray before = Content(path);
        EXPECT_EQ(Run({"--dauertest=2s", "--protokoll=" + path}), ExitUsage);
        EXPECT_TRUE(err.contains(QStringLiteral("„%1“ gibt es schon").arg(path))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("--protokoll-ersetzen"))) << err.toStdString();
        EXPECT_TRUE(out.isEmpty()) << "no test ran";
        EXPECT_EQ(Content(path), before);
    }
    EXPECT_EQ(Run({"--dauertest=2s", "--protokoll=" + notes, "--protokoll-ersetzen"}), ExitSuccess)
        << err.toStdString();
    EXPECT_TRUE(Content(notes).startsWith("{")) << "replaced, not appended to";
    EXPECT_EQ(Run({"--auswerten=" + notes}), ExitSuccess) << err.toStdString();

    // What an older program left: a finished test, then a second one killed in the middle.
    const QByteArray killed = first.left(first.indexOf('\n', first.indexOf("\"event\":\"picture\"")) + 1);
    Write(journal, first + killed);
    for (const char* option : {"--auswerten=", "--fortsetzen="}) {
        EXPECT_EQ(Run({option + journal}), ExitRuntimeError) << option;
        EXPECT_TRUE(err.contains(
            QStringLiteral("hält mehr als einen Test: in Zeile %1 beginnt ein zweiter").arg(first.count('\n') + 1)))
            << err.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("bestanden"))) << out.toStdString();
    }
    EXPECT_EQ(Content(journal), first + killed);
}

// One by one on a single allowed processor there are no slices: a crash still names it.
TEST_F(Journal, ACrashOnTheOnlyProcessorNamesIt)
{
    processors = {ProcessorTopology::Allowed().front()};
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"--dauertest=2s", "--einzeln", "--protokoll=" + journal}), ExitSuccess) << err.toStdString();
    const QByteArray whole = Content(journal);
    ASSERT_FALSE(whole.contains("\"event\":\"slice\""));
    Write(journal, whole.left(whole.indexOf('\n', whole.indexOf("\"event\":\"picture\"")) + 1));
    EXPECT_EQ(Run({"--auswerten=" + journal}), ExitCrashed);
    EXPECT_TRUE(out.contains(QStringLiteral("während CPU %1 lief").arg(processors[0]))) << out.toStdString();
}

// What disturbs a measurement is said where one is taken: a test and its resumption, not a
// journal read back.
TEST_F(Journal, TheLoadIsWarnedAboutOnlyWhereSomethingIsMeasured)
{
    QDir().mkpath(dir.filePath("root/proc"));
    Write(dir.filePath("root/proc/loadavg"), "99.00 99.00 99.00 1/100 1\n");
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"--dauertest=2s", "--protokoll=" + journal}), ExitSuccess) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Systemlast"))) << err.toStdString();
    EXPECT_EQ(Run({"--auswerten=" + journal}), ExitSuccess);
    EXPECT_FALSE(err.contains(QStringLiteral("Systemlast"))) << err.toStdString();
}

// ulimit -f 0 stands in for a full disk: no room for the journal's head, no test.
TEST_F(Journal, AJournalThatCannotHoldItsHeadIsRefusedBeforeTheTest)
{
    const QString journal = Path("j.jsonl");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const int code = Run({"--dauertest=2s", "--json", "--protokoll=" + journal});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(code, ExitUsage);
    EXPECT_TRUE(
        err.contains(QStringLiteral("kann nicht geschrieben werden: ") + QString::fromLocal8Bit(strerror(EFBIG))))
        << err.toStdString();
    EXPECT_TRUE(out.isEmpty()) << "no test ran";
}

TEST_F(Journal, AResumeIsRefusedForAFinishedTestAnotherVersionOrMachine)
{
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"--dauertest=2s", "--protokoll=" + journal}), ExitSuccess) << err.toStdString();
    const QByteArray whole = Content(journal);
    // Cuts off the journal's tail from the last line beginning with the elapsed time. The two
    // altered copies must look unfinished, or they would be refused as finished before their
    // version or machine mattered.
    const QByteArray unfinished = whole.left(whole.lastIndexOf("{\"elapsed_ms\""));
    struct Case {
        QByteArray content;
        const char* says;
    };
    QByteArray otherVersion = unfinished;
    // Puts "0." in front of the version: 3.1 would become 0.3.1. That is why the expected message
    // can end in "Kringelwert 0." whatever the current version is.
    otherVersion.replace("\"version\":\"", "\"version\":\"0.");
    QByteArray otherMachine = unfinished;
    otherMachine.replace("\"machine_id\":\"", "\"machine_id\":\"f");
    for (const Case& c :
         {Case{whole, "der Test darin ist zu Ende gelaufen"}, Case{otherVersion, "es stammt von Kringelwert 0."},
          Case{otherMachine, "es stammt von einem anderen Rechner"}}) {
        Write(journal, c.content);
        EXPECT_EQ(Run({"--fortsetzen=" + journal}), ExitRuntimeError);
        EXPECT_TRUE(err.contains(QStringLiteral("lässt sich nicht fortsetzen: ") + c.says)) << err.toStdString();
        EXPECT_EQ(Content(journal), c.content) << "a refused journal stays as it was";
    }
}

TEST_F(Journal, AKilledRunReadsBackAndResumesWithTheNextProcessor)
{
    const QString journal = Path("j.jsonl");
    QProcess child;
    child.start(QStringLiteral(KW_JOURNAL_CHILD), {dir.filePath("root"), journal});
    ASSERT_TRUE(child.waitForStarted());
    // Killed in its second slice, after a picture there: a crash of the whole machine
    // leaves no more behind than this.
    for (int i = 0; i < 3000 && Content(journal).count("\"event\":\"slice\"") < 2; ++i)
        QThread::msleep(10);
    for (int i = 0; i < 3000 && !Content(journal).endsWith("\n"); ++i)
        QThread::msleep(1);
    QThread::msleep(50);
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    // A signal (here the child's SIGCHLD) may leave errno at EINTR: the end of the file is
    // still its end.
    errno = EINTR;
    const JournalReading before = StabilityJournal::Read(journal);
    ASSERT_FALSE(before.ended);
    ASSERT_EQ(before.running.size(), 1u);
    const std::vector<int>& processors = before.result.options.processors;
    const int crashed = before.running.front();
    EXPECT_EQ(crashed, processors[1]) << "killed in the second slice";
    const std::int64_t picturesBefore = before.result.Pictures();
    EXPECT_GT(picturesBefore, 0);

    EXPECT_EQ(Run({"--auswerten=" + journal}), ExitCrashed);
    EXPECT_TRUE(out.contains(QStringLiteral("während CPU %1 lief").arg(crashed))) << out.toStdString();

    // The rest of the minute on the scripted clock: half a second a picture.
    clock = 0;
    step = 500;
    EXPECT_EQ(Run({"--fortsetzen=" + journal, "--json"}), ExitCrashed) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Das Protokoll endet mitten im Test"))) << "it goes on now";
    EXPECT_TRUE(err.contains(QStringLiteral("brach ab (abgestürzt nach"))) << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["duration_ms"].toInt(), 60000) << "the same options";
    EXPECT_EQ(doc["mode"].toString(), "one_by_one");
    EXPECT_GE(doc["elapsed_ms"].toInteger(), 60000);
    EXPECT_GT(doc["pictures"].toInteger(), picturesBefore);
    ASSERT_EQ(doc["crashes"].toArray().size(), 1);
    EXPECT_EQ(doc["crashes"].toArray()[0].toObject()["running"].toArray()[0].toInt(), crashed);

    const JournalReading after = StabilityJournal::Read(journal);
    EXPECT_TRUE(after.ended);
    EXPECT_FALSE(after.tornLine);
    const QByteArray content = Content(journal);
    const qsizetype resumed = content.indexOf("\"event\":\"resume\"");
    ASSERT_GT(resumed, 0);
    const qsizetype slice = content.indexOf("\"event\":\"slice\"", resumed);
    ASSERT_GT(slice, 0);
    const int next = processors[0]; // after the second of two comes the first again
    EXPECT_TRUE(content.mid(slice, 40).contains(QByteArray("\"processor\":") + QByteArray::number(next)))
        << content.mid(slice, 40).toStdString();
}

} // namespace
} // namespace kw
