// The real program, run the way a user runs it: without a display and without a Qt
// platform. Bad options, help and version, and one real measured drawing.
#include "bench/PictureFingerprint.h"
#include "platform/Version.h"
#include "report/ReportFormat.h"
#include "report/ReportReader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <utility>
#include <vector>
#include <sched.h>

namespace kw {
namespace {

// Starts the built executable as a child process and judges it from outside: by its exit code, its
// two output streams and the files it leaves. RunProgram covers the runs that go from start to
// end; it fixes environment and locale, waits, and hands back an Outcome for the test to compare.
// The tests for a full device and for signals drive QProcess themselves, because they redirect a
// stream or act while the program runs. JSON answers are parsed again here and compared field by
// field, with measured values blanked where two runs are set side by side.
struct Outcome {
    // Stays at -1 when the program did not start, ran into the timeout or died by a signal. A
    // normal exit on Linux gives 0 to 255, so -1 matches no expected code and such a run fails the
    // test.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program in German unless a locale is given ("en_US.UTF-8"), whatever the caller's is.
Outcome RunProgram(const QStringList& args, const QString& workingDirectory = QDir::tempPath(), int timeoutMs = 30000,
                   const QString& locale = QStringLiteral("C.UTF-8"))
{
    // Local on purpose: when the timeout below returns early, the QProcess destructor kills the
    // child and waits for its end, so no program outlives its test.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG; left in place, the caller's
    // setting would beat the locale given here and the expected texts would change language. The
    // display variables go so that the program has to manage without a screen even when the tests
    // are started from a desktop.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(name);
    env.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(KW_PROGRAM), args);
    Outcome o;
    // The order matters: exitStatus tells something only once the process has finished. On this
    // path both texts stay empty as well, so a failure message that prints them shows nothing.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return o;
    o.exitCode = process.exitCode();
    // The two channels are read apart, which lets a test demand that one of them is empty. Both
    // are decoded as UTF-8, since the expected texts hold umlauts and typographic quotes.
    o.out = QString::fromUtf8(process.readAllStandardOutput());
    o.err = QString::fromUtf8(process.readAllStandardError());
    return o;
}

// A command line the program must refuse, without the program's name in front. The expected text
// is a part of the message, kept as UTF-8 bytes and decoded when it is compared.
struct BadCase {
    QStringList args;
    const char* names; // what the message must name
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it a failing case would be shown as raw bytes instead of its command line.
void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.args.join(' ').toStdString();
}

class BadInvocation : public ::testing::TestWithParam<BadCase> {};

// Standard output must stay empty, so that a script reading it gets no usage text in place of a
// result. The expected German wording relies on the default locale of RunProgram.
TEST_P(BadInvocation, NamesTheOptionShowsTheUsageAndExitsWith2)
{
    const Outcome o = RunProgram(GetParam().args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
    EXPECT_TRUE(o.err.startsWith("kringelwert: ")) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QString::fromUtf8(GetParam().names))) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains("Aufruf: kringelwert [-h] [-v] [-n N] [-t N|all] [-j] [-s]")) << o.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Program, BadInvocation,
    ::testing::Values(
        BadCase{{"--runs", "0"}, "ungültiger Wert „0“ für --runs"},
        BadCase{{"--runs", "x"}, "ungültiger Wert „x“ für --runs"},
        BadCase{{"--runs="}, "ungültiger Wert „“ für --runs"}, BadCase{{"-n", "-2"}, "ungültiger Wert „-2“ für --runs"},
        BadCase{{"--threads", "-1"}, "ungültiger Wert „-1“ für --threads"},
        BadCase{{"-t", "some"}, "ungültiger Wert „some“ für --threads"},
        BadCase{{"--runs"}, "der Option „--runs“ fehlt ein Wert"}, BadCase{{"--fast"}, "unbekannte Option „--fast“"},
        BadCase{{"-x"}, "unbekannte Option „-x“"}, BadCase{{"--json=yes"}, "die Option „--json“ nimmt keinen Wert"},
        BadCase{{"--json", "now"}, "unerwartetes Argument „now“"},
        BadCase{{"--dauertest", "10x"}, "ungültiger Wert „10x“ für --dauertest"},
        BadCase{{"-d", "0s"}, "ungültiger Wert „0s“ für --dauertest"},
        BadCase{{"-d", "8d"}, "ungültiger Wert „8d“ für --dauertest"},
        BadCase{{"--einzeln"}, "--einzeln gilt nur mit --dauertest"},
        BadCase{{"-d", "1m", "--runs", "2"}, "--runs gehört zu den gemessenen Läufen"},
        BadCase{{"-d", "1m", "--je-prozessor=5s"}, "--je-prozessor gilt nur mit --einzeln"},
        BadCase{{"-d", "1m", "-e", "--je-prozessor=0"}, "ungültiger Wert „0“ für --je-prozessor"},
        BadCase{{"-d", "1m", "--diagramm", "x.jpg"}, "ungültiger Wert „x.jpg“ für --diagramm"},
        BadCase{{"--lastwechsel"}, "--lastwechsel gilt nur mit --dauertest"},
        BadCase{{"-d", "1m", "-e", "--je-prozessor=5s", "--lastwechsel"},
                "--je-prozessor lässt sich nicht mit --lastwechsel verbinden"},
        BadCase{{"--auswerten=x.jsonl", "--lastwechsel"}, "--lastwechsel lässt sich nicht mit --auswerten"},
        BadCase{{"--kernkarte", "-d", "1m"}, "--kernkarte lässt sich nicht mit --dauertest verbinden"},
        BadCase{{"--kernkarte", "--runs=2"}, "--kernkarte lässt sich nicht mit --runs verbinden"},
        BadCase{{"--kernkarte", "-e"}, "--einzeln gilt nur mit --dauertest"},
        BadCase{{"--kernkarte", "--diagramm", "k.pdf"}, "ungültiger Wert „k.pdf“ für --diagramm"},
        BadCase{{"--csv"}, "--csv gilt nur mit --verlauf, --dauertest, --auswerten, --fortsetzen oder --kernkarte"},
        BadCase{{"--vergleich", "a.json", "b.json", "--csv"}, "--csv gilt nur mit --verlauf"},
        BadCase{{"--kernkarte", "--csv", "-j"}, "--csv und --json lassen sich nicht verbinden"},
        BadCase{{"-d", "1m", "--csv", "-j"}, "--csv und --json lassen sich nicht verbinden"}));

