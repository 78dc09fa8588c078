// Reading the options: both GNU spellings of a value, short forms, "all", defaults; the
// mode the options choose, each with its own options and the shared format; an option of
// one mode refused in another, never taken and ignored. Bad values are tested on the real
// program (ProgramTest).
#include "cli/CommandLine.h"
#include "cli/UnitChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace kw {
namespace {

// One command line and what it must yield. A field whose option is absent from args holds the
// expected default: 3 runs, 0 threads, no JSON, no saving. Changing a default in the parser
// therefore means changing the rows that leave that option out.
struct ParseCase {
    QStringList args;
    int runs;
    int threads;
    bool json;
    bool save;
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its options
    // instead of dumping the struct's bytes.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.args.join(' ').toStdString(); }
};

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, GivesTheValues)
{
    const ParseCase& c = GetParam();
    // The program name takes the first place, so the options start at the second element. The 6 is
    // the number that "--threads all" must turn into; no row writes a 6 itself, so a 6 in the
    // result can only come from here.
    const CommandLine line = CommandLine::Parse(QStringList{"kringelwert"} + c.args, 6);
    // get_if gives null when the options chose another mode, and the assertion then ends the test
    // before the pointer is used.
    const auto* runs = std::get_if<TimedRunOptions>(&line.mode);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->runs, c.runs);
    EXPECT_EQ(runs->threads, c.threads);
    EXPECT_EQ(line.common.format == OutputFormat::Json, c.json);
    // The format is held twice, in the common options and in the mode's own. Both must agree, or a
    // report could come out in a format other than the one asked for.
    EXPECT_EQ(runs->format, line.common.format);
    EXPECT_EQ(runs->save, c.save);
}

// The rows cover a value after "=", after a space and joined to its letter ("-n7"), and letters
// run together ("-js" is -j and -s). An option given twice counts with its last value: --runs=2
// --runs=4 gives 4. 1024 threads is the highest accepted number; BadValuesNameTheOption has 1025
// refused.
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

// Expected times are in milliseconds, whatever unit the option was written in. Without
// --je-prozessor the slice is 60000, and without --diagramm the name is empty.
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
    // The duration is optional, since a test resumed from a journal has none. It must be present
    // before the next line dereferences it.
    ASSERT_TRUE(test->durationMs);
    EXPECT_EQ(*test->durationMs, c.ms);
    EXPECT_EQ(test->oneByOne, c.oneByOne);
    EXPECT_EQ(test->sliceMs, c.sliceMs);
    EXPECT_EQ(test->keepGoing, c.keepGoing);
    // Qt treats a null and an empty string as equal, so "" matches an option that was not given,
    // however the parser leaves the field.
    EXPECT_EQ(test->diagram, QString::fromUtf8(c.diagram));
}

// A number without a unit counts as seconds: 90 gives 90 × 1000 = 90000. With units, 10m is 10 ×
// 60 × 1000 = 600000 and 168h is 168 × 3600 × 1000 = 604800000. The file name Lauf.SVG must keep
// its capitals.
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
    // Each entry is the option followed by its value, because the checks below look for first()
    // and last() in the message. The values lie just outside the range (0 runs, -1 and 1025
    // threads), are no number (x), carry a sign (+3) or exceed 32 bits (99999999999).
    const QStringList bad[] = {{"--runs", "0"},     {"--runs", "x"},       {"--runs", "+3"},
                               {"--threads", "-1"}, {"--threads", "1025"}, {"--runs", "99999999999"}};
    for (const QStringList& args : bad) {
        // The exception is caught by hand because its text is examined as well as its type.
        // ADD_FAILURE does not end the test, so the remaining entries still run after one was
        // wrongly accepted.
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
    // Builds a complete sending command in which only the length of the nick varies, so a refusal
    // of the longer one comes from that one additional character.
    const auto parse = [](int length) {
        return CommandLine::Parse(
            {"kringelwert", "--senden", "--nick=" + QString(length, QLatin1Char('n')), "--absender=a@b.de"}, 2);
    };
    const CommandLine longest = parse(SendOptions::MaxNickLength);
    ASSERT_TRUE(longest.Send());
    EXPECT_EQ(longest.Send()->nick, QString(SendOptions::MaxNickLength, QLatin1Char('n')));
    // The first length past the limit must be refused, not cut down to the limit.
    EXPECT_THROW(parse(SendOptions::MaxNickLength + 1), UsageError);
}

struct ModeCase {
    QStringList args;
    std::size_t mode;                   // the index in CommandLine::Mode
    std::optional<OutputFormat> format; // none: the mode writes no report
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.args.join(' ').toStdString(); }
};

class ChoosesTheMode : public ::testing::TestWithParam<ModeCase> {};

