// Reading the options: both GNU spellings of a value, short forms, "all", defaults.
// Bad values are tested on the real program (ProgramTest).
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

struct ParseCase {
    QStringList args;
    int runs;
    int threads;
    bool json;
    bool save;
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.args.join(' ').toStdString(); }
};

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, GivesTheValues)
{
    const ParseCase& c = GetParam();
    const CommandLine line = CommandLine::Parse(QStringList{"kringelwert"} + c.args, 6);
    EXPECT_EQ(line.runs, c.runs);
    EXPECT_EQ(line.threads, c.threads);
    EXPECT_EQ(line.json, c.json);
    EXPECT_EQ(line.save, c.save);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParseOptions,
    ::testing::Values(ParseCase{{"--json"}, 3, 0, true, false},
                      ParseCase{{"--runs=5"}, 5, 0, false, false},
                      ParseCase{{"--runs", "5", "--save"}, 5, 0, false, true},
                      ParseCase{{"-n", "7", "-j"}, 7, 0, true, false},
                      ParseCase{{"-n7"}, 7, 0, false, false},
                      ParseCase{{"-js"}, 3, 0, true, true},
                      ParseCase{{"--threads", "all"}, 3, 6, false, false},
                      ParseCase{{"-t", "2", "--runs=1"}, 1, 2, false, false},
                      ParseCase{{"--runs=2", "--runs=4"}, 4, 0, false, false}));

TEST(CommandLine, BadValuesNameTheOption)
{
    const QStringList bad[] = {{"--runs", "0"}, {"--runs", "x"}, {"--runs", "+3"}, {"--threads", "-1"},
                               {"--threads", "1025"}, {"--runs", "99999999999"}};
    for (const QStringList& args : bad) {
        try {
            CommandLine::Parse(QStringList{"kringelwert"} + args, 2);
            ADD_FAILURE() << args.join(' ').toStdString() << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_TRUE(e.Message().contains(args.first())) << e.what();
            EXPECT_TRUE(e.Message().contains(args.last())) << e.what();
        }
    }
}

} // namespace
} // namespace kw
