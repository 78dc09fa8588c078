// The command in-process on a small picture, a scripted clock and a folder of its own:
// wrong pictures, the best rule on result.bh, failed saves, the figures of both outputs
// and where progress may appear.
#include "cli/HeadlessCommand.h"

#include "CapturedOutput.h"

#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "score/Scoring.h"
#include "cli/ExitCode.h"
#include "stability/TestOutcome.h"
#include "platform/Version.h"
#include "mail/MailComposer.h"
#include "mail/ResultRecipient.h"
#include "mail/SenderAddress.h"
#include "mail/SendmailTransport.h"
#include "references/ReferenceLoader.h"
#include "report/ReportFormat.h"
#include "store/ResultFile.h"
#include "history/HistoryFile.h"
#include "MimeReader.h"
#include "LoopbackHttps.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace kw {
namespace {

using namespace std::chrono_literals;

constexpr int Side = 8; // an 8 × 6 picture draws in milliseconds

// The picture a correct run must give: drawn once with the size and iteration limit of the timed
// drawings and then kept for all tests. Run hands it to the workload as the expected fingerprint,
// and a drawing that differs from it counts as a wrong picture.
QByteArray SmallFingerprint()
{
    static const QByteArray fingerprint = [] {
        BitmapSurface surface(Side, 6);
        Logarithmus(surface, Scoring::IterationLimit);
        return PictureFingerprint::Of(surface.Picture().Image());
    }();
    return fingerprint;
}

// Holds the script for a run of the command and what came of it. A test fills elapsed, clocks,
// wrongSurfaces and the members for sending or the history, calls Run, then reads out, err, events
// and the files in dir. The queues and events live on between two calls of Run in one test, so a
// second call may have to refill or clear them, while the count of surfaces starts again at 1.
class Headless : public ::testing::Test {
protected:
    // Each run's milliseconds, in order; the clock probe's two readings.
    std::deque<std::int64_t> elapsed;
    // The probe before the runs reads 2000.9 and the one after them 2599.9; the tests expect 2000
    // and 2599, as the fraction is cut off and not rounded. The queue must not be empty when a
    // probe reads it, since front() is taken without asking.
    std::deque<double> clocks{2000.9, 2599.9};
    // Which surfaces (counted from 1) come out one pixel wrong.
    std::vector<int> wrongSurfaces;
    QStringList events; // clock readings and progress, in order
    bool showProgress = false;
    MailTransport* mail = nullptr; // --senden's transport
    QString historyFolder;         // empty: no history
    QString collectorAddress;      // the default --senden goes to over HTTPS; empty: mail
    // Answers the question put before history entries are removed. Left empty, it stands for a
    // command without a terminal, where nobody can be asked.
    std::function<bool(const QString&)> confirm;

    QTemporaryDir dir;
    DetachedWorkingDirectory workingDirectory{dir.path()};
    QString out;
    QString err;

    // Builds fresh services around the scripted clock, probe and workload and runs the command in
    // this process, with the program's name put before args. System files are looked up under
    // dir/no-such-root, which is missing unless a test creates it, so the processor and the
    // governor are unknown by default.
    int Run(QStringList args)
    {
        int made = 0;
        std::int64_t now = 1'000'000;
        bool second = false;
        HeadlessServices services{CommandServices{workingDirectory, dir.filePath("no-such-root"), [&, this] {
                                                      // Each reading leaves a t in events. A test can thus
                                                      // prove that nothing was measured, or that progress
                                                      // stayed outside the timed spans.
                                                      events << QStringLiteral("t");
                                                      // Only the second reading of a pair moves the time,
                                                      // by the next entry: with 19008 in front the pair is
                                                      // 1000000 and 1019008. The command must take exactly
                                                      // two readings for each span, or start and end
                                                      // change places from there on. With an empty queue a
                                                      // span lasts 0 ms.
                                                      if (second && !elapsed.empty()) {
                                                          now += elapsed.front();
                                                          elapsed.pop_front();
                                                      }
                                                      second = !second;
                                                      return now;
                                                  }}};
        services.runs.measureClock = [this] {
            const double reading = clocks.front();
            // The last reading is never taken out, so further probes repeat it. After a run with
            // two probes only the later value is left, and a test that measures again and needs
            // both must set them anew.
            if (clocks.size() > 1)
                clocks.pop_front();
            return reading;
        };
        services.runs.workload =
            Workload{[&made, this] {
                         auto surface = std::make_unique<BitmapSurface>(Side, 6);
                         // Numbers the surfaces in the order they are made, through the single
                         // runs and the all-core run alike. With --runs=1 and --threads=2, surface
                         // 1 is the single run and 2 and 3 are the simultaneous drawings.
                         if (std::find(wrongSurfaces.begin(), wrongSurfaces.end(), ++made) != wrongSurfaces.end())
                             surface->Canvas().SetPixel(0, 0, qRgb(128, 128, 128));
                         return surface;
                     },
                     SmallFingerprint()};
        services.history.mail = mail;
        services.history.historyFolder = historyFolder;
        services.history.confirm = confirm;
        services.history.collectorAddress = collectorAddress;
        services.history.dataFolder = dir.filePath("data");
        // The callback writes into the same list as the clock, so the order of messages and
        // readings can be compared. It stays unset otherwise, and the command then has nowhere to
        // show progress.
        if (showProgress)
            services.common.progress = [this](const QString& text) { events << "p:" + text; };
        CapturedOutput captured(out, err);
        return HeadlessCommand::Run(QStringList{"kringelwert"} + args, services, 4, captured.out, captured.err);
    }

