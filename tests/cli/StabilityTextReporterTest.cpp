// The kernel's hardware-error counters as the verdict line names them: each kind of counter
// in German and in English, so that a text left out of the translation shows up here. The
// status line's figures, the throttling line at the bounds of its rate and warming, and the
// packages' power limit.
#include "cli/StabilityTextReporter.h"
#include "cli/TerminalLine.h"

#include "CapturedOutput.h"

#include "language/Translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kw {
namespace {

// Checks German and English wording and figures that the command-line reporter puts out, by
// comparing whole strings or searching for them in the captured report. Each group of tests is a
// table: a case struct holds input and expected text, a parameterized fixture carries it, and the
// instantiation at the end of the group lists the rows. The wording of one counter, the status
// line and the fitting to the terminal are called directly, while throttling and power limit go
// through a complete report built from a small result. In those two groups an empty expected text
// turns the check round: the line must then be absent.
struct RiseCase {
    const char* source;
    const char* where;
    const char* german;
    const char* english;
};
// GoogleTest finds this overload through the argument's namespace and uses it wherever it prints
// the parameter. Without it, the struct would be shown as raw bytes.
void PrintTo(const RiseCase& c, std::ostream* os)
{
    *os << c.source;
}

class RiseTextIn : public ::testing::TestWithParam<RiseCase> {};

TEST_P(RiseTextIn, GermanAndEnglish)
{
    const RiseCase& c = GetParam();
    // The rise is 2 in every case, so each expected text ends in "+2".
    const HardwareErrorRise rise{QString::fromUtf8(c.source), QString::fromUtf8(c.where), 2};
    // German is checked before the translator below exists. It has to be, since the same call
    // gives the English text once that is in force, and every further case in this process starts
    // with German again.
    EXPECT_EQ(StabilityTextReporter::RiseText(rise), QString::fromUtf8(c.german));
    // A translator is installed only into an application; kept for the whole process.
    static int argc = 1;
    // QCoreApplication keeps referring to argc and argv for as long as it lives, so they are
    // static like the object itself. The name is an array because argv needs writable characters.
    static char name[] = "cli_tests";
    static char* argv[] = {name, nullptr};
    // Only one application object may exist in a process, so one that is already there is used
    // instead of making a second.
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
    // Collected only to explain a failure of the assertion below.
    QStringList warnings;
    Translations english(Language::English, Translations::Sources::Installed(),
                         [&](const QString& line) { warnings << line; });
    // Stops here if English could not be loaded; the comparison after it would otherwise fail on
    // German text and hide the reason.
    ASSERT_EQ(english.InForce(), Language::English) << warnings.join('\n').toStdString();
    EXPECT_EQ(StabilityTextReporter::RiseText(rise), QString::fromUtf8(c.english));
}

// The source doubles as the test's name, so it must be unique and consist of letters, digits and
// underscores. The kernel log has no place to name: its "where" is empty and its text has no gap
// for one.
INSTANTIATE_TEST_SUITE_P(Kinds, RiseTextIn,
                         ::testing::Values(RiseCase{"machine_check", "CPU 3", "Maschinenprüfungen (MCE) auf CPU 3 +2",
                                                    "machine checks (MCE) on CPU 3 +2"},
                                           RiseCase{"edac_corrected", "mc0", "korrigierte Speicherfehler (EDAC mc0) +2",
                                                    "corrected memory errors (EDAC mc0) +2"},
                                           RiseCase{"edac_uncorrected", "mc1",
                                                    "nicht korrigierte Speicherfehler (EDAC mc1) +2",
                                                    "uncorrected memory errors (EDAC mc1) +2"},
                                           RiseCase{"kernel_log", "", "Hardwarefehler im Kernel-Protokoll +2",
                                                    "hardware errors in the kernel log +2"}),
                         [](const ::testing::TestParamInfo<RiseCase>& info) { return std::string(info.param.source); });

struct StatusCase {
    const char* name;
    StabilityStatus status;
    const char* line;
};
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

// The status line is rewritten in place: on an 80-column terminal a wrapped line would leave
// a new line behind each second. The parts at the end go first, the errors stay.
TEST(StatusLine, FitsAnEightyColumnTerminal)
{
    StabilityStatus s;
    // Ten minutes elapsed, a six-digit picture count and every optional figure set make the line
    // long enough to need shortening.
    s.elapsedMs = 600000;
    s.remainingMs = 3000000;
    s.pictures = 123456;
    s.errors = 2;
    s.hottest = 65.0;
    s.lowestClockMHz = 2596;
    s.currentProcessor = 12;
    s.phase = LoadKind::Load;
    const QString full = StabilityTextReporter::StatusLine(s);
    // A line that already fitted would let the checks below pass without anything having been
    // dropped.
    ASSERT_GT(full.size(), 80) << full.toStdString();
    const QString fitted = TerminalLine::Fit(full, 80);
    EXPECT_LE(fitted.size(), 79) << fitted.toStdString();
    // A plain prefix means that parts went only from the end and that no ellipsis was needed. The
    // error count survives because it is the third part, ahead of processor, phase and sensors.
    EXPECT_TRUE(full.startsWith(fitted)) << fitted.toStdString();
    EXPECT_TRUE(fitted.contains(QStringLiteral("Fehler: 2"))) << fitted.toStdString();
    EXPECT_EQ(TerminalLine::Fit(full, 300), full);
}

// The columns are the width of the terminal, not the length allowed to the text, which is one
// less.
struct FitCase {
    const char* name;
    const char* line;
    int columns;
    const char* fitted;
};
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusLineOf : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineOf, ShowsItsFigures)
{
    EXPECT_EQ(StabilityTextReporter::StatusLine(GetParam().status).toStdString(), GetParam().line);
}