// Reads the format from whichever options the variant holds. Options without a member named format
// give nullopt, and that branch is settled at compile time, so a new mode needs no change here.
// The lambda spells out its return type because the two returns have different types and could not
// be deduced together.
std::optional<OutputFormat> FormatOf(const CommandLine::Mode& mode)
{
    return std::visit(
        [](const auto& options) -> std::optional<OutputFormat> {
            if constexpr (requires { options.format; })
                return options.format;
            return std::nullopt;
        },
        mode);
}

TEST_P(ChoosesTheMode, AndHandsItTheFormat)
{
    const ModeCase& c = GetParam();
    const CommandLine line = CommandLine::Parse(QStringList{"kringelwert"} + c.args, 2);
    EXPECT_EQ(line.mode.index(), c.mode);
    EXPECT_EQ(FormatOf(line.mode), c.format);
    // For a mode without a report the common format is left unchecked: removal accepts -j in the
    // table below, yet has no format of its own to compare.
    if (c.format) {
        EXPECT_EQ(line.common.format, *c.format);
    }
}

// Positions of the alternatives in the CommandLine::Mode variant, compared with index(). Inserting
// or reordering an alternative there shifts them, and these numbers must follow.
constexpr std::size_t Timed = 0, Stability = 1, CoreMap = 2, Show = 3, Removal = 4, Compare = 5, Entry = 6;
// The stability test is reached by three options, -d, --auswerten and --fortsetzen, and all must
// end in the same alternative. No options at all means a timed run with a text report.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ChoosesTheMode,
    ::testing::Values(
        ModeCase{{}, Timed, OutputFormat::Text}, ModeCase{{"-j", "-n", "1"}, Timed, OutputFormat::Json},
        ModeCase{{"-d", "1m", "--csv"}, Stability, OutputFormat::Csv},
        ModeCase{{"--auswerten=j.jsonl", "-j"}, Stability, OutputFormat::Json},
        ModeCase{{"--fortsetzen=j.jsonl", "--einheit=sse2"}, Stability, OutputFormat::Text},
        ModeCase{{"--kernkarte", "--csv"}, CoreMap, OutputFormat::Csv},
        ModeCase{{"--verlauf", "--csv"}, Show, OutputFormat::Csv},
        ModeCase{{"--verlauf-loeschen=2", "-j", "--ja"}, Removal, std::nullopt},
        ModeCase{{"--vergleich", "a.json", "b.json", "-j"}, Compare, OutputFormat::Json},
        ModeCase{{"--senden", "--eintrag=beste", "--nick=K", "--absender=k@b.de"}, Entry, OutputFormat::Text}));

TEST(CommandLine, EachModeReadsItsOwnValues)
{
    const auto parse = [](const QStringList& args) { return CommandLine::Parse(QStringList{"kringelwert"} + args, 2); };
    // std::get throws when the variant holds another mode, so a wrongly chosen mode fails the test
    // here without a separate check. The number after "zufall:" becomes the seed.
    const auto journal = std::get<StabilityTestOptions>(parse({"--fortsetzen=j.jsonl", "--reihenfolge=zufall:7"}).mode);
    EXPECT_EQ(journal.resume, "j.jsonl");
    EXPECT_FALSE(journal.durationMs);
    ASSERT_TRUE(journal.order);
    EXPECT_EQ(journal.order->seed, 7u);
    const auto map = std::get<CoreMapOptions>(parse({"--kernkarte", "--einheit=alle", "--diagramm=k.png"}).mode);
    EXPECT_EQ(map.unit, UnitChoice::All);
    EXPECT_EQ(map.diagram, "k.png");
    // The blanks around the value are removed, but the range stays text: " 3-9 " becomes "3-9".
    // Without --ja the removal counts as unconfirmed.
    const auto removal = std::get<HistoryRemovalOptions>(parse({"--verlauf-loeschen= 3-9 "}).mode);
    EXPECT_EQ(removal.selection, "3-9");
    EXPECT_FALSE(removal.yes);
    // The first side comes from the option's value and the second from the argument after it.
    // Their order matters, and "letzte:3" is still the plain text at this point.
    const auto comparison = std::get<ComparisonOptions>(parse({"--vergleich", "letzte:3", "b.json"}).mode);
    EXPECT_EQ(comparison.a, "letzte:3");
    EXPECT_EQ(comparison.b, "b.json");
    const CommandLine entry = parse({"--senden", "--eintrag= 4 ", "--nick=K", "--absender=k@b.de", "--per-mail"});
    EXPECT_EQ(std::get<EntrySendOptions>(entry.mode).entry, "4");
    ASSERT_TRUE(entry.Send());
    EXPECT_TRUE(entry.Send()->byMail);
    const auto references = std::get<TimedRunOptions>(parse({"--vergleichswerte=r.json"}).mode);
    EXPECT_FALSE(references.measure) << "the best of result.bh is placed alone";
    // Adding -s to the same reference values turns measuring on again.
    EXPECT_TRUE(std::get<TimedRunOptions>(parse({"--vergleichswerte=r.json", "-s"}).mode).measure);
}

