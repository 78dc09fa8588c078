// The command line's report beside the record, through einliefern: which reports earn
// "geprüft", which leave the result "ungeprüft", and that none costs the result its place.
#include "CollectorTestSupport.h"

#include "bench/PictureFingerprint.h"
#include "collector/CollectorDatabase.h"
#include "platform/Version.h"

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
    const QString fingerprint = QString::fromLatin1(PictureFingerprint::Benchmark());
    const auto run = [&](int index, int score) {
        return QJsonObject{{"run", index}, {"score", score}, {"valid", true}, {"fingerprint", fingerprint}};
    };
    return QJsonObject{
        {"format", 2},
        {"program", "kringelwert"},
        {"version", QStringLiteral(KW_VERSION)},
        {"expected_fingerprint", fingerprint},
        {"environment",
         QJsonObject{{"processor_model", "AMD Ryzen 5 7600 6-Core Processor"},
                     {"virtual_machine", false},
                     {"warnings", QJsonArray{}}}},
        {"clock_mhz", QJsonObject{{"before", 2090}, {"after", 2096}}},
        {"runs", QJsonArray{run(1, 7700), run(2, 7777)}},
        {"all_core", QJsonObject{{"threads", 4}, {"score", 25000}, {"valid", true}}},
        {"valid", true},
    };
}

struct ReportCase {
    const char* what;
    std::function<void(QJsonObject&)> change;
    RankingEntry::Mark mark;
    bool keepsModel; // the processor model and multi-core score are taken
};
void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.what;
}

void Set(QJsonObject& o, const QString& object, const QString& key, const QJsonValue& value)
{
    QJsonObject inner = o[object].toObject();
    inner[key] = value;
    o[object] = inner;
}

class ReportChecks : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportChecks, MarkTheResultAndNeverRejectIt)
{
    const ReportCase& c = GetParam();
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    test::ResultMail mail;
    QJsonObject report = GoodReport();
    if (c.change)
        c.change(report);
    mail.report = QJsonDocument(report).toJson();
    const auto delivered = test::RunCollector(db.Arguments() + QStringList{"einliefern"}, mail.Compose());
    ASSERT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();

    DatabaseSettings settings;
    settings.sqliteFile = db.SqliteFile();
    CollectorDatabase database(settings);
    const QList<RankingEntry> ranking = database.Ranking();
    ASSERT_EQ(ranking.size(), 1) << "a report never costs the result its place";
    EXPECT_EQ(ranking[0].mark, c.mark);
    EXPECT_EQ(ranking[0].score, 7777);
    EXPECT_EQ(ranking[0].processorModel, c.keepsModel ? "AMD Ryzen 5 7600 6-Core Processor" : "");
    EXPECT_EQ(ranking[0].allCoreScore, c.keepsModel ? std::optional<std::int32_t>(25000) : std::nullopt);
    EXPECT_EQ(ranking[0].checkNote.isEmpty(), c.mark == RankingEntry::Mark::Checked);

    const auto json = test::RunCollector(db.Arguments() + QStringList{"rangliste", "--json"});
    const QJsonObject entry = QJsonDocument::fromJson(json.out).object()["entries"].toArray()[0].toObject();
    EXPECT_EQ(entry["mark"].toString(), c.mark == RankingEntry::Mark::Checked ? "checked" : "unchecked");
    EXPECT_EQ(entry["all_core_score"].toInt(), c.keepsModel ? 25000 : 0);
}

using Mark = RankingEntry::Mark;
INSTANTIATE_TEST_SUITE_P(
    Collector, ReportChecks,
    ::testing::Values(
        ReportCase{"Good", nullptr, Mark::Checked, true},
        ReportCase{"VirtualMachine", [](QJsonObject& o) { Set(o, "environment", "virtual_machine", true); },
                   Mark::Unchecked, true},
        ReportCase{"VirtualMachineUnknown", [](QJsonObject& o) { Set(o, "environment", "virtual_machine", {}); },
                   Mark::Unchecked, true},
        ReportCase{"Warnings", [](QJsonObject& o) { Set(o, "environment", "warnings", QJsonArray{"on_battery"}); },
                   Mark::Unchecked, true},
        ReportCase{"ForgedFingerprint",
                   [](QJsonObject& o) {
                       const QString forged(64, QLatin1Char('0'));
                       o["expected_fingerprint"] = forged;
                       QJsonArray runs = o["runs"].toArray();
                       for (qsizetype i = 0; i < runs.size(); ++i) {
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
                       run["valid"] = false;
                       runs[0] = run;
                       o["runs"] = runs;
                   },
                   Mark::Unchecked, false},
        ReportCase{"ScoreDisagrees", [](QJsonObject& o) { o["runs"] = QJsonArray{o["runs"].toArray()[0]}; },
                   Mark::Unchecked, false},
        ReportCase{"AllCoreInvalid", [](QJsonObject& o) { Set(o, "all_core", "valid", false); }, Mark::Unchecked,
                   false},
        ReportCase{"ClockDisagrees", [](QJsonObject& o) { Set(o, "clock_mhz", "after", 2500); }, Mark::Unchecked,
                   false},
        ReportCase{"LaterVersion", [](QJsonObject& o) { o["version"] = "999.0.0"; }, Mark::Unchecked, false},
        ReportCase{"UnknownFormat", [](QJsonObject& o) { o["format"] = 3; }, Mark::Unchecked, false},
        ReportCase{"FormatZero", [](QJsonObject& o) { o["format"] = 0; }, Mark::Unchecked, false},
        ReportCase{"NotJson", [](QJsonObject& o) { o = QJsonObject{}; }, Mark::Unchecked, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ReportChecksPlausibility, AReportThatChecksOutStaysUnplausibleOutsideTheBand)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    test::ResultMail mail;
    mail.attachment = test::ResultBytes(50, 7777); // 7777 Kw at 50 MHz: faster than the loop can run
    QJsonObject report = GoodReport();
    Set(report, "clock_mhz", "after", 50);
    mail.report = QJsonDocument(report).toJson();
    ASSERT_EQ(test::RunCollector(db.Arguments() + QStringList{"einliefern"}, mail.Compose()).code, EX_OK);
    DatabaseSettings settings;
    settings.sqliteFile = db.SqliteFile();
    CollectorDatabase database(settings);
    EXPECT_TRUE(database.Ranking().isEmpty());
    ASSERT_EQ(database.Excluded().size(), 1);
    EXPECT_EQ(database.Excluded()[0].mark, RankingEntry::Mark::Implausible);
}

} // namespace
} // namespace kw