TEST(Program, HelpListsOptionsAndExitCodesAndVersionIsTheProjects)
{
    const Outcome help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"--runs=N", "--threads=N|all", "--json", "--save", "--version", "Rückgabewerte",
                             "3  ein Lauf hat ein falsches Bild berechnet", "4  result.bh", "--dauertest=DAUER",
                             "--einzeln", "--je-prozessor=DAUER", "--weiter", "--diagramm=DATEI",
                             "5  der Dauertest wurde abgebrochen", "--lastwechsel", "--kernkarte"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(text))) << text;

    const Outcome version = RunProgram({"-v"});
    EXPECT_EQ(version.exitCode, 0);
    // Compared as a whole, line end included, so an additional line would fail. KW_VERSION has to
    // be a string literal, because the compiler joins it with its neighbours.
    EXPECT_EQ(version.out, QStringLiteral("kringelwert " KW_VERSION "\n"));
}

// An answer that cannot be written is an error, never a success: a full device, and a file
// size limit set as a user sets it (the program must not be killed by SIGXFSZ, without a word).
TEST(Program, AnOutputThatDidNotArriveExitsWith1)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("antwort.txt"));
    struct Case {
        const char* option;
        const char* shell; // the output's redirection; the program is $0
    };
    for (const Case& c :
         {Case{"-v", "exec \"$0\" \"$1\" > /dev/full"}, Case{"--help", "exec \"$0\" \"$1\" > /dev/full"},
          Case{"-v", "ulimit -f 0; exec \"$0\" \"$1\" > \"$2\""},
          Case{"--help", "ulimit -f 1; exec \"$0\" \"$1\" > \"$2\""}}) {
        SCOPED_TRACE(std::string(c.option) + " | " + c.shell);
        QProcess process;
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QString::fromLatin1(c.shell), QStringLiteral(KW_PROGRAM),
                       QString::fromLatin1(c.option), file});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(process.readAllStandardError().contains("Standardausgabe"));
    }
}

// One real drawing of the benchmark's picture: the JSON on stdout is the whole output
// there, the run computed the exact picture, and no file was touched.
// The timings and everything measured from them, and the processor a run happened to get:
// what differs from run to run.
QJsonValue WithoutTimings(const QJsonValue& value)
{
    static const QStringList timed{"elapsed_ms",
                                   "score",
                                   "median_score",
                                   "min_score",
                                   "max_score",
                                   "spread_percent",
                                   "score_per_ghz",
                                   "gauge_percent",
                                   "before",
                                   "after",
                                   "load_average_1min",
                                   "wall_ms",
                                   "ms_per_picture",
                                   "pictures_per_second_ratio",
                                   "processor"};
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out << WithoutTimings(item);
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QJsonValue kept = timed.contains(it.key()) ? QJsonValue(0) : WithoutTimings(it.value());
        // The load warning follows the load average of the moment: on a machine whose load
        // hovers about its number of processors one run has it and the next not.
        if (it.key() == QStringLiteral("warnings")) {
            QJsonArray warnings;
            for (const QJsonValue& warning : kept.toArray())
                if (warning.toString() != QStringLiteral("load"))
                    warnings << warning;
            kept = warnings;
        }
        out.insert(it.key(), kept);
    }
    return out;
}