// The rows trace the rounding and the gaps: 65'000 ms is shown as 1:05 and 3'600'000 ms as
// 1:00:00, 61.46 °C becomes 61,5 and 2399.6 MHz becomes 2400. A missing temperature or clock keeps
// its label and shows a dash, while a missing processor or phase drops its part altogether.
INSTANTIATE_TEST_SUITE_P(
    Figures, StatusLineOf,
    ::testing::Values(
        StatusCase{"AllAtOnce", StabilityStatus{65'000, 55'000, 120, 1, 61.46, 2399.6, std::nullopt, std::nullopt},
                   "Dauertest 1:05, noch 0:55 · Bilder geprüft: 120 · Fehler: 1 · heißester Fühler 61,5 °C · "
                   "niedrigster Takt 2400 MHz"},
        StatusCase{"OneByOneInIdle", StabilityStatus{0, 3'600'000, 0, 0, 40.0, std::nullopt, 3, LoadKind::Idle},
                   "Dauertest 0:00, noch 1:00:00 · Bilder geprüft: 0 · Fehler: 0 · auf CPU 3 · Leerlauf · "
                   "heißester Fühler 40,0 °C · niedrigster Takt –"},
        StatusCase{"NoSensors",
                   StabilityStatus{1'000, 0, 2, 0, std::nullopt, std::nullopt, std::nullopt, LoadKind::Load},
                   "Dauertest 0:01, noch 0:00 · Bilder geprüft: 2 · Fehler: 0 · Last · heißester Fühler – · "
                   "niedrigster Takt –"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThrottleCase {
    const char* name;
    double startRate;
    double endRate;
    // Without a value the first sample is left out, and the series holds only the last one.
    std::optional<double> firstHottest;
    double lastHottest;
    const char* line; // empty: no throttling named
};
void PrintTo(const ThrottleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThrottlingIn : public ::testing::TestWithParam<ThrottleCase> {};

// A rate that fell by more than 5 % while the hottest sensor rose by at least 5 °C.
TEST_P(ThrottlingIn, TheReportAtTheBounds)
{
    const ThrottleCase& c = GetParam();
    StabilityResult result;
    ProcessorResult p;
    p.where.processor = 2;
    p.pictures = 10;
    p.startRate = c.startRate;
    p.endRate = c.endRate;
    result.processors = {p};
    const auto sample = [](std::int64_t ms, double celsius) {
        SensorSample s;
        s.ms = ms;
        s.spanMs = 5'000;
        s.temperatures = {{QStringLiteral("k10temp"), celsius}};
        return s;
    };
    if (c.firstHottest)
        result.series.Append(sample(5'000, *c.firstHottest));
    result.series.Append(sample(10'000, c.lastHottest));
    QString out;
    QString err;
    {
        // The report is written inside this block, and the strings are read only after the
        // capturing object is gone.
        CapturedOutput captured(out, err);
        StabilityTextReporter().Write(result, ReportContext{MachineState{}, BuildInfo{}, QStringLiteral("1.0.0")},
                                      captured.out);
    }
    // Looks at the first character: an empty text means that the word must not appear at all.
    if (*c.line)
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.line))) << out.toStdString();
    else
        EXPECT_FALSE(out.contains(QStringLiteral("Drosselung:"))) << out.toStdString();
}

// The first row falls by 5.1 % and warms by exactly 5.0 °C, which is enough. A fall of exactly 5 %
// is not, even with 10 °C of warming, nor are 4.9 °C with the rate halved. A single sample gives
// no rise to measure.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ThrottlingIn,
    ::testing::Values(
        ThrottleCase{"JustPastBoth", 100.0, 94.9, 60.0, 65.0,
                     "Drosselung: Auf CPU 2 fiel die Rate von 100,00 auf 94,90 Bilder/min, während die Temperatur "
                     "von 60,0 auf 65,0 °C stieg.\n"},
        ThrottleCase{"TenthsOfADegree", 120.5, 60.25, 58.2, 71.7,
                     "Drosselung: Auf CPU 2 fiel die Rate von 120,50 auf 60,25 Bilder/min, während die Temperatur "
                     "von 58,2 auf 71,7 °C stieg.\n"},
        ThrottleCase{"RateFellByFivePercentOnly", 100.0, 95.0, 60.0, 70.0, ""},
        ThrottleCase{"WarmedByLessThanFiveDegrees", 100.0, 50.0, 60.0, 64.9, ""},
        ThrottleCase{"OneSampleOnly", 100.0, 50.0, std::nullopt, 90.0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    std::vector<std::optional<double>> watts; // one sample each
    const char* line;                         // empty: no line
};
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class PowerLimitIn : public ::testing::TestWithParam<LimitCase> {};

// The packages' power limit over the samples: its value, the range where it changed as
// shown, and no line where no sample knows it.
TEST_P(PowerLimitIn, TheSummary)
{
    StabilityResult result;
    std::int64_t ms = 0;
    for (const std::optional<double>& watts : GetParam().watts) {
        SensorSample s;
        // Advances before it is stored, so the samples lie at 5'000, 10'000 and so on.
        s.ms = ms += 5'000;
        s.spanMs = 5'000;
        s.packageLimitWatts = watts;
        result.series.Append(s);
    }
    QString out;
    QString err;
    {
        CapturedOutput captured(out, err);
        StabilityTextReporter().Write(result, ReportContext{MachineState{}, BuildInfo{}, QStringLiteral("1.0.0")},
                                      captured.out);
    }
    // The search for absence ignores case and leaves out the start of the compound word, so a
    // differently worded limit line would be caught too.
    if (*GetParam().line)
        EXPECT_TRUE(out.contains(QString::fromUtf8(GetParam().line))) << out.toStdString();
    else
        EXPECT_FALSE(out.contains(QStringLiteral("leistungsgrenze"), Qt::CaseInsensitive)) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Samples, PowerLimitIn,
    ::testing::Values(LimitCase{"Steady", {65.0, 65.0}, "\nDauerleistungsgrenze der Pakete: 65,0 W\n"},
                      LimitCase{"LoweredOnce",
                                {65.0, std::nullopt, 44.96, 65.0},
                                "\nDauerleistungsgrenze der Pakete: zwischen 45,0 W und 65,0 W\n"},
                      LimitCase{"ApartBelowWhatIsShown", {65.04, 64.96}, "\nDauerleistungsgrenze der Pakete: 65,0 W\n"},
                      LimitCase{"Unknown", {std::nullopt, std::nullopt}, ""}, LimitCase{"NoSample", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class TerminalFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TerminalFit, LeavesTheLastColumnFree)
{
    EXPECT_EQ(TerminalLine::Fit(QString::fromUtf8(GetParam().line), GetParam().columns),
              QString::fromUtf8(GetParam().fitted));
}

// At width 10 a text of 9 characters stays, while one of 10 loses its last part. At width 9 only 8
// may remain, just the length of "abc · de". Where not even the first part fits, it is cut to make
// room for the ellipsis: width 6 leaves four letters and "…".
INSTANTIATE_TEST_SUITE_P(Lines, TerminalFit,
                         ::testing::Values(FitCase{"OneShortOfTheWidth", "abc · def", 10, "abc · def"},
                                           FitCase{"AtTheWidth", "abc · defg", 10, "abc"},
                                           FitCase{"SeveralPartsDropped", "abc · de · fg · hi", 9, "abc · de"},
                                           FitCase{"FirstPartCut", "abcdefghij · k", 6, "abcd…"},
                                           FitCase{"NoParts", "abcdefghij", 6, "abcd…"}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