// An option that belongs to another mode is refused with where it belongs, not quietly
// dropped: sending from a command on the history would otherwise end in success without a
// mail.
TEST(CommandLine, AnOptionOfAnotherModeIsRefused)
{
    // A complete set of sending options, so a refusal below is not owed to a missing nick or
    // sender.
    const QStringList send{"--senden", "--nick=K", "--absender=k@b.de"};
    const struct {
        QStringList args;
        const char* names;
    } cases[] = {
        {QStringList{"--verlauf"} + send, "--senden lässt sich nicht mit --verlauf verbinden"},
        {QStringList{"--verlauf-loeschen=2", "--ja"} + send, "--senden lässt sich nicht mit --verlauf-loeschen"},
        {QStringList{"--vergleich", "a.json", "b.json"} + send, "--senden lässt sich nicht mit --vergleich"},
        {{"--verlauf-loeschen=2", "--diagramm=v.svg"},
         "--diagramm gilt nur mit --dauertest, --kernkarte oder --verlauf"},
        {{"--vergleich", "a.json", "b.json", "--einheit=sse2"}, "--einheit gilt nur mit"},
        {{"--verlauf", "--reihenfolge=reihe"}, "--reihenfolge gilt nur mit --einzeln"},
        {{"--kernkarte", "--protokoll=j.jsonl"}, "--protokoll gilt nur mit --dauertest"},
        {QStringList{"--senden", "--eintrag=1", "--nick=K", "--absender=k@b.de", "--ja"}, "--ja gilt nur mit"},
        {{"--auswerten=j.jsonl", "--mailprogramm=/bin/true"}, "--mailprogramm gilt nur mit --senden"},
        {{"--verlauf", "--ca-zertifikat=ca.pem"}, "--ca-zertifikat gilt nur mit"},
        {{"-d", "1m", "--ca-zertifikat=ca.pem"}, "--ca-zertifikat gilt nur mit"},
        {{"--verlauf-loeschen=2", "--csv"}, "--csv gilt nur mit"},
        {QStringList{"--eintrag=1", "--csv"} + send, "--csv gilt nur mit"},
        {{"--vergleich", "a.json", "b.json", "--csv"}, "--csv gilt nur mit"},
    };
    // Each message must contain the given fragment. Where the fragment ends at "gilt nur mit", the
    // list of modes that follows it in the message is not compared.
    for (const auto& c : cases) {
        try {
            CommandLine::Parse(QStringList{"kringelwert"} + c.args, 2);
            ADD_FAILURE() << c.args.join(' ').toStdString() << " was accepted";
        } catch (const UsageError& e) {
            // The fragments contain umlauts, hence the explicit conversion from UTF-8.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.names))) << e.what();
        }
    }
    // Where the option does belong, the same words pass.
    EXPECT_NO_THROW(CommandLine::Parse(QStringList{"kringelwert", "--ca-zertifikat=ca.pem"} + send, 2));
    // The verdict hangs on the mode, not on the option: the same certificate option that --verlauf
    // and -d refuse above is accepted with a comparison.
    EXPECT_NO_THROW(CommandLine::Parse({"kringelwert", "--vergleich", "a", "b", "--ca-zertifikat=ca.pem"}, 2));
    EXPECT_NO_THROW(CommandLine::Parse({"kringelwert", "--vergleichswerte=r.json", "--ca-zertifikat=ca.pem"}, 2));
}