// A machine without Qt's German translation (the package qt6-translations-l10n): the program
// says so in one line and goes on. The program is run from a folder whose qt.conf puts Qt's
// translations where there are none.
TEST(Program, WithoutQtsGermanTranslationSaysSoAndGoesOn)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("kringelwert"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KW_PROGRAM), program));
    QFile conf(dir.filePath(QStringLiteral("qt.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nTranslations = " + dir.filePath(QStringLiteral("none")).toUtf8() + "\n");
    conf.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(name);
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(program, {QStringLiteral("--version")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("kringelwert " KW_VERSION "\n"));
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              QStringLiteral("kringelwert: Die Übersetzung von Qt %1 fehlt; die Standarddialoge erscheinen auf "
                             "Englisch.\n")
                  .arg(dir.filePath(QStringLiteral("none/qtbase_de.qm"))));
}

// In English: the help, a run's table and an error; the JSON document is the German one
// apart from the timings, since machines read it.
TEST(Program, EnglishTextsAndTheSameJson)
{
    const QString english = QStringLiteral("en_US.UTF-8");
    const Outcome help = RunProgram({"--help"}, QDir::tempPath(), 30000, english);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: kringelwert [OPTION…]\nWithout an option")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("\nExit codes:\n  0  success\n")) << help.out.toStdString();

    const Outcome bad = RunProgram({"--runs", "0"}, QDir::tempPath(), 30000, english);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.startsWith("kringelwert: invalid value “0” for --runs: expected a whole number from 1\n"
                                   "Usage: kringelwert [-h]"))
        << bad.err.toStdString();

    QTemporaryDir dir;
    const Outcome table = RunProgram({"--runs", "1"}, dir.path(), 300000, english);
    EXPECT_EQ(table.exitCode, 0) << table.err.toStdString();
    for (const char* line : {"measurement without a window", "\n Run   Time (ms)     Score   Picture\n", "   exact\n",
                             "Points per GHz:", "\nComparison as in the window:\n  Local system ("})
        EXPECT_TRUE(table.out.contains(QString::fromUtf8(line))) << line << "\n" << table.out.toStdString();
    // "Lauf" is the German word for a run, so its absence shows that no German heading slipped
    // into the English table.
    EXPECT_FALSE(table.out.contains("Lauf")) << table.out.toStdString();

    QJsonDocument documents[2];
    const QString locales[2] = {QStringLiteral("de_DE.UTF-8"), english};
    // Two separate real runs, one for each locale, hence the blanked timings below and the timeout
    // of five minutes for each.
    for (int i = 0; i < 2; ++i) {
        const Outcome o = RunProgram({"--runs", "1", "--json"}, dir.path(), 300000, locales[i]);
        ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
        documents[i] = QJsonDocument::fromJson(o.out.toUtf8());
        ASSERT_TRUE(documents[i].isObject()) << o.out.toStdString();
    }
    // QJsonObject keeps its keys sorted, so the order in which the fields were inserted plays no
    // part in the two texts.
    EXPECT_EQ(QJsonDocument(WithoutTimings(documents[0].object()).toObject()).toJson(),
              QJsonDocument(WithoutTimings(documents[1].object()).toObject()).toJson());
}

