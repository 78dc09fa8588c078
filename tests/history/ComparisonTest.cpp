// The comparison over pairs of reports: the verdicts against the noise, the honest "not
// enough runs", the differing conditions, both report formats, and the selections of the
// history that make up a side.
#include "history/Comparison.h"
#include "history/HistorySelection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ostream>

namespace kw {
namespace {

// What varies between the generated reports. The cases fill the fields by position, as in {2,
// Steady, "Debug", "powersave"}, so a new field belongs at the end. Two reports that keep the
// defaults have no differing conditions.
struct ReportShape {
    int format = 2;
    std::vector<int> scores;
    QString buildType = QStringLiteral("Release");
    QString governor = QStringLiteral("performance");
    int clockMHz = 3000;
    std::vector<int> wrong{}; // scores of runs with a wrong picture
};

// Turns a shape into the JSON text that ComparisonSample::FromReport reads.
QByteArray Report(const ReportShape& shape)
{
    QJsonArray runs;
    int index = 0;
    for (int score : shape.scores)
        runs.append(QJsonObject{{"run", ++index}, {"score", score}, {"valid", true}});
    // Numbering continues after the valid runs: with two scores and one wrong picture, the wrong
    // one is run 3.
    for (int score : shape.wrong)
        runs.append(QJsonObject{{"run", ++index}, {"score", score}, {"valid", false}});
    QJsonObject report{
        {"format", shape.format},
        {"program", "kringelwert"},
        {"version", "1.0.0"},
        {"environment",
         QJsonObject{{"processor_model", "AMD Ryzen 5 5600X"},
                     {"governor", shape.governor},
                     {"virtual_machine", false},
                     {"online_processors", 12},
                     {"load_average_1min", 0.1}}},
        {"clock_mhz", QJsonObject{{"before", shape.clockMHz}, {"after", shape.clockMHz}}},
        {"runs", runs},
    };
    // The first format had no build object: its build is unknown, not different.
    if (shape.format >= 2)
        report.insert("build", QJsonObject{{"type", shape.buildType}, {"compiler", "GNU 12.2.0"}});
    return QJsonDocument(report).toJson();
}

// One comparison and its expected outcome. Side a is the base of the percentage: a median of 4000
// against 4400 in b gives +10, not -9.09.
struct PairCase {
    const char* name;
    ReportShape a;
    ReportShape b;
    Comparison::Verdict verdict;
    std::optional<double> difference; // percent; nothing: not checked
    QStringList differing;
};

class ReportPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ReportPairs, GiveTheirVerdict)
{
    const PairCase& c = GetParam();
    const Comparison comparison = Comparison::Of(ComparisonSample::FromReport(Report(c.a), QStringLiteral("a.json")),
                                                 ComparisonSample::FromReport(Report(c.b), QStringLiteral("b.json")));
    // The verdicts are compared by their keys, so a failure prints readable words instead of enum
    // numbers.
    EXPECT_EQ(Comparison::VerdictKey(comparison.verdict), Comparison::VerdictKey(c.verdict));
    // The difference must be there even when the verdict is that there are not enough runs. ASSERT
    // leaves the test before the value is dereferenced below.
    ASSERT_TRUE(comparison.differencePercent.has_value());
    if (c.difference) {
        EXPECT_NEAR(*comparison.differencePercent, *c.difference, 0.01);
    }
    QStringList keys;
    for (const ConditionDifference& d : comparison.differences)
        keys << d.key;
    // The order of the keys counts too: "governor" has to come before "build_type".
    EXPECT_EQ(keys, c.differing);
    // The verdict is the same on every run and machine: the bootstrap's seed is fixed.
    const Comparison again = Comparison::Of(ComparisonSample::FromReport(Report(c.a), QStringLiteral("a.json")),
                                            ComparisonSample::FromReport(Report(c.b), QStringLiteral("b.json")));
    EXPECT_EQ(comparison.Json(), again.Json());
}

// The median is 4000, and no score is more than 10 away from it, a scatter of 0.25 %.
const std::vector<int> Steady{4000, 4010, 3990, 4005, 3995};

// Differences come from the medians: 4000 against 4400 is 10 %, against 3600 is -10 %, and 4000
// against 4040 is 1 %. Differing conditions are reported beside the verdict and do not change it.
// In the case with a wrong picture, side a has three runs but only two that count, which is below
// the bound. The names may contain only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Comparison, ReportPairs,
    ::testing::Values(
        PairCase{"equal", {2, Steady}, {2, Steady}, Comparison::Verdict::WithinNoise, 0.0, {}},
        PairCase{
            "clearly_faster", {2, Steady}, {2, {4400, 4411, 4389, 4405, 4395}}, Comparison::Verdict::Faster, 10.0, {}},
        PairCase{
            "clearly_slower", {2, Steady}, {2, {3600, 3610, 3590, 3605, 3595}}, Comparison::Verdict::Slower, -10.0, {}},
        // A 1 % step inside runs that scatter by 5 %.
        PairCase{"within_the_noise",
                 {2, {4000, 4200, 3800, 4100, 3900}},
                 {2, {4040, 3840, 4240, 3940, 4140}},
                 Comparison::Verdict::WithinNoise,
                 1.0,
                 {}},
        PairCase{"one_run_each", {2, {4000}}, {2, {4400}}, Comparison::Verdict::NotEnoughRuns, 10.0, {}},
        // The bound: three runs a side give a verdict, two do not, even far apart.
        PairCase{"two_runs_a_side",
                 {2, {4000, 4001}},
                 {2, {5000, 5001, 5002}},
                 Comparison::Verdict::NotEnoughRuns,
                 std::nullopt,
                 {}},
        PairCase{"three_runs_a_side",
                 {2, {4000, 4001, 4002}},
                 {2, {5000, 5001, 5002}},
                 Comparison::Verdict::Faster,
                 std::nullopt,
                 {}},
        PairCase{"wrong_pictures_do_not_count",
                 {2, {4000, 4001}, "Release", "performance", 3000, {9000}},
                 {2, Steady},
                 Comparison::Verdict::NotEnoughRuns,
                 std::nullopt,
                 {}},
        PairCase{"different_builds_and_governor",
                 {2, Steady},
                 {2, Steady, "Debug", "powersave"},
                 Comparison::Verdict::WithinNoise,
                 0.0,
                 {"governor", "build_type"}},
        // 3 % apart is the probe's own scatter; 3.4 % is a different clock.
        PairCase{"clock_at_its_tolerance",
                 {2, Steady},
                 {2, Steady, "Release", "performance", 3090},
                 Comparison::Verdict::WithinNoise,
                 0.0,
                 {}},
        PairCase{"clock_past_its_tolerance",
                 {2, Steady},
                 {2, Steady, "Release", "performance", 3101},
                 Comparison::Verdict::WithinNoise,
                 0.0,
                 {"clock_mhz"}},
        PairCase{"format_1_against_2", {1, Steady}, {2, Steady}, Comparison::Verdict::WithinNoise, 0.0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComparisonDifference, IsTheMediansInPercent)
{
    // Odd counts: medians 4000 and 4400 exactly.
    const Comparison c = Comparison::Of(ComparisonSample::FromReport(Report({2, {4000, 4010, 3990}}), "a"),
                                        ComparisonSample::FromReport(Report({2, {4400, 4410, 4390, 1}}), "b"));
    // Sorted, side b is 1, 4390, 4400, 4410, so its median is (4390 + 4400) / 2 = 4395 and the
    // difference 9.875 %. The stray 1 hardly matters; with plain means side b would fall to about
    // 3300 and appear slower.
    EXPECT_NEAR(*c.differencePercent, (4395.0 / 4000.0 - 1) * 100, 1e-9) << "an even count: the middle two's mean";
    // Checks the sign and the whole part, leaving the decimal separator open. Rounded to whole
    // percent the text would read +10 and fail.
    EXPECT_TRUE(c.Text().contains(QStringLiteral("+9"))) << c.Text().toStdString();
}

struct BadReport {
    const char* name;
    QByteArray json;
};

// Covers input that must raise ComparisonError rather than yield an empty or partial sample.
class BadReports : public ::testing::TestWithParam<BadReport> {};

TEST_P(BadReports, AreRefusedWithTheirName)
{
    // Written out instead of EXPECT_THROW because the message is examined as well: it has to name
    // the report, so that a user who gave two knows which one is meant.
    try {
        ComparisonSample::FromReport(GetParam().json, QStringLiteral("bericht.json"));
        // FAIL returns from the test and throws nothing, so the handler below does not see it.
        FAIL() << "accepted";
    } catch (const ComparisonError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("bericht.json"))) << e.Message().toStdString();
    }
}