    // Gives an empty object when out is not a JSON document. A field read from it is then null,
    // zero or empty, so a wrong output fails the comparison and does not crash the test.
    QJsonObject Json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
    QString ResultPath() const { return dir.filePath("result.bh"); }
    // A missing file gives the word (none) and not an empty array, so that no file and an empty
    // file cannot be taken for one another.
    QByteArray ResultBytes() const
    {
        QFile f(ResultPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
};

TEST_F(Headless, WrongPictureIsInvalidNeverSavedAndExitsWith3)
{
    // The stored 3839 is lower than the score of either run, so the record must change in any
    // case, and the test shows which run it takes. 10000 ms would give 13000 points, 19008 ms give
    // 5891.
    ResultFile(workingDirectory).SaveBestResult(990, 3839);
    // Run 1 is the fastest but wrong; run 2 is valid.
    elapsed = {10000, 19008};
    wrongSurfaces = {1};
    EXPECT_EQ(Run({"--runs", "2", "--json", "--save"}), ExitWrongPicture);

    const QJsonObject doc = Json();
    const QJsonArray runs = doc["runs"].toArray();
    EXPECT_FALSE(runs[0].toObject()["valid"].toBool());
    EXPECT_NE(runs[0].toObject()["fingerprint"].toString(), QString::fromLatin1(SmallFingerprint()));
    EXPECT_TRUE(runs[1].toObject()["valid"].toBool());
    EXPECT_FALSE(doc["valid"].toBool());
    EXPECT_EQ(doc["summary"].toObject()["valid_runs"].toInt(), 1);
    // The median is that of the one valid run. With the wrong run counted in, it would be (5891 +
    // 13000) / 2 = 9445.5.
    EXPECT_EQ(doc["summary"].toObject()["median_score"].toDouble(), 5891);
    EXPECT_TRUE(err.contains("Lauf 1 hat ein falsches Bild berechnet")) << err.toStdString();

    const auto stored = ResultFile(workingDirectory).LoadBestResult();
    EXPECT_EQ(stored->score, 5891) << "the wrong run's 13000 points are never saved";
    EXPECT_EQ(stored->clockMHz, 2599) << "the clock measured after the runs";
}

TEST_F(Headless, WrongPictureInTheAllCoreRunInvalidatesOnlyIt)
{
    // The single run takes 19008 ms and the two simultaneous drawings share a wall time of 40000
    // ms. The wrong surface 3 is the second of these two, hence 1 of 2 in both messages.
    elapsed = {19008, 40000};
    wrongSurfaces = {3};
    EXPECT_EQ(Run({"--runs=1", "--threads=2"}), ExitWrongPicture);
    EXPECT_TRUE(out.contains("ungültig: 1 von 2 Bildern falsch")) << out.toStdString();
    EXPECT_TRUE(err.contains("1 der 2 gleichzeitigen Zeichnungen")) << err.toStdString();
}

// One row of the best rule: the score in result.bh beforehand, whether --save is given, and what
// the file must hold afterwards. The records carry the clock beside the score, so 2599 or 1000 in
// them tells a new record from the old one.
struct SaveCase {
    const char* what;
    int stored; // 0: no file
    bool save;
    QByteArray expectedRecord; // plain record afterwards; empty: no file
};
// GoogleTest finds this overload by the type of its argument and prints the words of the row,
// where it would otherwise show the raw bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.what;
}

class BestRule : public Headless, public ::testing::WithParamInterface<SaveCase> {};

// Three runs scoring 5500, 5891 and 3839: the best valid run is 5891.
TEST_P(BestRule, AppliesOnlyWithSaveAndOnlyToStrictlyBetter)
{
    const SaveCase& c = GetParam();
    // Stored with the clock 1000, which the probe never reads. A record with 1000 in it is
    // therefore the old one, even where the scores are equal.
    if (c.stored)
        ResultFile(workingDirectory).SaveBestResult(1000, c.stored);
    // Taken after the old record is written and before the run, so that any change to the file's
    // bytes shows, not just one to the record itself.
    const QByteArray before = ResultBytes();
    elapsed = {20000, 19008, 25689};
    QStringList args{"--runs", "3"};
    if (c.save)
        args << "--save";
    EXPECT_EQ(Run(args), ExitSuccess) << err.toStdString();

    if (c.expectedRecord.isEmpty()) {
        EXPECT_FALSE(QFile::exists(ResultPath()));
    } else {
        EXPECT_EQ(ResultFile(workingDirectory).ReadResultLine(), c.expectedRecord);
    }
    if (!c.save) {
        EXPECT_EQ(ResultBytes(), before) << "without --save no file is touched";
    }
    // Hidden files are counted as well, so a temporary file that a save forgot would raise the
    // number above the single result.bh.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.expectedRecord.isEmpty() ? 0 : 1)
        << "no temporary file is left behind";
}

// The equal row pins the strict comparison: 5891 against a stored 5891 keeps the record with the
// clock 1000. In the last row the stored 9000 beats the best run and stays.
INSTANTIATE_TEST_SUITE_P(Headless, BestRule,
                         ::testing::Values(SaveCase{"no file, no --save", 0, false, ""},
                                           SaveCase{"no file", 0, true, "4259945891"},
                                           SaveCase{"worse stored", 3839, true, "4259945891"},
                                           SaveCase{"worse stored, no --save", 3839, false, "4100043839"},
                                           SaveCase{"equal stored", 5891, true, "4100045891"},
                                           SaveCase{"better stored", 9000, true, "4100049000"}));

TEST_F(Headless, FailedSaveGivesTheWindowsTextAndExitsWith4)
{
    // A folder at the file's path makes the save fail for every user. Write protection would not
    // do, since root may write all the same.
    ASSERT_TRUE(QDir(dir.path()).mkdir("result.bh"));
    elapsed = {19008};
    EXPECT_EQ(Run({"--runs=1", "--save", "--json"}), ExitSaveFailed);
    EXPECT_TRUE(err.contains("Dateizugriff verweigert")) << err.toStdString();
    EXPECT_EQ(Json()["save"].toObject()["error"].toString(), "Dateizugriff verweigert");
    EXPECT_FALSE(Json()["save"].toObject()["saved"].toBool());
}

TEST_F(Headless, UnreadableRecordIsReportedAndLeftAlone)
{
    // A record that cannot be read must not pass for a missing one, or the 5891 points of this run
    // would be written over it. The save is given up and the bytes stay as they were.
    QFile f(ResultPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage\r\n");
    f.close();
    elapsed = {19008};
    EXPECT_EQ(Run({"--runs=1", "--save"}), ExitSaveFailed);
    EXPECT_TRUE(err.contains("ist kein gültiger Integerwert")) << err.toStdString();
    EXPECT_EQ(ResultBytes(), QByteArray("garbage\r\n"));
}

TEST_F(Headless, BothOutputsCarryTheFigures)
{
    // 5500, 5891, 3839 points; the all-core wall time of 50000 ms for 2 pictures is
    // 25000 ms a picture: 4000 points. Against the median run of 20000 ms that is 0.8
    // times the pictures per second (the scores' ratio, 0.73, would misstate it).
    const std::deque<std::int64_t> times{20000, 19008, 25689, 50000};
    // A copy, because Run empties elapsed and the second run below needs the same four times.
    elapsed = times;
    clocks = {2000.2, 2000.8};
    EXPECT_EQ(Run({"--runs=3", "--threads=2", "--json"}), ExitSuccess) << err.toStdString();
    const QJsonObject doc = Json();
    EXPECT_EQ(doc["format"].toInt(), ReportFormat::Current);
    EXPECT_EQ(doc["version"].toString(), KW_VERSION);
    EXPECT_FALSE(doc["build"].toObject()["compiler"].toString().isEmpty());
    EXPECT_TRUE(doc["build"].toObject().contains("comparable"));
    // 2000.2 and 2000.8 both become 2000; rounding would turn the second reading into 2001.
    EXPECT_EQ(doc["clock_mhz"].toObject()["before"].toInt(), 2000);
    EXPECT_EQ(doc["clock_mhz"].toObject()["after"].toInt(), 2000);
    const QJsonObject summary = doc["summary"].toObject();
    EXPECT_EQ(summary["median_score"].toDouble(), 5500);
    EXPECT_EQ(summary["min_score"].toInt(), 3839);
    EXPECT_EQ(summary["max_score"].toInt(), 5891);
    // The standard deviation, with n - 1 as divisor, over the mean: 5500, 5891 and 3839 have the
    // mean 5076.67 and the deviation 1089.5, and 1089.5 / 5076.67 gives 21.46 %.
    EXPECT_EQ(summary["spread_percent"].toDouble(), 21.46);
    // The median over the clock in GHz: 5500 / 2.0 = 2750.
    EXPECT_EQ(summary["score_per_ghz"].toDouble(), 2750);
    EXPECT_EQ(summary["gauge_percent"].toInt(), 57);
    const QJsonObject allCore = doc["all_core"].toObject();
    EXPECT_EQ(allCore["threads"].toInt(), 2);
    EXPECT_EQ(allCore["wall_ms"].toInt(), 50000);
    EXPECT_EQ(allCore["ms_per_picture"].toInt(), 25000);
    EXPECT_EQ(allCore["score"].toInt(), 4000);
    EXPECT_EQ(allCore["pictures_per_second_ratio"].toDouble(), 0.8);
    EXPECT_FALSE(allCore.contains("ratio_to_one_thread"));
    EXPECT_TRUE(allCore["valid"].toBool());
    // The rows are data: the machine alone, its score and clock rate as numbers, null where
    // the window shows none, and the gauge's share.
    const QJsonArray refs = doc["references"].toArray();
    const QJsonObject rows[] = {
        {{"name", "Rekord"}, {"score", QJsonValue()}, {"clock_mhz", QJsonValue()}, {"gauge_percent", 0}},
        {{"name", "AMD Athlon 1333 @ 1485 (512MB RAM)"}, {"score", 5891}, {"clock_mhz", 1485}, {"gauge_percent", 62}},
        {{"name", "Intel Pentium III 900 @ 990 (384MB RAM)"},
         {"score", 3839},
         {"clock_mhz", 990},
         {"gauge_percent", 40}},
        {{"name", "AMD K6/2 333 (64MB RAM)"},
         {"score", QJsonValue()},
         {"clock_mhz", QJsonValue()},
         {"gauge_percent", 0}},
    };
    // Fatal on purpose: the loop below uses the size of refs to index rows and would read past the
    // array if the report had more entries.
    ASSERT_EQ(refs.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < refs.size(); ++i)
        EXPECT_EQ(refs[i].toObject(), rows[i]) << QJsonDocument(refs[i].toObject()).toJson().toStdString();
    EXPECT_TRUE(doc["environment"].toObject()["governor"].isNull()) << "unknown is null";

    // The same script once more without --json: the text must show the same figures, with a
    // decimal comma. The line of the local system is given with the line breaks around it, which
    // pins it from its indent to the percentage.
    out.clear();
    elapsed = times;
    clocks = {2000.2, 2000.8};
    EXPECT_EQ(Run({"--runs=3", "--threads=2"}), ExitSuccess);
    for (const char* line :
         {"Median:                5500 Kw", "Streuung (VK):         21,46 %", "Punkte je GHz:         2750,0",
          "Mehrkernwert:          4000 Kw", "Bilder/s zu 1 Thread:  0,80",
          "Build:                 ", "\n  Lokales System (2000MHz): 5500 Punkte                 57%\n",
          "AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw           62%", "Prozessor:             unbekannt"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
}

TEST_F(Headless, NegativeScoreGivesTheWindowsMessage)
{
    // The times and scores in these tests fit 150000000 / ms - 2000. At 20000 ms that is 7500 -
    // 2000 = 5500, and at 80000 ms it is 1875 - 2000 = -125, so one slow run is enough. The run is
    // still a success; only the message on the error output is added.
    elapsed = {80000};
    EXPECT_EQ(Run({"--runs=1"}), ExitSuccess);
    EXPECT_TRUE(err.contains("Dein System ist so grottenschlecht, dass das Ergebnis negativ ist."));
}

TEST_F(Headless, ProgressOnlyBetweenSpansAndNeverInTheReport)
{
    elapsed = {19008, 19008, 19008};
    showProgress = true;
    EXPECT_EQ(Run({"--runs=2", "--threads=2", "--json"}), ExitSuccess);
    // Two t in a row are one timed span. No message may stand between them, because the time for
    // writing it would be counted into the result. The two simultaneous drawings have a single
    // pair, as only their common wall time is measured.
    const QStringList expected{"p:Taktmessung vor den Läufen …",
                               "p:Lauf 1 von 2 (danach noch 1) …",
                               "t",
                               "t",
                               "p:Lauf 2 von 2 (danach noch 0) …",
                               "t",
                               "t",
                               "p:Alle Kerne: 2 Zeichnungen gleichzeitig …",
                               "t",
                               "t",
                               "p:Taktmessung nach den Läufen …"};
    EXPECT_EQ(events, expected) << events.join(" | ").toStdString();
    EXPECT_FALSE(out.contains("Lauf 1 von"));
    EXPECT_FALSE(QJsonDocument::fromJson(out.toUtf8()).isNull());

    // The messages of the first run are still in the list and would fail the check for none.
    events.clear();
    showProgress = false;
    elapsed = {19008};
    Run({"--runs=1"});
    EXPECT_FALSE(events.join(' ').contains("p:"));
}

// --senden: a transport that keeps what it was handed, the attachments read at the call.
class RecordingTransport : public MailTransport {
public:
    int calls = 0;
    QList<QByteArray> files;
    QStringList names;
    QString fromName, fromAddress, toAddress;

    // Copies what it needs out of the message during the call, since the strings and files belong
    // to the caller, and always reports success. A file that cannot be opened adds an empty entry,
    // which keeps files and names in step.
    std::uint32_t MAPISendMail(std::uintptr_t, std::uintptr_t, const MapiMessage& m, std::uint32_t,
                               std::uint32_t) override
    {
        ++calls;
        fromName = QString::fromUtf8(m.lpOriginator->lpszName);
        fromAddress = QString::fromUtf8(m.lpOriginator->lpszAddress);
        toAddress = QString::fromUtf8(m.lpRecips[0].lpszAddress);
        for (std::uint32_t i = 0; i < m.nFileCount; ++i) {
            QFile f(QString::fromUtf8(m.lpFiles[i].lpszPathName));
            files << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
            names << QString::fromUtf8(m.lpFiles[i].lpszFileName);
        }
        return SUCCESS_SUCCESS;
    }
};

// A command line that must be turned down, with the exit code and a piece of the error text to
// expect. The field what also ends up in the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct RefusedCase {
    const char* what;
    QStringList args;
    int exitCode;
    QString message; // in the error output
};
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.what;
}

class SendRefused : public Headless, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SendRefused, NothingIsSent)
{
    const RefusedCase& c = GetParam();
    RecordingTransport transport;
    mail = &transport;
    elapsed = {19008, 19008};
    // Only the row that expects ExitWrongPicture gets a spoiled surface: it is measured, found
    // wrong and then not sent. The rows with ExitUsage have to fail on their options alone.
    wrongSurfaces = c.exitCode == ExitWrongPicture ? std::vector<int>{1} : std::vector<int>{};
    const bool stability = c.args.first().startsWith("--dauertest");
    // A row for the stability test is passed as it stands, the others get --runs=1 in front. The
    // arguments of a row must not be empty, as first() is taken above.
    EXPECT_EQ(Run(stability ? c.args : QStringList{"--runs=1"} + c.args), c.exitCode) << err.toStdString();
    EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    EXPECT_EQ(transport.calls, 0);
}

// The address rows cover a text that is no address, two addresses at once and a line break, after
// which a further mail header would begin; a line break in the nick is refused for the same
// reason. Options that belong to sending are refused without --senden, and --senden is refused
// beside --dauertest.
INSTANTIATE_TEST_SUITE_P(
    Headless, SendRefused,
    ::testing::Values(
        RefusedCase{
            "BadAddress", {"--senden", "--nick=Kalle", "--absender=kalle"}, ExitUsage, SenderAddress::InvalidText()},
        RefusedCase{"TwoAddresses",
                    {"--senden", "--nick=Kalle", "--absender=a@b.de, c@d.de"},
                    ExitUsage,
                    SenderAddress::InvalidText()},
        RefusedCase{"HeaderInAddress",
                    {"--senden", "--nick=Kalle", "--absender=a@b.de\nBcc: c@d.de"},
                    ExitUsage,
                    SenderAddress::InvalidText()},
        RefusedCase{"NoNick", {"--senden", "--absender=a@b.de"}, ExitUsage, SenderAddress::MissingText()},
        RefusedCase{
            "BlankNick", {"--senden", "--nick=  ", "--absender=a@b.de"}, ExitUsage, SenderAddress::MissingText()},
        RefusedCase{"HeaderInNick",
                    {"--senden", "--nick=Kalle\r\nBcc: c@d.de", "--absender=a@b.de"},
                    ExitUsage,
                    "ungültiger Wert für --nick"},
        RefusedCase{"NickWithoutSend", {"--nick=Kalle"}, ExitUsage, "--nick gilt nur mit --senden"},
        RefusedCase{"MailProgramWithoutSend",
                    {"--mailprogramm=/usr/bin/msmtp"},
                    ExitUsage,
                    "--mailprogramm gilt nur mit --senden"},
        RefusedCase{"EmptyMailProgram",
                    {"--senden", "--nick=Kalle", "--absender=a@b.de", "--mailprogramm="},
                    ExitUsage,
                    "leerer Wert für --mailprogramm"},
        RefusedCase{"WithStabilityTest", {"--dauertest=1s", "--senden"}, ExitUsage, "--senden gehört zu"},
        RefusedCase{
            "WrongPicture", {"--senden", "--nick=Kalle", "--absender=a@b.de"}, ExitWrongPicture, "Nichts gesendet"}),
    [](const auto& info) { return std::string(info.param.what); });

// The fake sendmail keeps the mail it reads; `behaviour` decides how it ends.
class SendThroughSendmail : public Headless {
protected:
    // Writes a shell script to dir/sendmail that stores its standard input in mail.eml and then
    // runs the given lines. The cat comes first, so the whole mail is read before the script exits
    // or sleeps, and the sender meets the status under test and not a closed pipe. A second call
    // replaces the script at the same path.
    QString WriteFake(const char* behaviour)
    {
        const QString path = dir.filePath("sendmail");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("#!/bin/sh\ncat > '") + QFile::encodeName(dir.filePath("mail.eml")) + "'\n" + behaviour
                + "\n");
        // Linux does not execute a file that is still open for writing, and part of the text may
        // still be in the buffer.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    // Empty when no mail has reached the fake, so that parsing it fails and the test with it.
    QByteArray Mail() const
    {
        QFile f(dir.filePath("mail.eml"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SendThroughSendmail, CarriesTheWindowsRecordAndTheReport)
{
    SendmailTransport transport(WriteFake("exit 0"));
    mail = &transport;
    // Two single runs and then the all-core run. The second run is the best with 13000 points, so
    // the saved record and the first attachment must both hold 13000 together with 2599, the clock
    // read after the runs.
    elapsed = {19008, 10000, 40000};
    ASSERT_EQ(Run({"--runs=2", "--threads=2", "--json", "--save", "--senden", "--nick=Jürgen",
                   "--absender=juergen@example.de"}),
              ExitSuccess)
        << err.toStdString();

    const test::MimeMail m = test::ReadMime(Mail());
    ASSERT_TRUE(m.parsed);
    EXPECT_EQ(m.fromNames, QStringList{"Jürgen"});
    EXPECT_EQ(m.fromAddresses, QStringList{"juergen@example.de"});
    EXPECT_EQ(m.toAddresses, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    EXPECT_EQ(m.subject, "Kringelwert-Ergebnis");
    ASSERT_EQ(m.attachments.size(), 2);
    // The first is what the window attaches: the bytes of result.bh for the same pair.
    EXPECT_EQ(m.attachments[0].fileName, "Ergebnis.bh");
    EXPECT_EQ(m.attachments[0].contentType, "application/octet-stream");
    // Compared with the file that --save wrote and, in the next line, with the content built from
    // the numbers. The first check ties the mail to the file, the second ties both to the
    // measurement.
    EXPECT_EQ(m.attachments[0].content, ResultBytes());
    EXPECT_EQ(m.attachments[0].content, ResultFile::Content(2599, 13000));
    // The second is the document --json printed.
    EXPECT_EQ(m.attachments[1].fileName, "Bericht.json");
    EXPECT_EQ(m.attachments[1].contentType, "application/json");
    // The whole of standard output is compared, so with --json nothing but the document may be
    // printed there.
    EXPECT_EQ(m.attachments[1].content, out.toUtf8());
    EXPECT_FALSE(m.attachments[1].content.contains("host")) << "no host name is sent";
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // A shorter name could occur in the report by chance, inside the name of a compiler or
    // processor, and fail the test without cause.
    if (host.size() >= 6) {
        EXPECT_FALSE(m.attachments[1].content.contains(host));
    }

    // The terminal says beforehand what goes out.
    EXPECT_TRUE(err.contains("Bestwert:     13000 Kw bei 2599 MHz")) << err.toStdString();
    EXPECT_TRUE(err.contains("Mehrkernwert:")) << err.toStdString();
    EXPECT_TRUE(err.contains("Gesendet.")) << err.toStdString();
}

// What the user meets with a mail program that cannot take the mail: an unusable one is
// found before anything is measured; a refusing or hanging one after, with its own words.
struct MailProgramCase {
    // One way in which the mail program can fail. The field executable matters only when behaviour
    // is set, since no script is written otherwise. A message may contain %1, which the test
    // replaces by the path of the program.
    const char* what;
    const char* behaviour; // the fake's shell lines; nullptr: no program at all
    bool executable;
    bool named; // through --mailprogramm (else the transport passed in, with a short time limit)
    bool measured;
    QStringList messages; // each in the error output, in this order
};
void PrintTo(const MailProgramCase& c, std::ostream* os)
{
    *os << c.what;
}

class SendMailProgram : public SendThroughSendmail, public ::testing::WithParamInterface<MailProgramCase> {};

TEST_P(SendMailProgram, ExitsWith6AndSaysWhy)
{
    const MailProgramCase& c = GetParam();
    // Nothing exists at this path. It stays in use when the row has no script, so NamedMissing
    // hands it to the option.
    QString program = dir.filePath("nothing-here");
    if (c.behaviour) {
        program = WriteFake(c.behaviour);
        // WriteFake makes each script executable; this takes the permission away again for the row
        // about a file that cannot be run.
        if (!c.executable) {
            ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
    }
    // Without a script the transport is told that no program was found. The limit of 1 s serves
    // the row whose script sleeps for 30 s: the test ends soon and still sees the program being
    // stopped.
    SendmailTransport injected(c.behaviour ? std::optional<QString>(program) : std::nullopt, 1s);
    SendmailTransport none(std::nullopt);
    // For a named program the transport passed in has none of its own, so the script can be
    // reached through the option alone.
    mail = c.named ? &none : &injected; // the option wins over the program's own choice
    QStringList args{"--runs=1", "--senden", "--nick=Kalle", "--absender=kalle@example.de"};
    if (c.named)
        args << "--mailprogramm=" + program;
    elapsed = {19008};
    EXPECT_EQ(Run(args), ExitSendFailed);

    // Readings in events mean that the runs took place before the failure, and the report on out
    // goes with them. With an unusable program both must be missing, as the user should not wait
    // for a measurement that cannot be sent.
    EXPECT_EQ(events.contains("t"), c.measured) << "measured: " << events.join(' ').toStdString();
    EXPECT_EQ(out.isEmpty(), !c.measured) << out.toStdString();
    // Each search starts where the message before it was found, so a message that appears only
    // earlier is not accepted. A missing one gives -1, which is below from and fails; max then
    // keeps the old position, and the remaining messages are still checked.
    qsizetype from = 0;
    for (QString message : c.messages) {
        // The loop variable is a copy for this reason: the row itself is constant and its %1 must
        // stay.
        message.replace(QStringLiteral("%1"), program);
        const qsizetype at = err.indexOf(message, from);
        EXPECT_GE(at, from) << message.toStdString() << " in " << err.toStdString();
        from = std::max(from, at);
    }
    EXPECT_FALSE(err.contains("MAPI")) << err.toStdString();
    EXPECT_FALSE(err.contains("abgebrochen")) << "nobody cancelled: " << err.toStdString();
    EXPECT_FALSE(QFile::exists(ResultPath())) << "sending saves nothing without --save";
}

// The history: every measurement kept, shown three ways, removed only when confirmed.
class HistoryCommands : public Headless {
protected:
    // Setting a folder turns the history on, which the base fixture leaves off. Neither daten nor
    // kringelwert exists at this point, so the first measurement has to create both.
    void SetUp() override { historyFolder = dir.filePath("daten/kringelwert"); }
    std::vector<HistoryEntry> Entries() const { return HistoryFile(historyFolder).Load().entries; }
    // Makes one measurement with a run for each time and expects it to succeed. The clock readings
    // are set again because Run leaves just 2599.9, which the next entry would then get as its
    // reading before the runs. The ASSERT ends only this function, so after a failure the calling
    // test goes on.
    void Measure(std::vector<std::int64_t> times, QStringList extra = {})
    {
        elapsed.assign(times.begin(), times.end());
        clocks = {2000.9, 2599.9};
        out.clear();
        err.clear();
        ASSERT_EQ(Run(QStringList{"--runs=" + QString::number(times.size())} + extra), ExitSuccess)
            << err.toStdString();
    }
};

TEST_F(HistoryCommands, EveryMeasurementIsKeptUnlessLeftOutAndShownThreeWays)
{
    // These files fill the root under which the services look for system data. Without them the
    // entries would have no processor model and no governor to store and to show.
    for (const auto& [path, content] : std::initializer_list<std::pair<QString, QByteArray>>{
             {"no-such-root/proc/cpuinfo", "processor\t: 0\nmodel name\t: Test CPU 3000\n"},
             {"no-such-root/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "performance\n"}}) {
        QDir().mkpath(QFileInfo(dir.filePath(path)).path());
        QFile file(dir.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Measure({19008, 10000});
    // The measurement in the middle must leave no trace: two entries remain, and the third
    // measurement gets the number 2.
    Measure({19008}, {"--ohne-verlauf"});
    Measure({10000, 10000, 10000});
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].source, HistoryEntry::Source::CommandLine);
    EXPECT_EQ(entries[0].ValidScores(), (std::vector<std::int32_t>{5891, 13000}));
    EXPECT_EQ(entries[0].conditions.clockMHz, 2599);
    EXPECT_EQ(entries[0].clockBeforeMHz, 2000);
    EXPECT_EQ(entries[0].conditions.version, QStringLiteral(KW_VERSION));
    EXPECT_EQ(entries[0].conditions.processorModel, QStringLiteral("Test CPU 3000"));
    EXPECT_EQ(entries[0].conditions.governor, QStringLiteral("performance"));

    out.clear();
    ASSERT_EQ(Run({"--verlauf", "--json"}), ExitSuccess) << err.toStdString();
    const QJsonArray shown = Json()["entries"].toArray();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].toObject()["number"].toInt(), 2);
    // The change is that of the medians: (5891 + 13000) / 2 = 9445.5 for the first entry and 13000
    // for the second, a rise of 37.63 % when rounded to two places.
    EXPECT_DOUBLE_EQ(shown[1].toObject()["change_from_previous_percent"].toDouble(),
                     std::round((13000.0 / 9445.5 - 1) * 10000) / 100);

    out.clear();
    ASSERT_EQ(Run({"--verlauf", "--csv"}), ExitSuccess);
    // Trimmed first, as the last line end would otherwise give a fourth, empty line beside the
    // header and the two entries.
    const QStringList lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("number,time,source,runs,valid_runs,median_score"));
    EXPECT_TRUE(lines[2].startsWith("2,")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(",command_line,3,3,13000,13000,2599,true,")) << lines[2].toStdString();

    out.clear();
    ASSERT_EQ(Run({"--verlauf"}), ExitSuccess);
    EXPECT_TRUE(out.contains("Befehl")) << out.toStdString();
    // The machine it was measured on, once: later entries name only what changed.
    EXPECT_EQ(out.count("gemessen mit Prozessor: Test CPU 3000; Taktregler: performance"), 1) << out.toStdString();
}

// A chart path that cannot be written: refused with its reason before the table, exit 1,
// as the stability test and the core map refuse it; nothing left behind.
TEST_F(HistoryCommands, AnUnwritableChartIsRefusedBeforeTheTable)
{
    Measure({19008});
    // A folder takes the place of the second chart, so there the parent exists and the file still
    // cannot be written. The first path fails because the folders above it are missing.
    QDir().mkpath(dir.filePath("ordner.svg"));
    for (const QString& chart : {dir.filePath("no/such/folder/v.svg"), dir.filePath("ordner.svg")}) {
        out.clear();
        err.clear();
        EXPECT_EQ(Run({"--verlauf", "--diagramm=" + chart}), ExitRuntimeError);
        EXPECT_TRUE(err.contains(QStringLiteral("Das Diagramm „%1“ kann nicht geschrieben werden: ").arg(chart)))
            << err.toStdString();
        // With an empty reason the line would end right after the colon and the space.
        EXPECT_FALSE(err.contains(QStringLiteral("werden: \n"))) << "with the reason";
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    // Hidden files are listed too, since the names looked for begin with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".kringelwert-").size(), 0);
}

TEST_F(HistoryCommands, AHistoryThatCannotBeWrittenExits9AfterTheReport)
{
    QFile blocker(dir.filePath("daten"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
    blocker.close();
    elapsed = {19008};
    // The exit code speaks for the history alone. The document on out must be complete, because
    // the runs are done and a script can still use their figures.
    EXPECT_EQ(Run({"--runs=1", "--json"}), ExitHistoryFailed);
    EXPECT_EQ(Json()["summary"].toObject()["valid_runs"].toInt(), 1) << "the measurement is still reported";
    EXPECT_TRUE(err.contains("nicht im Verlauf")) << err.toStdString();
    elapsed = {19008};
    EXPECT_EQ(Run({"--runs=1", "--ohne-verlauf"}), ExitSuccess) << "scripts leave the history out";
}

TEST_F(HistoryCommands, ANewerHistoryIsLeftAsItIs)
{
    QDir().mkpath(historyFolder);
    QFile newer(HistoryFile(historyFolder).Path());
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("{\"kringelwert_history\":9}\n");
    newer.close();
    EXPECT_EQ(Run({"--verlauf"}), ExitHistoryFailed);
    EXPECT_TRUE(err.contains("neuere Format 9")) << err.toStdString();
    elapsed = {19008};
    EXPECT_EQ(Run({"--runs=1"}), ExitHistoryFailed);
    // The line written above has 26 bytes with its line end. Neither showing the history nor the
    // measurement after it may append to a file whose format the command does not know.
    EXPECT_EQ(QFileInfo(newer).size(), 26) << "not a byte added";
}

// One removal from a history of three entries. The field answer is what the user replies when
// asked, and left counts the entries that must remain.
struct RemovalCase {
    const char* name;
    QStringList args;
    std::optional<bool> answer; // nothing: no terminal
    int exitCode;
    std::size_t left;
};

class Removal : public HistoryCommands, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, AsksOnATerminalAndElseOnlyWithJa)
{
    const RemovalCase& c = GetParam();
    // Three equal entries to remove from: number 2 leaves two of them, letzte:2 leaves one and
    // alle leaves none.
    for (int i = 0; i < 3; ++i)
        Measure({19008});
    int asked = 0;
    // Without an answer no callback is set at all, which differs from one that says no. The
    // counter shows a question that was put needlessly, even when the entries left are right.
    if (c.answer)
        confirm = [&](const QString&) {
            ++asked;
            return *c.answer;
        };
    EXPECT_EQ(Run(c.args), c.exitCode) << err.toStdString();
    EXPECT_EQ(Entries().size(), c.left);
    // One question where somebody can answer and --ja is absent, otherwise none. The row
    // ja_asks_nothing has a callback that would say yes, and it must still not be called.
    EXPECT_EQ(asked, c.answer && !c.args.contains("--ja") ? 1 : 0);
}

// Without a terminal and without --ja the command is refused and all three entries stay. Answering
// no is not an error: the command succeeds and removes nothing. Number 4 in a history of three is
// refused as a wrong option, not passed over as an empty removal.
INSTANTIATE_TEST_SUITE_P(
    Headless, Removal,
    ::testing::Values(RemovalCase{"no_terminal", {"--verlauf-loeschen=2"}, std::nullopt, ExitUsage, 3},
                      RemovalCase{"no_terminal_ja", {"--verlauf-loeschen=2", "--ja"}, std::nullopt, ExitSuccess, 2},
                      RemovalCase{"answered_no", {"--verlauf-loeschen=alle"}, false, ExitSuccess, 3},
                      RemovalCase{"answered_yes", {"--verlauf-loeschen=alle"}, true, ExitSuccess, 0},
                      RemovalCase{"ja_asks_nothing", {"--verlauf-loeschen=letzte:2", "--ja"}, true, ExitSuccess, 1},
                      RemovalCase{"beyond_the_end", {"--verlauf-loeschen=4", "--ja"}, std::nullopt, ExitUsage, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryCommands, ComparesReportsAndEntries)
{
    // Entry 1 scores about 5891 in each run and entry 2 about 13000. The scatter inside each is
    // tiny beside the distance between them, so the verdict does not hang on a limit.
    Measure({19008, 19000, 19010});
    const QString report = dir.filePath("vorher.json");
    Measure({10000, 10010, 9990}, {"--json"});
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Measure clears out before its run, so it holds the JSON report alone. The report has to be
    // stored here, before the next clear, and the file closed before the command reads it.
    f.write(out.toUtf8());
    f.close();

    out.clear();
    ASSERT_EQ(Run({"--vergleich", "1", report, "--json"}), ExitSuccess) << err.toStdString();
    EXPECT_EQ(Json()["verdict"].toString(), "faster");
    EXPECT_EQ(Json()["a"].toObject()["runs"].toInt(), 3);

    out.clear();
    ASSERT_EQ(Run({"--vergleich", "1", "2"}), ExitSuccess) << err.toStdString();
    EXPECT_TRUE(out.contains("B ist schneller als A")) << out.toStdString();

    // An entry number that does not exist and a missing second side are wrong options. A report
    // file that is not there ends with ExitHistoryFailed, as the check after the loop shows.
    for (const QStringList& bad : {QStringList{"--vergleich", "1", "9"}, QStringList{"--vergleich", "1"}})
        EXPECT_EQ(Run(bad), ExitUsage) << bad.join(' ').toStdString();
    EXPECT_EQ(Run({"--vergleich", "1", dir.filePath("fehlt.json")}), ExitHistoryFailed);
}

TEST_F(SendThroughSendmail, AFailedSendKeepsTheEntryToSendLater)
{
    // This fixture keeps no history of its own accord, so the folder is set here. The first
    // command measures, stores the entry and then fails to send; the second sends the stored entry
    // without a new measurement.
    historyFolder = dir.filePath("verlauf");
    SendmailTransport refusing(WriteFake("exit 75"));
    mail = &refusing;
    elapsed = {19008, 10000};
    ASSERT_EQ(Run({"--runs=2", "--senden", "--nick=Kalle", "--absender=kalle@example.de"}), ExitSendFailed);
    ASSERT_EQ(HistoryFile(historyFolder).Load().entries.size(), 1u) << "the measurement is not lost";

    // Replaces the script at the same path, and its cat overwrites mail.eml. What Mail() returns
    // below is therefore the second mail and not the one the refusing script had already read.
    SendmailTransport working(WriteFake("exit 0"));
    mail = &working;
    err.clear();
    ASSERT_EQ(Run({"--senden", "--eintrag=1", "--nick=Kalle", "--absender=kalle@example.de"}), ExitSuccess)
        << err.toStdString();
    const test::MimeMail m = test::ReadMime(Mail());
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_EQ(m.attachments[0].content, ResultFile::Content(2599, 13000)) << "the entry's best run and clock";
    const QJsonObject report = QJsonDocument::fromJson(m.attachments[1].content).object();
    EXPECT_EQ(report["runs"].toArray().size(), 2);
    EXPECT_TRUE(report["valid"].toBool());
    // A run that was valid when it was measured must still carry the expected fingerprint in the
    // report sent from the history.
    EXPECT_EQ(report["runs"].toArray()[1].toObject()["fingerprint"].toString(),
              report["expected_fingerprint"].toString());
    EXPECT_TRUE(err.contains("Eintrag 1 vom")) << err.toStdString();

    // Only entry 1 exists, as sending it again added no second one.
    EXPECT_EQ(Run({"--senden", "--eintrag=2", "--nick=Kalle", "--absender=kalle@example.de"}), ExitUsage);
    EXPECT_EQ(Run({"--eintrag=1"}), ExitUsage) << "--eintrag only with --senden";
}

// The three flags are executable, named and measured. The last is true just where a script can be
// started, because such a program shows its refusal only when it is handed the mail, after the
// runs. In the row with status 75 the script prints two lines of its own, and both must follow the
// status in their order.
INSTANTIATE_TEST_SUITE_P(
    Headless, SendMailProgram,
    ::testing::Values(
        MailProgramCase{
            "NoneInstalled",
            nullptr,
            false,
            false,
            false,
            {"kein Mailprogramm installiert", "--mailprogramm", "KRINGELWERT_SENDMAIL", "Es wurde nichts gemessen"}},
        MailProgramCase{
            "NamedMissing", nullptr, false, true, false, {"Das Mailprogramm %1 gibt es nicht.", "nichts gemessen"}},
        MailProgramCase{"NamedNotExecutable",
                        "exit 0",
                        false,
                        true,
                        false,
                        {"Das Mailprogramm %1 ist keine ausführbare Datei.", "nichts gemessen"}},
        MailProgramCase{"Exits75WithTheCauseBeforeTheSummary",
                        "echo 'sendmail: cannot connect to 127.0.0.1, port 2599: Connection refused' >&2\n"
                        "echo 'sendmail: could not send mail (account default from /home/k/.msmtprc)' >&2\nexit 75",
                        true,
                        false,
                        true,
                        {"Gesendet wird an", "Das Mailprogramm %1 endete mit Status 75",
                         "cannot connect to 127.0.0.1, port 2599", "could not send mail"}},
        MailProgramCase{"NamedRefuses",
                        "echo 'sendmail: account default not found' >&2\nexit 78",
                        true,
                        true,
                        true,
                        {"mit Status 78", "account default not found"}},
        MailProgramCase{"Hangs",
                        "sleep 30",
                        true,
                        false,
                        true,
                        {"Das Mailprogramm %1 wurde beendet, weil es nicht rechtzeitig fertig wurde."}}),
    [](const auto& info) { return std::string(info.param.what); });

// --vergleichswerte: the best of result.bh, and after a measurement its median, placed
// among a collector's figures for the machine's own model; nothing measured without --runs.
class References : public Headless {
protected:
    // Prepares the processor's name and a ranking that has figures for it. The name has two spaces
    // in cpuinfo and one in the ranking, so the two match only if several spaces count as one.
    void SetUp() override
    {
        // QCoreApplication refers to argc and argv for as long as it lives, so they have to be
        // static. A process may have only one instance, hence the question whether another fixture
        // has already made it.
        static int argc = 1;
        static char name[] = "cli_tests";
        static char* argv[] = {name, nullptr};
        // The loader's event loop; kept for the whole process.
        static QCoreApplication* application =
            QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
        (void)application;
        // QFile creates no folders, so this one must be there before cpuinfo is written.
        ASSERT_TRUE(QDir().mkpath(dir.filePath("no-such-root/proc")));
        WriteFile("no-such-root/proc/cpuinfo", "processor\t: 0\nmodel name\t: Test  CPU 3000\n");
        WriteFile("rangliste.json", R"({"format": 2, "generated_at": "2026-12-15T10:00:00Z", "entries": [],
            "models": [{"processor_model": "Test CPU 3000", "median_score": 8000, "best_score": 12000, "results": 4}],
            "distribution": {"count": 9, "min_score": 1000, "max_score": 20000,
                             "percentiles": {"50": 6000}}})");
    }
    // The ASSERT needs a function that returns void, and it ends this helper only, not the test
    // that calls it. The bytes reach the disk when f is destroyed at the end.
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Formats with the default locale, so that the expected texts have the digit grouping of the
    // output on any machine.
    static QString N(qint64 n) { return QLocale().toString(n); }
};

TEST_F(References, PlaceTheStoredBestWithoutMeasuring)
{
    ResultFile(workingDirectory).SaveBestResult(3000, 4000);
    EXPECT_EQ(Run({"--vergleichswerte=" + dir.filePath("rangliste.json")}), ExitSuccess) << err.toStdString();
    EXPECT_TRUE(events.isEmpty()) << "nothing is measured: " << events.join(' ').toStdString();
    EXPECT_TRUE(out.contains(
        QStringLiteral("Prozessor „Test CPU 3000“: Median %1 Kw, Bestwert %2 Kw; Absender: 4").arg(N(8000), N(12000))))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Bestwert (result.bh): %1 Kw").arg(N(4000)))) << out.toStdString();
    // 4000 is 50 % of the model's median of 8000 and 33 % of its best score of 12000, the latter
    // cut from 33.3. The share in the check below lies between two known points: 1000 is the
    // lowest score with 0 % and 6000 stands at 50 %, so 4000 comes to (4000 - 1000) / (6000 -
    // 1000) of 50 %, which is 30 %.
    EXPECT_TRUE(out.contains(QStringLiteral("50 % des Medians und 33 % des Bestwerts"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("besser als etwa 30 % aller 9 Ergebnisse"))) << out.toStdString();
}

TEST_F(References, PlaceTheMeasurementsMedianAfterItsReport)
{
    elapsed = {19008};
    EXPECT_EQ(Run({"--runs=1", "--vergleichswerte=" + dir.filePath("rangliste.json")}), ExitSuccess)
        << err.toStdString();
    EXPECT_TRUE(events.contains("t"));
    // 19008 ms give 5891 points. A position above 0 means that other text, the report, stands
    // before this line; -1 would mean that the line is missing.
    const qsizetype placed = out.indexOf(QStringLiteral("Diese Messung (Median, Läufe: 1): %1 Kw").arg(N(5891)));
    EXPECT_GT(placed, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("result.bh")) << "no result.bh, no line for it";
}

TEST_F(References, NoFiguresExitWith10AndBadOptionsWith2)
{
    EXPECT_EQ(Run({"--vergleichswerte=" + dir.filePath("none.json")}), ExitNoReferences);
    EXPECT_TRUE(err.contains("ließen sich nicht laden")) << err.toStdString();
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();

    // A file that can be read but holds no JSON gives the same exit code as a missing one; only
    // the message tells the two apart.
    WriteFile("bad.json", "<html>");
    EXPECT_EQ(Run({"--vergleichswerte=" + dir.filePath("bad.json")}), ExitNoReferences);
    EXPECT_TRUE(err.contains("Die Vergleichswerte sind unbrauchbar: kein gültiges JSON")) << err.toStdString();

    // There is no x.json either, and still the code is ExitUsage: options that do not go together
    // count before the question whether the figures can be loaded.
    EXPECT_EQ(Run({"--json", "--vergleichswerte=x.json"}), ExitUsage);
    EXPECT_EQ(Run({"--dauertest=1s", "--vergleichswerte=x.json"}), ExitUsage);
    // An empty value asks for the default source. Where one is set, the result would depend on
    // what is found there, so this part runs only without one.
    if (ReferenceSettings::DefaultSource().isEmpty()) {
        EXPECT_EQ(Run({"--vergleichswerte="}), ExitUsage);
        EXPECT_TRUE(err.contains("keine Vorgabe-Adresse")) << err.toStdString();
    }
}

TEST(ComposedResultMail, OneAttachmentStaysAsTheWindowSendsIt)
{
    // The window's message: one file, an octet stream, whatever the name of the file on disk.
    MapiRecipDesc to{0, MAPI_TO, "Rangliste", "rangliste@example.de", 0, nullptr};
    // The path leads to no file, so the content checked below can only come from the bytes handed
    // to Compose.
    MapiFileDesc file{0, 0, MapiNoPosition, "/nowhere/result.bh", "Ergebnis.bh", nullptr};
    const MapiMessage message{
        0, "Kringelwert-Ergebnis", "Kringelwert-Ergebnis", nullptr, nullptr, nullptr, 0, nullptr, 1, &to, 1, &file};
    const test::MimeMail m = test::ReadMime(MailComposer::Compose(message, {ResultFile::Content(2599, 5891)}));
    ASSERT_EQ(m.attachments.size(), 1);
    EXPECT_EQ(m.attachments[0].contentType, "application/octet-stream");
    EXPECT_EQ(m.attachments[0].transferEncoding, "base64");
    EXPECT_EQ(m.attachments[0].content, ResultFile::Content(2599, 5891));
}

// When more than one thing goes wrong, the code names the one a script must not miss.
struct OutcomeRow {
    const char* name;
    RunOutcome outcome;
    ExitCode code;
    friend void PrintTo(const OutcomeRow& r, std::ostream* os) { *os << r.name; }
};

// The rows pin two orders. A wrong picture comes before a hardware error, then a crash, no
// picture, an interruption and other failures. A failed send comes before a failed save, then the
// history, missing references and other failures. A new kind of failure needs a place in these
// orders and a row for each neighbour.
class ExitCodeRules : public ::testing::TestWithParam<OutcomeRow> {};

TEST_P(ExitCodeRules, NameTheOutcomeAScriptMustNotMiss)
{
    EXPECT_EQ(ExitCodeFor(GetParam().outcome), GetParam().code);
}

// Fields: wrong picture, send failed, save failed, interrupted, other failure (then by name).
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExitCodeRules,
    ::testing::Values(
        OutcomeRow{"AllWell", {}, ExitSuccess},
        OutcomeRow{"SaveFailed", {false, false, true, false, false}, ExitSaveFailed},
        OutcomeRow{"SendFailed", {false, true, false, false, false}, ExitSendFailed},
        OutcomeRow{"SaveAndSendFailed", {false, true, true, false, false}, ExitSendFailed},
        OutcomeRow{"WrongPicture", {true, false, false, false, false}, ExitWrongPicture},
        OutcomeRow{"WrongPictureAndNothingSent", {true, true, false, false, false}, ExitWrongPicture},
        OutcomeRow{"WrongPictureAndSaveFailed", {true, false, true, false, false}, ExitWrongPicture},
        OutcomeRow{"Interrupted", {false, false, false, true, false}, ExitInterrupted},
        OutcomeRow{"WrongPictureThenCtrlC", {true, false, false, true, false}, ExitWrongPicture},
        OutcomeRow{"DiagramFailed", {false, false, false, false, true}, ExitRuntimeError},
        OutcomeRow{"InterruptedAndDiagramFailed", {false, false, false, true, true}, ExitInterrupted},
        OutcomeRow{"WrongPictureAndDiagramFailed", {true, false, false, false, true}, ExitWrongPicture},
        OutcomeRow{"HardwareErrorThenCtrlC", {.interrupted = true, .hardwareError = true}, ExitHardwareError},
        OutcomeRow{"WrongPictureAndHardwareError", {.wrongPicture = true, .hardwareError = true}, ExitWrongPicture},
        OutcomeRow{"CrashedThenCtrlC", {.interrupted = true, .crashed = true}, ExitCrashed},
        OutcomeRow{"HardwareErrorAndCrash", {.hardwareError = true, .crashed = true}, ExitHardwareError},
        OutcomeRow{"NoPictureThenCtrlC", {.interrupted = true, .noPicture = true}, ExitNoPicture},
        OutcomeRow{"CrashWithNoPicture", {.crashed = true, .noPicture = true}, ExitCrashed},
        OutcomeRow{"HistoryFailed", {.historyFailed = true}, ExitHistoryFailed},
        OutcomeRow{"HistoryAndSendFailed", {.sendFailed = true, .historyFailed = true}, ExitSendFailed},
        OutcomeRow{"HistoryAndSaveFailed", {.saveFailed = true, .historyFailed = true}, ExitSaveFailed},
        OutcomeRow{"NoReferences", {.noReferences = true}, ExitNoReferences},
        OutcomeRow{"NoReferencesAndHistoryFailed", {.historyFailed = true, .noReferences = true}, ExitHistoryFailed},
        OutcomeRow{"NoReferencesAndDiagramFailed", {.otherFailure = true, .noReferences = true}, ExitNoReferences}),
    [](const auto& info) { return std::string(info.param.name); });

// The stability test's and the core map's ending: each verdict's code, and a diagram that
// could not be written said on the error output, outweighed by every verdict but a pass.
struct EndingRow {
    // One verdict, with or without a failed diagram, and the exit code that must come of it.
    const char* name;
    StabilityVerdict verdict;
    bool diagramFailed;
    ExitCode code;
    friend void PrintTo(const EndingRow& r, std::ostream* os) { *os << r.name; }
};

class TestEndingRules : public ::testing::TestWithParam<EndingRow> {};

TEST_P(TestEndingRules, GiveTheVerdictsCodeAndSayWhatBecameOfTheDiagram)
{
    // Starts with the verdict alone; a text in diagramError is what marks the diagram as failed.
    TestOutcome outcome{GetParam().verdict, std::nullopt};
    if (GetParam().diagramFailed)
        outcome.diagramError = QStringLiteral("Das Diagramm „/x/lauf.svg“ kann nicht geschrieben werden.");
    QString out;
    QString err;
    ExitCode code{};
    {
        // The inner scope ends the capture before out and err are compared.
        CapturedOutput captured(out, err);
        code = ExitCodeFor(outcome, captured.err);
    }
    EXPECT_EQ(code, GetParam().code);
    // The message must appear whenever the diagram failed, also where the verdict decides the exit
    // code. It begins with the program's name and ends with a line break.
    EXPECT_EQ(err,
              GetParam().diagramFailed
                  ? QStringLiteral("kringelwert: Das Diagramm „/x/lauf.svg“ kann nicht geschrieben werden.\n")
                  : QString());
    EXPECT_TRUE(out.isEmpty());
}

// Only a pass gives way to the diagram: its code becomes ExitRuntimeError, so a script learns that
// the file is missing. WrongPicture, Interrupted and Crashed keep their own codes in the rows with
// a failed diagram.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, TestEndingRules,
    ::testing::Values(EndingRow{"Passed", StabilityVerdict::Passed, false, ExitSuccess},
                      EndingRow{"PassedWithoutItsDiagram", StabilityVerdict::Passed, true, ExitRuntimeError},
                      EndingRow{"WrongPicture", StabilityVerdict::WrongPicture, true, ExitWrongPicture},
                      EndingRow{"Interrupted", StabilityVerdict::Interrupted, true, ExitInterrupted},
                      EndingRow{"HardwareError", StabilityVerdict::HardwareError, false, ExitHardwareError},
                      EndingRow{"Crashed", StabilityVerdict::Crashed, true, ExitCrashed},
                      EndingRow{"NoPicture", StabilityVerdict::NoPicture, false, ExitNoPicture}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw

namespace kw {
namespace {

// --senden over HTTPS against a loopback collector of the test's own: the very mail is
// posted, the answer is told (and carried by the JSON document), the way a send goes is
// chosen before anything is measured; --vergleich takes a shared entry's link.
class SendOverHttps : public Headless {
protected:
    // Runs once for each suite built on this fixture, after its last test. By then the last
    // fixture object is gone, and the server with it.
    static void TearDownTestSuite() { test::LoopbackHttps::LetNetworkThreadsEnd(); }
    // The exchanges' event loop, there before the server is made; kept for the whole process.
    static bool Application()
    {
        // The application takes argc by reference, so argc has to outlive it. An instance made by
        // another fixture is used as it is. The function returns a value only so that a member can
        // be initialised with the call.
        static int argc = 1;
        static char name[] = "cli_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication* application =
            QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
        (void)application;
        return true;
    }
    void SetUp() override
    {
        // A skip in SetUp keeps the body of the test from running, so without TLS these tests
        // count as skipped and not as failed.
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "Qt has no TLS backend here";
        ASSERT_TRUE(server.Ready()) << "openssl could not make a certificate";
        // The recorder takes the place of the mail program, and its count of calls shows whether a
        // result went out by mail after all.
        mail = &recorder;
    }
    // The options of a valid sender, with the server's own certificate as the authority, because
    // no authority known to the system has signed it. The collector is left out, so a test that
    // wants to reach the server must name it with --sammler or set collectorAddress.
    QStringList Sending(QStringList more = {}) const
    {
        return QStringList{"--senden", "--nick=Kalle", "--absender=kalle@example.de",
                           "--ca-zertifikat=" + server.certificatePath}
        + more;
    }
    void Answer(const QByteArray& status, const QByteArray& body, const QByteArray& headers = {})
    {
        // The byte arrays are captured by value, since the handler is called long after the
        // parameters of Answer are gone. Every request gets this reply until the next call of
        // Answer.
        server.handler = [=](const test::LoopbackHttps::Request&) {
            return test::LoopbackHttps::Reply::Json(status, body, headers);
        };
    }
    // The mail program's stand-in: it must stay untouched while sending goes over HTTPS.
    class Recorder : public MailTransport {
    public:
        int calls = 0;
        std::uint32_t MAPISendMail(std::uintptr_t, std::uintptr_t, const MapiMessage&, std::uint32_t,
                                   std::uint32_t) override
        {
            ++calls;
            return SUCCESS_SUCCESS;
        }
    } recorder;
    // Members are initialised in the order of their declaration: the application first, then the
    // folder for the certificates, then the server, which needs both. Below the server this line
    // would come too late for the server's event loop.
    bool application = Application();
    QTemporaryDir certificates;
    test::LoopbackHttps server{certificates.path()};
};

TEST_F(SendOverHttps, PostsTheVeryMailAndTellsThePlace)
{
    Answer("200 OK", R"({"status":"accepted","place":17,"of":1234,"model":"Test CPU","model_place":5,
        "model_of":40,"link":"https://example.org/eintrag/k1.html"})");
    elapsed = {19008, 10000};
    ASSERT_EQ(Run(Sending({"--runs=2", "--json", "--sammler=" + server.Url("/senden")})), ExitSuccess)
        << err.toStdString();
    EXPECT_EQ(recorder.calls, 0) << "no mail goes out";
    // Fatal because requests[0] is read below, and exact because one result must be posted once,
    // not again after the answer.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].Header("Content-Type"), "message/rfc822");

    // The body is the mail --senden would hand the mail program.
    const test::MimeMail m = test::ReadMime(server.requests[0].body);
    ASSERT_TRUE(m.parsed);
    EXPECT_EQ(m.fromNames, QStringList{"Kalle"});
    EXPECT_EQ(m.fromAddresses, QStringList{"kalle@example.de"});
    EXPECT_EQ(m.toAddresses, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_EQ(m.attachments[0].content, ResultFile::Content(2599, 13000));
    // The document on stdout is the report sent, with the answer beside it.
    QJsonObject document = QJsonDocument::fromJson(out.toUtf8()).object();
    // Taking the answer out of the document leaves just the report, which must equal the one in
    // the mail. A field that stood in only one of them would fail the next check.
    const QJsonObject answer = document.take("submission").toObject();
    EXPECT_EQ(document, QJsonDocument::fromJson(m.attachments[1].content).object());
    EXPECT_EQ(answer["status"].toString(), "accepted");
    EXPECT_EQ(answer["place"].toInt(), 17);
    EXPECT_EQ(answer["link"].toString(), "https://example.org/eintrag/k1.html");

    // The number 1234 is grouped as the default locale does it, so the expected text is put
    // together here and not written out.
    const QString place =
        QStringLiteral("Angenommen: Platz 17 von %1; 5. von 40 mit Test CPU.").arg(QLocale().toString(1234));
    EXPECT_TRUE(err.contains(place)) << err.toStdString();
    EXPECT_TRUE(err.contains("Eintrag: https://example.org/eintrag/k1.html")) << err.toStdString();
    EXPECT_TRUE(err.contains("Gesendet wird über HTTPS an den Sammler " + server.Url("/senden"))) << err.toStdString();
}

// One reply of the collector and what the command makes of it. The field trusted decides whether
// the server's certificate is passed as authority; without it the connection fails before the
// reply matters.
struct HttpsCase {
    const char* what;
    QByteArray status;
    QByteArray body;
    QByteArray headers;
    bool trusted;
    int exitCode;
    const char* message;
};
void PrintTo(const HttpsCase& c, std::ostream* os)
{
    *os << c.what;
}

class SendOverHttpsAnswers : public SendOverHttps, public ::testing::WithParamInterface<HttpsCase> {};

// What is no delivery exits with 6 and the reason; "known" is a success.
TEST_P(SendOverHttpsAnswers, ExitCodeAndWords)
{
    const HttpsCase& c = GetParam();
    Answer(c.status, c.body, c.headers);
    collectorAddress = server.Url("/senden"); // the default, as from KRINGELWERT_SAMMLER
    // Written out and not taken from Sending, which passes the certificate in every case, while
    // the row Untrusted needs a command without it.
    QStringList args{"--runs=1", "--senden", "--nick=Kalle", "--absender=kalle@example.de"};
    if (c.trusted)
        args << "--ca-zertifikat=" + server.certificatePath;
    elapsed = {19008};
    EXPECT_EQ(Run(args), c.exitCode) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
    EXPECT_EQ(recorder.calls, 0);
}

// The status in the body decides, not the HTTP status: the refused result arrives with 200 OK and
// is still a failed send. The busy row gets its 60 seconds from the Retry-After header. In the
// last row the server would accept the result, but the client breaks off the connection first.
INSTANTIATE_TEST_SUITE_P(
    Headless, SendOverHttpsAnswers,
    ::testing::Values(HttpsCase{"Known", "200 OK", R"({"status":"known"})", {}, true, ExitSuccess, "Schon bekannt"},
                      HttpsCase{"Refused",
                                "200 OK",
                                R"({"status":"refused","reason":"Zu schnell für den Takt."})",
                                {},
                                true,
                                ExitSendFailed,
                                "Abgelehnt: Zu schnell für den Takt."},
                      HttpsCase{"Busy", "503 Service Unavailable", R"({"status":"error","error":"busy"})",
                                "Retry-After: 60\r\n", true, ExitSendFailed,
                                "später noch einmal senden (in 60 Sekunden)"},
                      HttpsCase{"Untrusted",
                                "200 OK",
                                R"({"status":"accepted"})",
                                {},
                                false,
                                ExitSendFailed,
                                "die sichere Verbindung (TLS) ist gescheitert"}),
    [](const auto& info) { return std::string(info.param.what); });

// The way is chosen before anything is measured: mail when asked for, an unusable address
// or authority file refused without a measurement.
TEST_F(SendOverHttps, TheWayIsChosenBeforeMeasuring)
{
    Answer("200 OK", R"({"status":"accepted"})");
    collectorAddress = server.Url("/senden");
    // Two times are queued, but only the run sent by mail may use one. The calls after it have to
    // end before the clock is read.
    elapsed = {19008, 19008};
    EXPECT_EQ(Run({"--runs=1", "--senden", "--nick=Kalle", "--absender=kalle@example.de", "--per-mail"}), ExitSuccess)
        << err.toStdString();
    EXPECT_EQ(recorder.calls, 1) << "--per-mail mails although an address is set";
    EXPECT_TRUE(server.requests.isEmpty());

    collectorAddress = "http://127.0.0.1:9/senden";
    // The run sent by mail did read the clock, so its events must go before the checks that
    // nothing is measured.
    events.clear();
    EXPECT_EQ(Run({"--runs=1", "--senden", "--nick=Kalle", "--absender=kalle@example.de"}), ExitSendFailed);
    EXPECT_TRUE(err.contains("https://")) << err.toStdString();
    EXPECT_TRUE(events.isEmpty()) << "nothing is measured";

    collectorAddress.clear();
    EXPECT_EQ(Run(Sending({"--runs=1", "--ca-zertifikat=" + dir.filePath("none.pem")})), ExitSendFailed);
    EXPECT_TRUE(events.isEmpty()) << "nothing is measured";
    EXPECT_TRUE(server.requests.isEmpty());

    // A collector must have an https address and cannot be combined with --per-mail or
    // --mailprogramm, which both choose the other way. The last three rows show that the options
    // for sending are refused without --senden.
    for (const QStringList& bad :
         {QStringList{"--senden", "--nick=K", "--absender=k@e.de", "--sammler=http://e.org/senden"},
          QStringList{"--senden", "--nick=K", "--absender=k@e.de", "--sammler=https://e.org/", "--per-mail"},
          QStringList{"--senden", "--nick=K", "--absender=k@e.de", "--sammler=https://e.org/", "--mailprogramm=x"},
          QStringList{"--sammler=https://e.org/"}, QStringList{"--per-mail"}, QStringList{"--ca-zertifikat=x.pem"}})
        EXPECT_EQ(Run(bad), ExitUsage) << bad.join(' ').toStdString();
}

// A history entry sent again over HTTPS; with --json the answer alone on stdout.
TEST_F(SendOverHttps, AnEntryWithItsAnswerAsJson)
{
    historyFolder = dir.filePath("verlauf");
    elapsed = {19008};
    // This run only fills the history. It sends nothing, so the request counted below is the one
    // for the entry.
    ASSERT_EQ(Run({"--runs=1"}), ExitSuccess);
    Answer("200 OK", R"({"status":"known","place":2,"of":3})");
    // The text report of the first run is still in out and would keep the answer from being read
    // as JSON.
    out.clear();
    ASSERT_EQ(Run(Sending({"--eintrag=1", "--json", "--sammler=" + server.Url("/senden")})), ExitSuccess)
        << err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(answer["status"].toString(), "known");
    EXPECT_EQ(answer["place"].toInt(), 2);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(test::ReadMime(server.requests[0].body).attachments.size(), 2);

    // The entry keeps the answer; the line is the line it was, with "sent" beside, under
    // the same format, so that a reader without it reads the entry as before.
    const std::vector<HistoryEntry> entries = HistoryFile(historyFolder).Load().entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].sent["status"].toString(), "known");
    EXPECT_EQ(entries[0].sent["place"].toInt(), 2);
    EXPECT_EQ(entries[0].sent["collector"].toString(), server.Url("/senden"));
    QFile file(HistoryFile(historyFolder).Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Guards lines[1]: the first line of the file is the header with the format, the second is the
    // entry.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "{\"kringelwert_history\":1}");
    QJsonObject line = QJsonDocument::fromJson(lines[1]).object();
    // What is left without the answer must equal what Json() makes of the entry. Json() therefore
    // leaves the answer out, and code that adds it there would break this check.
    line.remove("sent");
    EXPECT_EQ(line, entries[0].Json());

    // Refused: nothing is kept, the entry stays as it was.
    Answer("200 OK", R"({"status":"refused","reason":"nein"})");
    // A refusal is an answer too, but it must not replace the one kept from the send that
    // succeeded.
    EXPECT_EQ(Run(Sending({"--eintrag=1", "--sammler=" + server.Url("/senden")})), ExitSendFailed);
    EXPECT_EQ(HistoryFile(historyFolder).Load().entries[0].sent["status"].toString(), "known");
}

// --vergleich with a shared entry's link gives the verdict of the same two local reports.
TEST_F(SendOverHttps, ComparesWithASharedEntrysReport)
{
    elapsed = {19008, 19100, 19050};
    ASSERT_EQ(Run({"--runs=3", "--json"}), ExitSuccess);
    // A copy of the first report, as out is cleared for the second one.
    const QByteArray a = out.toUtf8();
    out.clear();
    elapsed = {15000, 15100, 15050};
    ASSERT_EQ(Run({"--runs=3", "--json"}), ExitSuccess);
    const QByteArray b = out.toUtf8();
    for (const auto& [name, bytes] : {std::pair{"a.json", a}, std::pair{"b.json", b}}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Only the path ending in .json is served. A request for the .html page would get 404 and the
    // comparison would fail.
    server.handler = [b](const test::LoopbackHttps::Request& request) {
        return request.path == "/eintrag/k1.json" ? test::LoopbackHttps::Reply::Json("200 OK", b)
                                                  : test::LoopbackHttps::Reply::Json("404 Not Found", "{}");
    };

    out.clear();
    ASSERT_EQ(Run({"--vergleich", dir.filePath("a.json"), dir.filePath("b.json"), "--json"}), ExitSuccess);
    QJsonObject local = QJsonDocument::fromJson(out.toUtf8()).object();
    out.clear();
    // The link of the page with a fragment behind it. The request recorded below is for
    // /eintrag/k1.json, so the ending is exchanged and the fragment dropped before the report is
    // fetched.
    const QString link = server.Url("/eintrag/k1.html#platz");
    ASSERT_EQ(Run({"--vergleich", dir.filePath("a.json"), link, "--json", "--ca-zertifikat=" + server.certificatePath}),
              ExitSuccess)
        << err.toStdString();
    QJsonObject shared = QJsonDocument::fromJson(out.toUtf8()).object();
    // The result names the link as it was typed, not the address that was fetched.
    EXPECT_EQ(shared["b"].toObject()["source"].toString(), link);
    EXPECT_EQ(shared["verdict"].toString(), "faster") << "a run of 15 s against 19 s";
    // The source of side b is the one field that has to differ, a path in one document and the
    // link in the other. value() returns a copy, so the object without it must be put back before
    // the two are compared.
    for (QJsonObject* side : {&local, &shared}) {
        QJsonObject bSide = side->value("b").toObject();
        bSide.remove("source");
        side->insert("b", bSide);
    }
    EXPECT_EQ(local, shared) << "the same verdict as for the two files";
    // Comparing the two local files has asked the server for nothing, so the one request comes
    // from the link.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/eintrag/k1.json");

    // The handler does not know k2 and answers 404. A report that cannot be fetched ends with the
    // same code as a report file that is missing.
    EXPECT_EQ(Run({"--vergleich", dir.filePath("a.json"), server.Url("/eintrag/k2.html"),
                   "--ca-zertifikat=" + server.certificatePath}),
              ExitHistoryFailed);
    EXPECT_TRUE(err.contains("HTTP 404")) << err.toStdString();
    // The link that worked above now fails, since without --ca-zertifikat nothing vouches for the
    // server's certificate.
    EXPECT_EQ(Run({"--vergleich", dir.filePath("a.json"), link}), ExitHistoryFailed) << "an untrusted certificate";
    EXPECT_TRUE(err.contains("TLS")) << err.toStdString();
}

} // namespace
} // namespace kw
