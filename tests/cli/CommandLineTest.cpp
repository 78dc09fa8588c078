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
    const auto* runs = std::get_if<TimedRunOptions>(&line.mode);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->runs, c.runs);
    EXPECT_EQ(runs->threads, c.threads);
    EXPECT_EQ(line.common.format == OutputFormat::Json, c.json);
    EXPECT_EQ(runs->format, line.common.format);
    EXPECT_EQ(runs->save, c.save);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ParseOptions,
                         ::testing::Values(ParseCase{{"--json"}, 3, 0, true, false},
                                           ParseCase{{"--runs=5"}, 5, 0, false, false},
                                           ParseCase{{"--runs", "5", "--save"}, 5, 0, false, true},
                                           ParseCase{{"-n", "7", "-j"}, 7, 0, true, false},
                                           ParseCase{{"-n7"}, 7, 0, false, false}, ParseCase{{"-js"}, 3, 0, true, true},
                                           ParseCase{{"--threads", "all"}, 3, 6, false, false},
                                           ParseCase{{"-t", "2", "--runs=1"}, 1, 2, false, false},
                                           ParseCase{{"--threads=1024"}, 3, 1024, false, false},
                                           ParseCase{{"--runs=2", "--runs=4"}, 4, 0, false, false}));

struct StabilityCase {
    QStringList args;
    std::int64_t ms;
    bool oneByOne;
    std::int64_t sliceMs;
    bool keepGoing;
    const char* diagram;
    friend void PrintTo(const StabilityCase& c, std::ostream* os) { *os << c.args.join(' ').toStdString(); }
};

class ParseStability : public ::testing::TestWithParam<StabilityCase> {};

TEST_P(ParseStability, GivesTheValues)
{
    const StabilityCase& c = GetParam();
    const CommandLine line = CommandLine::Parse(QStringList{"kringelwert"} + c.args, 6);
    const auto* test = std::get_if<StabilityTestOptions>(&line.mode);
    ASSERT_TRUE(test);
    ASSERT_TRUE(test->durationMs);
    EXPECT_EQ(*test->durationMs, c.ms);
    EXPECT_EQ(test->oneByOne, c.oneByOne);
    EXPECT_EQ(test->sliceMs, c.sliceMs);
    EXPECT_EQ(test->keepGoing, c.keepGoing);
    EXPECT_EQ(test->diagram, QString::fromUtf8(c.diagram));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParseStability,
    ::testing::Values(
        StabilityCase{{"--dauertest=30s"}, 30000, false, 60000, false, ""},
        StabilityCase{{"-d", "90"}, 90000, false, 60000, false, ""},
        StabilityCase{{"-d10m", "-e"}, 600000, true, 60000, false, ""},
        StabilityCase{{"--dauertest", "2h", "--einzeln", "--je-prozessor=20s", "-w"}, 7200000, true, 20000, true, ""},
        StabilityCase{{"-d", "1m", "-jw", "--diagramm", "Lauf.SVG"}, 60000, false, 60000, true, "Lauf.SVG"},
        StabilityCase{{"-d", "168h"}, 604800000, false, 60000, false, ""}));

TEST(CommandLine, WithoutStabilityTestThereIsNone)
{
    EXPECT_TRUE(std::holds_alternative<TimedRunOptions>(CommandLine::Parse({"kringelwert", "--runs=2"}, 2).mode));
}

TEST(CommandLine, BadValuesNameTheOption)
{
    const QStringList bad[] = {{"--runs", "0"},     {"--runs", "x"},       {"--runs", "+3"},
                               {"--threads", "-1"}, {"--threads", "1025"}, {"--runs", "99999999999"}};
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

TEST(CommandLine, NickOfAtMost64Characters)
{
    const auto parse = [](int length) {
        return CommandLine::Parse(
            {"kringelwert", "--senden", "--nick=" + QString(length, QLatin1Char('n')), "--absender=a@b.de"}, 2);
    };
    const CommandLine longest = parse(SendOptions::MaxNickLength);
    ASSERT_TRUE(longest.Send());
    EXPECT_EQ(longest.Send()->nick, QString(SendOptions::MaxNickLength, QLatin1Char('n')));
    EXPECT_THROW(parse(SendOptions::MaxNickLength + 1), UsageError);
}

} // namespace
} // namespace kw
