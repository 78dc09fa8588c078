// The command line's report beside the record, through einliefern and into the ranking: which reports earn
// "geprüft", which leave the result "ungeprüft", and that none costs the result its place.
#include "CollectorTestSupport.h"

#include "bench/PictureFingerprint.h"
#include "collector/CollectorDatabase.h"
#include "platform/Version.h"
#include "references/ReferenceFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sysexits.h>

#include <functional>

namespace kw {
namespace {

// A report as `kringelwert --runs 2 --threads 4 --json` writes it for the record 2096 MHz / 7777 Kw.
QJsonObject GoodReport()
{
    // The expectations further down repeat these figures: 7777 as the score, 25000 as the
    // multi-core score, and the processor name letter for letter. The thread count of 4 that the
    // cases expect comes from the helper's report, not from an argument here. Changing one side
    // alone breaks the cases that leave that field untouched.
    return test::Report(2096, 7777, QStringLiteral("AMD Ryzen 5 7600 6-Core Processor"), 25000);
}

// Mark and keepsModel are separate expectations because they can part: a report from a virtual
// machine is unchecked, yet its model and multi-core figures are still taken.
struct ReportCase {
    const char* what;
    // May be null for a report that is sent unchanged; the test looks before it calls.
    std::function<void(QJsonObject&)> change;
    RankingEntry::Mark mark;
    bool keepsModel; // the processor model and multi-core score are taken
};
// GoogleTest finds this through argument-dependent lookup and prints the case's name on a failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.what;
}

// Changes one key of a nested object and leaves its other keys alone. A nested object that is
// missing is created, since toObject() then yields an empty one.
void Set(QJsonObject& o, const QString& object, const QString& key, const QJsonValue& value)
{
    // toObject() returns a copy, so the change reaches the report only through the assignment back
    // into the outer object.
    QJsonObject inner = o[object].toObject();
    inner[key] = value;
    o[object] = inner;
}

// The ranked entry and its JSON after one delivery of the record with `report`.
struct Delivered {
    // A default-constructed entry if nothing was ranked, so the caller's comparisons fail instead
    // of reading past the list.
    RankingEntry entry;
    QJsonObject json;
};
// Sends one mail into a database of its own, so the ranking can hold nothing but this result. It
// then reads the result by two routes, from the database in this process and from the command's
// JSON, and the tests compare both. The checks are EXPECT because GoogleTest's ASSERT macros need
// a function that returns void.
Delivered Deliver(const QJsonObject& report)
{
    test::TestDatabase db;
    EXPECT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    test::ResultMail mail;
    mail.report = QJsonDocument(report).toJson();
    const auto delivered = test::RunCollector(db.Arguments() + QStringList{"einliefern"}, mail.Compose());
    EXPECT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();

    // Opened on the file the collector process has just written, so what is read here is what was
    // really stored and not state left over in memory.
    DatabaseSettings settings;
    settings.sqliteFile = db.SqliteFile();
    CollectorDatabase database(settings);
    const QList<RankingEntry> ranking = RankingRules::Ranking(database.Accepted());
    EXPECT_EQ(ranking.size(), 1) << "a report never costs the result its place";
    const auto json = test::RunCollector(db.Arguments() + QStringList{"rangliste", "--json"});
    // value(0) gives a default entry for an empty list, where an index would be out of range.
    return Delivered{ranking.value(0), QJsonDocument::fromJson(json.out).object()["entries"].toArray()[0].toObject()};
}

class ReportChecks : public ::testing::TestWithParam<ReportCase> {};

// Each case alters a copy of the good report and leaves the mail's own record as it is, so the
// score has to stay 7777 whatever the report says.
TEST_P(ReportChecks, MarkTheResultAndNeverRejectIt)
{
    const ReportCase& c = GetParam();
    QJsonObject report = GoodReport();
    // Calling an empty std::function throws std::bad_function_call, and the unchanged case has
    // none.
    if (c.change)
        c.change(report);
    const auto [entry, json] = Deliver(report);
    EXPECT_EQ(entry.mark, c.mark);
    EXPECT_EQ(entry.score, 7777);
    EXPECT_EQ(entry.processorModel, c.keepsModel ? "AMD Ryzen 5 7600 6-Core Processor" : "");
    EXPECT_EQ(entry.allCore.score, c.keepsModel ? std::optional<std::int32_t>(25000) : std::nullopt);
    // The note and the mark have to agree: a checked entry has no note, and one with any other
    // mark must say why.
    EXPECT_EQ(entry.checkNote.isEmpty(), c.mark == RankingEntry::Mark::Checked);
    EXPECT_EQ(json["mark"].toString(), c.mark == RankingEntry::Mark::Checked ? "checked" : "unchecked");
    // toInt() gives 0 for a null as well as for a missing key, so this line cannot tell the two
    // apart; the thread count below can.
    EXPECT_EQ(json["all_core_score"].toInt(), c.keepsModel ? 25000 : 0);
    EXPECT_EQ(entry.allCore.threads, c.keepsModel ? std::optional<std::int32_t>(4) : std::nullopt);
    // Compared with an explicit null: a missing key would read as undefined, which is not equal to
    // null. The key therefore has to be present even when no count was stored.
    EXPECT_EQ(json["all_core_threads"], c.keepsModel ? QJsonValue(4) : QJsonValue(QJsonValue::Null));
    EXPECT_EQ(json["check_note"].toString(), entry.checkNote);
}

using Mark = RankingEntry::Mark;
INSTANTIATE_TEST_SUITE_P(
    Collector, ReportChecks,
    ::testing::Values(ReportCase{"Good", nullptr, Mark::Checked, true},
                      ReportCase{"VirtualMachine",
                                 [](QJsonObject& o) { Set(o, "environment", "virtual_machine", true); },
                                 Mark::Unchecked, true},
                      ReportCase{"ForgedFingerprint",
                                 [](QJsonObject& o) {
                                     // The same made-up value goes into the expected fingerprint
                                     // and into the runs, so the report agrees with itself. It
                                     // must still come out unchecked, which shows that inner
                                     // agreement is not enough.
                                     const QString forged(64, QLatin1Char('0'));
                                     o["expected_fingerprint"] = forged;
                                     QJsonArray runs = o["runs"].toArray();
                                     for (qsizetype i = 0; i < runs.size(); ++i) {
                                         // Array elements are handed out as copies too, so the run
                                         // is put back into the array and the array back into the
                                         // report.
                                         QJsonObject run = runs[i].toObject();
                                         run["fingerprint"] = forged;
                                         runs[i] = run;
                                     }
                                     o["runs"] = runs;
                                 },
                                 Mark::Unchecked, false},
                      ReportCase{"InvalidRun",
                                 [](QJsonObject& o) {
                                     QJsonArray runs = o["runs"].toArray();
                                     QJsonObject run = runs[0].toObject();
                                     // One invalid run is enough to cost the report its mark, its
                                     // model and its multi-core score.
                                     run["valid"] = false;
                                     runs[0] = run;
                                     o["runs"] = runs;
                                 },
                                 Mark::Unchecked, false},
                      ReportCase{"ScoreDisagrees",
                                 [](QJsonObject& o) { o["runs"] = QJsonArray{o["runs"].toArray()[0]}; },
                                 Mark::Unchecked, false},
                      ReportCase{"AllCoreInvalid", [](QJsonObject& o) { Set(o, "all_core", "valid", false); },
                                 Mark::Unchecked, false},
                      ReportCase{"ClockDisagrees", [](QJsonObject& o) { Set(o, "clock_mhz", "after", 2500); },
                                 Mark::Unchecked, false},
                      ReportCase{"NotJson", [](QJsonObject& o) { o = QJsonObject{}; }, Mark::Unchecked, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Has to match the name in GoodReport(), because cases that do not touch the model expect it back
// unchanged.
const char* const Ryzen = "AMD Ryzen 5 7600 6-Core Processor";

// The report's figures: the multi-core score outside the bound per thread or contradicting
// the report is not stored and leaves the entry "ungeprüft" (its model stays); numbers out
// of every range are refused without undefined conversions; the model is cleaned, then cut.
struct FigureCase {
    const char* what;
    // Called without a null check, so a case has to supply a function.
    std::function<void(QJsonObject&)> change;
    RankingEntry::Mark mark;
    // Empty means that no multi-core score may be stored; the thread count must then be missing as
    // well.
    std::optional<std::int32_t> allCore;
    const char* model;
    std::int32_t threads = 4; // stored with the multi-core score, never without it
};
void PrintTo(const FigureCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReportFigures : public ::testing::TestWithParam<FigureCase> {};

// Unlike the cases above, these expect the model and the multi-core score separately, because a
// bad multi-core figure is dropped while the model stays.
TEST_P(ReportFigures, AreStoredOnlyWhenTheyHoldTogether)
{
    const FigureCase& c = GetParam();
    QJsonObject report = GoodReport();
    c.change(report);
    const auto [entry, json] = Deliver(report);
    EXPECT_EQ(entry.mark, c.mark);
    EXPECT_EQ(entry.allCore.score, c.allCore);
    EXPECT_EQ(entry.allCore.threads, c.allCore ? std::optional<std::int32_t>(c.threads) : std::nullopt);
    EXPECT_EQ(entry.processorModel, c.model);
    EXPECT_EQ(json["all_core_score"].toInt(), c.allCore.value_or(0));
    EXPECT_EQ(json["all_core_threads"].toInt(), c.allCore ? c.threads : 0);
}

// Limits are tested in pairs, one value on the limit and one just past it: 2889 and 2888, 1121384
// and 1121385, 4096 and 4097 threads. The limits themselves are accepted. Note that 2889 is well
// under half of 7777, which would be about 3888: Kw do not grow in proportion to pictures per
// second, so a new limit cannot be found by halving the score.
INSTANTIATE_TEST_SUITE_P(
    Collector, ReportFigures,
    ::testing::Values(
        // The multi-core figure: outside the bound per thread, or contradicting itself, it
        // is not stored and the report is not "geprüft".
        FigureCase{"AllCoreNegative", [](QJsonObject& o) { Set(o, "all_core", "score", -5); }, Mark::Unchecked,
                   std::nullopt, Ryzen},
        // 7777 Kw on one core: on all cores at least half its pictures per second, 2889 Kw.
        FigureCase{"AllCoreAtHalfOfOneCore", [](QJsonObject& o) { Set(o, "all_core", "score", 2889); }, Mark::Checked,
                   2889, Ryzen},
        FigureCase{"AllCoreBelowHalfOfOneCore", [](QJsonObject& o) { Set(o, "all_core", "score", 2888); },
                   Mark::Unchecked, std::nullopt, Ryzen},
        FigureCase{"AllCoreHuge",
                   [](QJsonObject& o) {
                       // The largest std::int32_t still converts without loss, so it has to be
                       // refused for its size on 2 threads and not because a conversion failed.
                       Set(o, "all_core", "score", 2147483647);
                       Set(o, "all_core", "threads", 2);
                   },
                   Mark::Unchecked, std::nullopt, Ryzen},
        // 4 threads at 2096 MHz: the bound per thread allows at most 1,121,384 Kw.
        FigureCase{"AllCoreAtThreadsTimesBound", [](QJsonObject& o) { Set(o, "all_core", "score", 1121384); },
                   Mark::Checked, 1121384, Ryzen},
        FigureCase{"AllCoreAboveThreadsTimesBound", [](QJsonObject& o) { Set(o, "all_core", "score", 1121385); },
                   Mark::Unchecked, std::nullopt, Ryzen},
        FigureCase{"AllCoreWrongPictures", [](QJsonObject& o) { Set(o, "all_core", "wrong_pictures", 7); },
                   Mark::Unchecked, std::nullopt, Ryzen},
        FigureCase{"AllCoreNoThreads", [](QJsonObject& o) { Set(o, "all_core", "threads", 0); }, Mark::Unchecked,
                   std::nullopt, Ryzen},
        FigureCase{"AllCoreOnOneThread", [](QJsonObject& o) { Set(o, "all_core", "threads", 1); }, Mark::Checked, 25000,
                   Ryzen, 1},
        FigureCase{"AllCoreOnMostThreads", [](QJsonObject& o) { Set(o, "all_core", "threads", 4096); }, Mark::Checked,
                   25000, Ryzen, 4096},
        FigureCase{"AllCoreOnTooManyThreads", [](QJsonObject& o) { Set(o, "all_core", "threads", 4097); },
                   Mark::Unchecked, std::nullopt, Ryzen},
        FigureCase{"HugeNumbers",
                   [](QJsonObject& o) {
                       // 1e308 is a finite double and valid in JSON, but converting it straight to
                       // an integer type is undefined in C++. Here the model is lost too, whereas
                       // a huge multi-core score alone leaves it.
                       o["format"] = 1e308;
                       Set(o, "clock_mhz", "after", 1e308);
                   },
                   Mark::Unchecked, std::nullopt, ""},
        FigureCase{"HugeRunScore",
                   [](QJsonObject& o) {
                       o["runs"] = QJsonArray{QJsonObject{{"score", -1e308}}};
                   },
                   Mark::Unchecked, std::nullopt, ""},
        FigureCase{"HugeAllCore", [](QJsonObject& o) { Set(o, "all_core", "score", 1e308); }, Mark::Unchecked,
                   std::nullopt, Ryzen},
        // Cleaned before it is cut: a hundred invisible characters leave the model, not nothing.
        FigureCase{"InvisiblePrefixModel",
                   [](QJsonObject& o) {
                       // If the name were cut to 100 characters or fewer before cleaning, only the
                       // zero-width spaces would be left and "Intel" would be gone.
                       Set(o, "environment", "processor_model", QString(100, QChar(0x200B)) + QStringLiteral("Intel"));
                   },
                   Mark::Checked, 25000, "Intel"},
        FigureCase{"InvisibleModel",
                   [](QJsonObject& o) { Set(o, "environment", "processor_model", QString(100, QChar(0x200B))); },
                   Mark::Checked, 25000, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Deliver() cannot be used here, since it expects the result to be ranked. The delivery itself
// still succeeds and the row counts as accepted; only the ranking rules then move it to the
// excluded list.
TEST(ReportChecksPlausibility, AReportThatChecksOutStaysUnplausibleOutsideTheBand)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    test::ResultMail mail;
    mail.attachment = test::ResultBytes(50, 7777); // 7777 Kw at 50 MHz: faster than the loop can run
    QJsonObject report = GoodReport();
    // Brings the report's clock in line with the record's 50 MHz, so that a disagreement between
    // the two is not what is being tested.
    Set(report, "clock_mhz", "after", 50);
    mail.report = QJsonDocument(report).toJson();
    ASSERT_EQ(test::RunCollector(db.Arguments() + QStringList{"einliefern"}, mail.Compose()).code, EX_OK);
    DatabaseSettings settings;
    settings.sqliteFile = db.SqliteFile();
    CollectorDatabase database(settings);
    EXPECT_TRUE(RankingRules::Ranking(database.Accepted()).isEmpty());
    // ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(RankingRules::Excluded(database.Accepted()).size(), 1);
    EXPECT_EQ(RankingRules::Excluded(database.Accepted())[0].mark, RankingEntry::Mark::Implausible);
}

// The program reads what the collector publishes: a real `rangliste --json` output, made
// by this build's collector, placed with the same model name the machine reports.
TEST(ReportChecksReadBack, TheProgramReadsTheCollectorsRankingAsReferences)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    test::ResultMail withReport;
    QJsonObject report = GoodReport();
    // The delivered name ends in a zero-width space, and the lookup below has a double space
    // inside it. Both have to come down to the same name for the model to be found.
    Set(report, "environment", "processor_model", "AMD Ryzen 5 7600 6-Core Processor\u200b");
    withReport.report = QJsonDocument(report).toJson();
    test::ResultMail without;
    // The second delivery has its own address and figures. It counts towards the total and the
    // maximum, but must not turn up among the results of the model looked up below.
    without.address = "other@example.org";
    without.attachment = test::ResultBytes(3000, 12000);
    for (const test::ResultMail& mail : {withReport, without})
        ASSERT_EQ(test::RunCollector(db.Arguments() + QStringList{"einliefern"}, mail.Compose()).code, EX_OK);

    const auto json = test::RunCollector(db.Arguments() + QStringList{"rangliste", "--json"});
    ASSERT_EQ(json.code, EX_OK) << json.Describe().toStdString();
    const ReferenceData data = ReferenceFile::Parse(json.out);
    EXPECT_EQ(data.count, 2);
    EXPECT_EQ(data.min, 7777);
    EXPECT_EQ(data.max, 12000);
    EXPECT_EQ(data.percentiles.size(), 6);
    EXPECT_TRUE(data.generatedAt.isValid());
    const std::optional<ModelFigures> model = data.ForModel("AMD Ryzen 5 7600 6-Core  Processor");
    ASSERT_TRUE(model.has_value());
    // With a single result for the model, median and best are the same number.
    EXPECT_EQ(model->median, 7777);
    EXPECT_EQ(model->best, 7777);
    EXPECT_EQ(model->results, 1);
    // The best result has to count itself: of two results only one lies below 12000, so counting
    // just the lower ones would give 50.
    EXPECT_EQ(data.PercentileOf(12000), 100.0);
}

} // namespace
} // namespace kw
