// The command line's small words in German and in English: a text left out of the translation,
// or a German word left in the English output, shows up as a row here.
#include "cli/CommandLine.h"
#include "cli/HistoryCommand.h"
#include "cli/StabilityTextReporter.h"
#include "language/Translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace kw {
namespace {

struct WordCase {
    const char* name;
    std::function<QString()> text;
    // What the text contains in German and in English; `absentInEnglish`: what it must not.
    const char* german;
    const char* english;
    const char* absentInEnglish;
};
void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << c.name;
}

QCoreApplication* Application()
{
    // A translator is installed only into an application; kept for the whole process.
    static int argc = 1;
    static char name[] = "cli_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return application;
}

class WordsIn : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordsIn, GermanAndEnglish)
{
    const WordCase& c = GetParam();
    (void)Application();
    EXPECT_TRUE(c.text().contains(QString::fromUtf8(c.german))) << c.text().toStdString();
    QStringList warnings;
    Translations english(Language::English, Translations::Sources::Installed(),
                         [&](const QString& line) { warnings << line; });
    ASSERT_EQ(english.InForce(), Language::English) << warnings.join('\n').toStdString();
    const QString text = c.text();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.english))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8(c.absentInEnglish))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cli, WordsIn,
    ::testing::Values(WordCase{"CrashLabel",
                               [] {
                                   return StabilityTextReporter::CrashLine(StabilityCrash{90000, {2}, 1500});
                               },
                               "Absturz: ", "Crash: ", "Absturz"},
                      WordCase{"DeletePrompt", [] { return HistoryCommand::AnswerHint(); }, "[j/N]", "[y/N]", "j/"},
                      WordCase{"SelectionWordsInTheHelp", [] { return CommandLine::HelpText(); },
                               "„letzte:N“, „erste:N“", "“last:N”, “first:N”, “before:DATE”, “from:DATE”", "letzte:"},
                      // Each help names the other language's name of an option after its own.
                      WordCase{"OptionAliasesInTheHelp", [] { return CommandLine::HelpText(); },
                               "\n  --dauertest, --stability-test ", "\n  --stability-test, --dauertest ",
                               "--dauertest, --stability-test"}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// Either language's yes deletes; anything else, the empty answer included, keeps the history.
TEST(DeletePrompt, TakesTheYesOfEitherLanguage)
{
    for (const char* yes : {"j", "J", "ja", "y", "Yes", " y\n"})
        EXPECT_TRUE(HistoryCommand::SaysYes(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"", "n", "nein", "no", "jein", "yy", "N"})
        EXPECT_FALSE(HistoryCommand::SaysYes(QString::fromUtf8(no))) << no;
}

} // namespace
} // namespace kw