// Whatever locale the environment gives, the program starts without a word from Qt about
// the character encoding (Qt 6.8 has four lines for an unset, C or not generated locale) and
// speaks the language the locale asks for. A locale that is not generated on the machine (a
// fresh Debian has none besides C.UTF-8) counts as the language it names.
struct LocaleCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    bool english;
};
void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.name;
}
class StartLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(StartLocale, IsSilentAndKeepsTheLanguage)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "LANGUAGE", "LANG",
                             "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME"})
        env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : GetParam().settings)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KW_PROGRAM), {QStringLiteral("--runs"), QStringLiteral("0")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const QString first = err.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(first,
              GetParam().english ? QStringLiteral("kringelwert: invalid value “0” for --runs: expected a "
                                                  "whole number from 1")
                                 : QStringLiteral("kringelwert: ungültiger Wert „0“ für --runs: erwartet "
                                                  "wird eine ganze Zahl ab 1"))
        << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Program, StartLocale,
    ::testing::Values(LocaleCase{"Unset", {}, false}, LocaleCase{"LangC", {{"LANG", "C"}}, false},
                      LocaleCase{"AllPosixOverEnglish", {{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, false},
                      LocaleCase{"AllCLanguageEnglish", {{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, true},
                      LocaleCase{"AllEnglishNotUtf8", {{"LC_ALL", "en_GB"}}, true},
                      LocaleCase{"MessagesEnglishCtypeC", {{"LC_CTYPE", "C"}, {"LC_MESSAGES", "en_US"}}, true},
                      LocaleCase{"GermanLatin1", {{"LANG", "de_DE.ISO-8859-1"}}, false},
                      LocaleCase{"EnglishUtf8", {{"LANG", "en_US.UTF-8"}}, true}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST(Program, OneRealRunAsJson)
{
    QTemporaryDir dir;
    const Outcome o = RunProgram({"--runs", "1", "--json"}, dir.path(), 300000);
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(o.out.toUtf8(), &error);
    // The parser accepts nothing but white space around the document, so a stray line on standard
    // output before or after it is caught here.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << o.out.toStdString();
    const QJsonObject root = doc.object();

    EXPECT_EQ(root["format"].toInt(), ReportFormat::Current);
    EXPECT_EQ(root["version"].toString(), KW_VERSION);
    // The real document reads back through the reader the collector and --vergleich use.
    const ReadReport read = ReportReader::Read(o.out.toUtf8(), QStringLiteral("stdout"));
    // These two checks must stop the test: the lines after them dereference the optional and take
    // its first element.
    ASSERT_TRUE(read.runs.has_value());
    ASSERT_EQ(read.runs->size(), 1u);
    EXPECT_EQ((*read.runs)[0].score, root["runs"].toArray()[0].toObject()["score"].toInt());
    EXPECT_EQ(read.clockAfterMHz, root["clock_mhz"].toObject()["after"].toInt());
    EXPECT_TRUE(root["valid"].toBool());
    const QJsonArray runs = root["runs"].toArray();
    ASSERT_EQ(runs.size(), 1);
    const QJsonObject run = runs[0].toObject();
    EXPECT_TRUE(run["valid"].toBool());
    // The exact picture of 212 × 193 at the limit 100000.
    EXPECT_EQ(run["fingerprint"].toString(), "9770aa9a3e86ae6796cc5798b483061639291d2a7bace1ca7c4eb705202e0b8f");
    // The run's own fingerprint is held against the literal above, the announced one against the
    // program's constant. A changed constant alone thus cannot pass for a correct picture.
    EXPECT_EQ(root["expected_fingerprint"].toString(), QString::fromLatin1(PictureFingerprint::Benchmark()));
    EXPECT_GT(run["elapsed_ms"].toInt(), 0);
    // With a single run the median is that run's score, and there is no spread to give. isNull is
    // false for a missing key, so the two checks after this also prove that the fields are there,
    // holding null.
    EXPECT_EQ(root["summary"].toObject()["median_score"].toDouble(), run["score"].toDouble());
    EXPECT_TRUE(root["summary"].toObject()["spread_percent"].isNull());
    EXPECT_TRUE(root["all_core"].isNull());
    EXPECT_GT(root["clock_mhz"].toObject()["before"].toInt(), 0);
    EXPECT_TRUE(root["environment"].toObject().contains("virtual_machine"));
    EXPECT_FALSE(root["save"].toObject()["requested"].toBool());
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "without --save no file is touched";
}

// Whether the process catches the signal yet, from the SigCgt mask of /proc/PID/status.
bool Catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // The mask is hexadecimal and bit N-1 stands for signal N. With 4002 the bits 14 and 1 are
    // set: shifted right by 14 for SIGTERM (15) or by 1 for SIGINT (2), the lowest bit is 1 and
    // the signal is caught. "SigCgt:" is 7 characters long, and trimming removes the tab behind
    // it.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// The processor this process may use that was idle longest over a moment: on a busy
// machine, a picture pinned there comes soonest.
int IdlestProcessor(const cpu_set_t& allowed)
{
    const auto idle = [] {
        std::map<int, qint64> ticks;
        QFile stat(QStringLiteral("/proc/stat"));
        if (stat.open(QIODevice::ReadOnly))
            for (const QByteArray& line : stat.readAll().split('\n')) {
                const QList<QByteArray> fields = line.simplified().split(' ');
                bool numbered = false;
                const int cpu = fields.value(0).startsWith("cpu") ? fields[0].mid(3).toInt(&numbered) : -1;
                if (numbered && fields.size() > 5)
                    ticks[cpu] = fields[4].toLongLong() + fields[5].toLongLong(); // idle and iowait
            }
        return ticks;
    };
    const std::map<int, qint64> before = idle();
    QThread::msleep(300);
    int idlest = -1;
    qint64 most = -1;
    for (const auto& [cpu, ticks] : idle())
        if (cpu < CPU_SETSIZE && CPU_ISSET(cpu, &allowed) && before.count(cpu) && ticks - before.at(cpu) > most) {
            most = ticks - before.at(cpu);
            idlest = cpu;
        }
    for (int cpu = 0; idlest < 0 && cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            idlest = cpu;
    return idlest;
}

// Ctrl-C and SIGTERM in the middle of a long stability test: the program stops its
// threads, prints its summary and ends normally with the code for "interrupted".
class Interrupt : public ::testing::TestWithParam<int> {};

TEST_P(Interrupt, EndsWithTheSummaryAndExitCode5)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::tempPath());
    // On one processor, signalled once a picture is done there: a test that checked nothing
    // would have no verdict to interrupt. However long the picture takes on a busy machine,
    // the test waits for it (the test's own timeout ends a program that never draws one).
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const int processor = IdlestProcessor(allowed);
    QTemporaryDir dir;
    const QString journal = dir.filePath("j.jsonl");
    process.start(QStringLiteral("taskset"),
                  {"-c", QString::number(processor), QStringLiteral(KW_PROGRAM), "--dauertest=2h", "--json",
                   "--protokoll", journal});
    ASSERT_TRUE(process.waitForStarted());
    const auto pictureDone = [&] {
        QFile file(journal);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("\"event\":\"picture\"");
    };
    while (!pictureDone()) {
        ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
        QThread::msleep(10);
    }
    const qint64 pid = process.processId();
    for (int i = 0; i < 3000 && !Catches(pid, GetParam()); ++i) {
        ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
        QThread::msleep(10);
    }
    ASSERT_TRUE(Catches(pid, GetParam()));
    ::kill(pid_t(pid), GetParam());
    ASSERT_TRUE(process.waitForFinished(-1));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by the signal, not by itself";
    EXPECT_EQ(process.exitCode(), 5) << process.readAllStandardError().toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    EXPECT_EQ(doc["verdict"].toString(), "interrupted");
    EXPECT_EQ(doc["errors"].toInt(), 0);
    EXPECT_LT(doc["elapsed_ms"].toDouble(), doc["duration_ms"].toDouble());
}

// Gives the cases readable names; without the function they would be called 0 and 1.
INSTANTIATE_TEST_SUITE_P(Program, Interrupt, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

// A real short stability test on every processor this process may use: the exact
// reference is proved, every thread ran, nothing was wrong, and the diagram was written.
// Three seconds are shorter than a picture on most machines: where a processor finished
// none, there is no verdict, and never a pass.
TEST(Program, ShortStabilityTestOnAllProcessors)
{
    QTemporaryDir dir;
    const Outcome o =
        RunProgram({"--dauertest=3s", "--json", "--diagramm", dir.filePath("lauf.svg")}, dir.path(), 300000);
    const QJsonObject doc = QJsonDocument::fromJson(o.out.toUtf8()).object();
    bool everyOneFinished = true;
    for (const QJsonValue& p : doc["processors"].toArray())
        everyOneFinished = everyOneFinished && p.toObject()["pictures"].toInteger() > 0;
    EXPECT_EQ(o.exitCode, everyOneFinished ? 0 : 11) << o.err.toStdString();
    EXPECT_EQ(doc["verdict"].toString(), everyOneFinished ? "passed" : "no_picture");
    EXPECT_EQ(doc["errors"].toInt(), 0);
    EXPECT_EQ(doc["workload"].toObject()["expected_fingerprint"].toString(),
              QString::fromLatin1(PictureFingerprint::Benchmark()));
    EXPECT_GE(doc["elapsed_ms"].toInt(), 3000);
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const QJsonArray processors = doc["processors"].toArray();
    ASSERT_EQ(processors.size(), CPU_COUNT(&allowed));
    for (const QJsonValue& p : processors)
        EXPECT_TRUE(CPU_ISSET(p.toObject()["processor"].toInt(), &allowed));
    EXPECT_FALSE(doc["samples"].toArray().isEmpty());

    QFile svg(dir.filePath("lauf.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), u"svg");
}

} // namespace
} // namespace kw
