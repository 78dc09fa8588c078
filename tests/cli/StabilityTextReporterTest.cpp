// The kernel's hardware-error counters as the verdict line names them: each kind of counter
// in German and in English, so that a text left out of the translation shows up here.
#include "cli/StabilityTextReporter.h"
#include "cli/TerminalLine.h"

#include "language/Translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace kw {
namespace {

struct RiseCase {
    const char* source;
    const char* where;
    const char* german;
    const char* english;
};
void PrintTo(const RiseCase& c, std::ostream* os)
{
    *os << c.source;
}

class RiseTextIn : public ::testing::TestWithParam<RiseCase> {};

TEST_P(RiseTextIn, GermanAndEnglish)
{
    const RiseCase& c = GetParam();
    const HardwareErrorRise rise{QString::fromUtf8(c.source), QString::fromUtf8(c.where), 2};
    EXPECT_EQ(StabilityTextReporter::RiseText(rise), QString::fromUtf8(c.german));
    // A translator is installed only into an application; kept for the whole process.
    static int argc = 1;
    static char name[] = "cli_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
    QStringList warnings;
    Translations english(Language::English, Translations::Sources::Installed(),
                         [&](const QString& line) { warnings << line; });
    ASSERT_EQ(english.InForce(), Language::English) << warnings.join('\n').toStdString();
    EXPECT_EQ(StabilityTextReporter::RiseText(rise), QString::fromUtf8(c.english));
}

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

// The status line is rewritten in place: on an 80-column terminal a wrapped line would leave
// a new line behind each second. The parts at the end go first, the errors stay.
TEST(StatusLine, FitsAnEightyColumnTerminal)
{
    StabilityStatus s;
    s.elapsedMs = 600000;
    s.remainingMs = 3000000;
    s.pictures = 123456;
    s.errors = 2;
    s.hottest = 65.0;
    s.lowestClockMHz = 2596;
    s.currentProcessor = 12;
    s.phase = LoadKind::Load;
    const QString full = StabilityTextReporter::StatusLine(s);
    ASSERT_GT(full.size(), 80) << full.toStdString();
    const QString fitted = TerminalLine::Fit(full, 80);
    EXPECT_LE(fitted.size(), 79) << fitted.toStdString();
    EXPECT_TRUE(full.startsWith(fitted)) << fitted.toStdString();
    EXPECT_TRUE(fitted.contains(QStringLiteral("Fehler: 2"))) << fitted.toStdString();
    EXPECT_EQ(TerminalLine::Fit(full, 300), full);
}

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

class TerminalFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TerminalFit, LeavesTheLastColumnFree)
{
    EXPECT_EQ(TerminalLine::Fit(QString::fromUtf8(GetParam().line), GetParam().columns),
              QString::fromUtf8(GetParam().fitted));
}

INSTANTIATE_TEST_SUITE_P(Lines, TerminalFit,
                         ::testing::Values(FitCase{"OneShortOfTheWidth", "abc · def", 10, "abc · def"},
                                           FitCase{"AtTheWidth", "abc · defg", 10, "abc"},
                                           FitCase{"SeveralPartsDropped", "abc · de · fg · hi", 9, "abc · de"},
                                           FitCase{"FirstPartCut", "abcdefghij · k", 6, "abcd…"},
                                           FitCase{"NoParts", "abcdefghij", 6, "abcd…"}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