// Every option of every mode, given to a mode that does not declare it, is refused: none is
// taken and ignored. The table of modes and of their declarations is the one the parser
// reads, so an option added later is held to it too.
TEST(CommandLine, NoModeTakesAnotherModesOptionAndIgnoresIt)
{
    // A valid value for each option that takes one, so that a refusal is not caused by the value.
    // A newly declared option with a value needs an entry too: at() throws on a missing name and
    // ends the test.
    const std::map<QString, QString> values{{"runs", "2"},
                                            {"threads", "2"},
                                            {"vergleichswerte", "r.json"},
                                            {"nick", "K"},
                                            {"absender", "k@b.de"},
                                            {"mailprogramm", "/bin/true"},
                                            {"sammler", "https://s.example"},
                                            {"dauertest", "10s"},
                                            {"je-prozessor", "10s"},
                                            {"diagramm", "d.svg"},
                                            {"protokoll", "j.jsonl"},
                                            {"auswerten", "j.jsonl"},
                                            {"fortsetzen", "j.jsonl"},
                                            {"einheit", "sse2"},
                                            {"reihenfolge", "reihe"},
                                            {"verlauf-loeschen", "1"},
                                            {"vergleich", "a.json"},
                                            {"eintrag", "1"}};
    const QStringList send{"--senden", "--nick=K", "--absender=k@b.de"};
    struct Mode {
        QStringList args;
        QList<QCommandLineOption> declared;
    };
    // Each row pairs the shortest arguments that select a mode with the options that mode
    // declares. The stability test has two rows because it can be entered by a duration or by a
    // journal.
    const Mode modes[] = {
        {{}, TimedRunOptions::Declared()},
        {{"-d", "1m"}, StabilityTestOptions::Declared()},
        {{"--auswerten=j.jsonl"}, StabilityTestOptions::Declared()},
        {{"--kernkarte"}, CoreMapOptions::Declared()},
        {{"--verlauf"}, HistoryShowOptions::Declared()},
        {{"--verlauf-loeschen=1", "--ja"}, HistoryRemovalOptions::Declared()},
        {{"--vergleich", "a.json", "b.json"}, ComparisonOptions::Declared()},
        {QStringList{"--eintrag=1"} + send, EntrySendOptions::Declared()},
    };
    // All modes' options in one list. One that several modes declare appears several times and is
    // merely tried again.
    QList<QCommandLineOption> every;
    for (const Mode& mode : modes)
        every += mode.declared;
    // These names are skipped only for the row without arguments, where --kernkarte alone is a
    // proper command. In other rows they are tried unless the mode declares them, so two options
    // that each choose a mode must be refused together.
    const QStringList choosers{"dauertest", "auswerten",        "fortsetzen", "kernkarte",
                               "verlauf",   "verlauf-loeschen", "vergleich",  "eintrag"};
    for (const Mode& mode : modes) {
        // The arguments must pass on their own first. If they were already refused, each
        // EXPECT_THROW below would succeed without testing the added option.
        ASSERT_NO_THROW(CommandLine::Parse(QStringList{"kringelwert"} + mode.args, 2))
            << mode.args.join(' ').toStdString();
        QStringList own;
        // The last name serves as the key here, in the value table and in the choosers, which all
        // hold long names. A declaration must therefore list its short letter before the long
        // name.
        for (const QCommandLineOption& option : mode.declared)
            own << option.names().last();
        for (const QCommandLineOption& option : every) {
            const QString name = option.names().last();
            // Without a mode of its own, an option that names a mode chooses it.
            if (own.contains(name) || (mode.args.isEmpty() && choosers.contains(name)))
                continue;
            // An empty value name marks a plain switch, given as "--ja"; others get their value
            // from the table. For --verlauf and reihenfolge the line becomes "kringelwert
            // --verlauf --reihenfolge=reihe", which must throw.
            const QString given = "--" + name + (option.valueName().isEmpty() ? QString() : "=" + values.at(name));
            const QStringList args = QStringList{"kringelwert"} + mode.args + QStringList{given};
            EXPECT_THROW(CommandLine::Parse(args, 2), UsageError) << args.join(' ').toStdString();
        }
    }
}

// One parser knows every mode's options, so a name two modes declare must mean the same
// option in both: the one added second would otherwise be dropped unseen.
TEST(CommandLine, AnOptionTwoModesDeclareIsDeclaredAlike)
{
    std::map<QString, QCommandLineOption> seen;
    // Unlike the table of modes in the test before, this list also includes the common and the
    // sending options, since they share the parser's names too.
    for (const QList<QCommandLineOption>& options :
         {CommonOptions::Declared(), TimedRunOptions::Declared(), StabilityTestOptions::Declared(),
          CoreMapOptions::Declared(), HistoryShowOptions::Declared(), HistoryRemovalOptions::Declared(),
          ComparisonOptions::Declared(), EntrySendOptions::Declared(), SendOptions::Declared()})
        for (const QCommandLineOption& option : options) {
            // emplace keeps an existing entry and reports added as false, so each later
            // declaration is compared with the first one seen under that name.
            const auto [first, added] = seen.emplace(option.names().last(), option);
            if (added)
                continue;
            // All spellings must match, short letters included, and so must the value name, which
            // also decides whether the option takes a value. Descriptions are not compared.
            EXPECT_EQ(first->second.names(), option.names()) << option.names().last().toStdString();
            EXPECT_EQ(first->second.valueName(), option.valueName()) << option.names().last().toStdString();
        }
    // Guards against a loop that compared nothing: with empty lists the checks above would pass,
    // but these names would be missing.
    EXPECT_TRUE(seen.count(QStringLiteral("diagramm")) && seen.count(QStringLiteral("einheit"))
                && seen.count(QStringLiteral("ohne-verlauf")));
}

} // namespace
} // namespace kw