// Formats 0 and 4 lie on either side of formats 1 and 2, which the pairs above use. A score given
// as text must be refused, not read as zero, and so must a report that lacks its list of runs.
INSTANTIATE_TEST_SUITE_P(
    Comparison, BadReports,
    ::testing::Values(BadReport{"not_json", "Kw 4000"},
                      BadReport{"other_program", R"({"format":2,"program":"other","runs":[]})"},
                      BadReport{"newer_format", R"({"format":4,"program":"kringelwert","runs":[]})"},
                      BadReport{"format_zero", R"({"format":0,"program":"kringelwert","runs":[]})"},
                      BadReport{"score_text", R"({"format":2,"program":"kringelwert","runs":[{"score":"x"}]})"},
                      BadReport{"no_runs", R"({"format":2,"program":"kringelwert"})"}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<HistoryEntry> Days()
{
    // One entry a day from 1 to 6 December, at noon UTC.
    std::vector<HistoryEntry> entries;
    // The day serves as the entry's number as well: entry 4 is 4 December and has the score 4004.
    for (int day = 1; day <= 6; ++day) {
        HistoryEntry e;
        e.time = QDateTime(QDate(2026, 12, day), QTime(12, 0), QTimeZone::utc());
        // A single valid run for each entry.
        e.runs = {{1000, 4000 + day, true}};
        entries.push_back(e);
    }
    return entries;
}

// A selection as typed, and the entries it must give, numbered from 1 in ascending order.
struct SelectionCase {
    const char* text;
    std::vector<int> numbers;
};

// The case's name in the test's name, so that the name stays the same from one run to the next.
void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.text;
}

class Selections : public ::testing::TestWithParam<SelectionCase> {};

// Both steps are checked: the text is recognised as a selection, and it resolves to exactly these
// numbers.
TEST_P(Selections, NameTheirEntries)
{
    EXPECT_TRUE(HistorySelection::LooksLikeSelection(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(HistorySelection::Resolve(QString::fromUtf8(GetParam().text), Days()), GetParam().numbers);
}

// Time limits apply before counts, whatever their order in the text: in
// "letzte:2,vor:2026-12-04T12:00:00Z" the limit leaves 1, 2, 3 and the last two of those are 2 and
// 3. Entry 4 lies exactly on that limit, so "vor" excludes it and "ab" includes it. A count above
// the number of entries takes them all, as "letzte:99" does.
INSTANTIATE_TEST_SUITE_P(Comparison, Selections,
                         ::testing::Values(SelectionCase{"3", {3}}, SelectionCase{"2-4", {2, 3, 4}},
                                           SelectionCase{"6", {6}}, SelectionCase{"letzte:2", {5, 6}},
                                           SelectionCase{"letzte:99", {1, 2, 3, 4, 5, 6}},
                                           SelectionCase{"erste:2", {1, 2}},
                                           SelectionCase{"vor:2026-12-04T12:00:00Z", {1, 2, 3}},
                                           SelectionCase{"ab:2026-12-04T12:00:00Z", {4, 5, 6}},
                                           SelectionCase{"letzte:2,vor:2026-12-04T12:00:00Z", {2, 3}},
                                           SelectionCase{"erste:1,ab:2026-12-02T00:00:00Z", {2}},
                                           // The English words the English help shows, alone and mixed.
                                           SelectionCase{"last:2,before:2026-12-04T12:00:00Z", {2, 3}},
                                           SelectionCase{"first:1,from:2026-12-02T00:00:00Z", {2}},
                                           SelectionCase{"letzte:1,from:2026-12-02T00:00:00Z", {6}}));

TEST(Selections, RefuseWhatTheyCannotMean)
{
    // With six entries, 7 and 0 name none, and 4-2 runs backwards. "last:1,letzte:1" gives the
    // same count twice in two languages, and "ab:2030-01-01" is a valid date that leaves no entry,
    // which is an error rather than an empty side.
    for (const char* text : {"7", "0", "4-2", "letzte:0", "letzte:x", "vor:gestern", "erste:1,letzte:1",
                             "ab:2030-01-01", "seit:2026-12-01", "last:1,letzte:1", "since:2026-12-01"})
        EXPECT_THROW(HistorySelection::Resolve(QString::fromUtf8(text), Days()), SelectionError) << text;
    // A path in front makes even "./7" or "/tmp/3-4" a file, although "7" alone would be read as a
    // selection.
    for (const char* file : {"bericht.json", "./7", "/tmp/3-4"})
        EXPECT_FALSE(HistorySelection::LooksLikeSelection(QString::fromUtf8(file))) << file;
}

TEST(ComparisonOfEntries, TakesEveryValidRunAndOnlyAgreedConditions)
{
    std::vector<HistoryEntry> entries = Days();
    // Index 0 is entry number 1, so the selection {1, 2} below means entries[0] and entries[1].
    entries[0].conditions.governor = QStringLiteral("powersave");
    entries[1].conditions.governor = QStringLiteral("powersave");
    entries[2].conditions.governor = QStringLiteral("performance");
    // An invalid run inside a selected entry: its 4500 must not appear among the scores and is
    // counted as a wrong picture instead.
    entries[1].runs.push_back({900, 4500, false});
    entries[2].conditions.clockMHz = 3100;
    const ComparisonSample sample = ComparisonSample::FromEntries(entries, {1, 2}, QStringLiteral("1-2"));
    EXPECT_EQ(sample.scores, (std::vector<std::int32_t>{4001, 4002}));
    EXPECT_EQ(sample.wrongPictures, 1);
    // Entries 1 and 2 agree on the governor, so the sample keeps it.
    EXPECT_EQ(sample.conditions.governor, QStringLiteral("powersave"));
    // Entry 1 has "powersave" and entry 3 "performance"; when they disagree the condition is left
    // without a value instead of taking one side's.
    EXPECT_FALSE(ComparisonSample::FromEntries(entries, {1, 3}, "x").conditions.governor.has_value());
}

} // namespace
} // namespace kw
