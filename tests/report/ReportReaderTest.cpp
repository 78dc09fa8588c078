// The JSON report written and read back: the checked-in report is the writer's own, every
// figure a reader uses comes back, the reference rows are data, and the formats a reader
// takes end exactly at the oldest and the current one.
#include "ScriptedReport.h"

#include "report/ReportFormat.h"
#include "report/ReportReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace kw {
namespace {

// Parses the writer's own output into an object that a test alters and serialises again through
// Bytes(), so that a case differs from a good report only in what it changes. Each call parses
// anew, so no change reaches another test.
QJsonObject Scripted()
{
    return QJsonDocument::fromJson(test::ScriptedReport()).object();
}

// Gives Qt's default indented layout with the keys in QJsonObject's order, so the bytes need not
// equal the writer's. That is enough for the reader's tests; the byte comparison below takes the
// writer's output directly.
QByteArray Bytes(const QJsonObject& o)
{
    return QJsonDocument(o).toJson();
}

// After a deliberate change of the format: KW_WRITE_REPORT_FIXTURE=1 report_tests writes it anew.
TEST(ReportWriter, WritesTheCheckedInReportByteForByte)
{
    // The variable counts as set even with an empty value. The fixture is written first and then
    // compared like any other, so a run that writes it still checks what reached the disk.
    if (qEnvironmentVariableIsSet("KW_WRITE_REPORT_FIXTURE")) {
        QFile file(QStringLiteral(KW_REPORT_FIXTURES "/bericht.json"));
        // WriteOnly empties the old file, so a shorter report leaves no tail of a longer one.
        // QFile buffers, so write() alone can succeed on a full disk; flush() brings such an error
        // out.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(test::ScriptedReport()) > 0 && file.flush());
    }
    const QByteArray checkedIn = test::CheckedInReport();
    // CheckedInReport() returns an empty array for a file it cannot open. Caught here, that case
    // is told in its own words and not as a difference over the whole report.
    ASSERT_FALSE(checkedIn.isEmpty()) << "fixtures/bericht.json is missing";
    EXPECT_EQ(test::ScriptedReport().toStdString(), checkedIn.toStdString())
        << "the report's format changed: bump ReportFormat::Current if readers must tell, then write the fixture anew";
}

TEST(ReportReader, ReadsBackWhatTheWriterWrote)
{
    const ReadReport r = ReportReader::Read(test::ScriptedReport(), QStringLiteral("Bericht.json"));
    const SessionResult session = test::ScriptedSession();
    EXPECT_EQ(r.format, ReportFormat::Current);
    EXPECT_EQ(r.version, QStringLiteral("1.0.0"));
    EXPECT_EQ(r.expectedFingerprint.toLatin1(), PictureFingerprint::Benchmark());
    // Both checks must stop the test: the loop dereferences the optional and indexes it by the
    // session's count, which is undefined for an empty optional or a shorter list.
    ASSERT_TRUE(r.runs.has_value());
    ASSERT_EQ(r.runs->size(), session.runs.size());
    for (std::size_t i = 0; i < session.runs.size(); ++i) {
        EXPECT_EQ((*r.runs)[i].score, session.runs[i].score);
        // The field is an optional, and an empty one is not equal to true. A flag the reader could
        // not read therefore fails here as well as one read as false.
        EXPECT_EQ((*r.runs)[i].valid, true);
        EXPECT_EQ((*r.runs)[i].fingerprint.toLatin1(), session.runs[i].fingerprint);
    }
    EXPECT_EQ(r.valid, true);
    // The session's clock before the runs is 4700 - 12 = 4688 MHz, so a reader or writer that
    // mixed up the two readings would show.
    EXPECT_EQ(r.clockAfterMHz, test::ScriptedClockMHz);
    EXPECT_EQ(r.environment.processorModel, session.machine.processorModel);
    EXPECT_EQ(r.environment.onlineProcessors, 12);
    EXPECT_EQ(r.environment.governor, QStringLiteral("performance"));
    // 0.25 has an exact binary form and survives the way through text unchanged, so plain equality
    // is enough.
    EXPECT_EQ(r.environment.loadAverage, 0.25);
    EXPECT_EQ(r.environment.onBattery, false);
    EXPECT_EQ(r.environment.virtualMachine, false);
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_EQ(r.build.type, QStringLiteral("Release"));
    EXPECT_EQ(r.build.compiler, QStringLiteral("GNU 12.2.0"));
    EXPECT_EQ(r.build.optimized, true);
    EXPECT_EQ(r.build.sanitized, false);
    ASSERT_TRUE(r.allCore.has_value());
    EXPECT_EQ(r.allCore->valid, true);
    EXPECT_EQ(r.allCore->threads, 4);
    // The scripted 6900 ms over 4 threads are 1725 ms per picture, unlike the single runs' 1630
    // and 1604 ms, so this score does not come from the same time as theirs.
    EXPECT_EQ(r.allCore->score, session.allCore->score);
    // The scripted session never sets this count, so the 0 shows that the report writes it even
    // when nothing went wrong: a missing count would be read as unknown.
    EXPECT_EQ(r.allCore->wrongPictures, 0);
}

// Format 3 names the machine alone and gives its score and clock rate as fields; formats 1
// and 2 wrote the window's caption, which is cut back to the machine.
struct ReferenceCase {
    // Also becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* what;
    int format;
    // Expected in the report's order, since rows are compared by index. An empty optional stands
    // for a figure the report does not give.
    std::vector<std::tuple<QString, std::optional<int>, std::optional<int>>> rows; // name, score, clock
};
// GoogleTest finds this through the type's namespace and shows the case by its name instead of
// dumping its bytes.
void PrintTo(const ReferenceCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReferenceRows : public ::testing::TestWithParam<ReferenceCase> {};

// A format-3 case takes the reference rows the writer made, a format-2 case has them replaced by
// captions. Both then get one more row, so the two formats must yield the same five names.
TEST_P(ReferenceRows, AreTheMachineWithItsScoreAndClock)
{
    const ReferenceCase& c = GetParam();
    QJsonObject o = Scripted();
    o["format"] = c.format;
    if (c.format < 3) {
        // The rows as format 2 wrote them.
        o["references"] = QJsonArray{
            QJsonObject{{"name", "Rekord:"}, {"score", QJsonValue()}, {"gauge_percent", 0}},
            QJsonObject{
                {"name", "AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw"}, {"score", 5891}, {"gauge_percent", 78}},
            QJsonObject{
                {"name", "Intel Pentium III 900 @ 990 (384MB RAM): 3839 Kw"}, {"score", 3839}, {"gauge_percent", 51}},
            QJsonObject{{"name", "AMD K6/2 333 (64MB RAM):"}, {"score", QJsonValue()}, {"gauge_percent", 0}},
        };
    }
    // A machine whose own name holds a colon: a caption is cut at its last colon only, and a
    // format-3 name not at all.
    QJsonArray rows = o["references"].toArray();
    // Cut at its last colon the caption leaves "Dual Xeon: 2 Sockel (2GB RAM)"; cut at the first
    // it would leave "Dual Xeon". Cutting the format-3 name at all would lose "2 Sockel (2GB
    // RAM)".
    rows.append(c.format < 3
                    ? QJsonObject{{"name", "Dual Xeon: 2 Sockel (2GB RAM): 9000 Kw"}, {"score", 9000}}
                    : QJsonObject{{"name", "Dual Xeon: 2 Sockel (2GB RAM)"}, {"score", 9000}, {"clock_mhz", 2400}});
    // toArray() gave a copy, so the added row counts only once the array is put back.
    o["references"] = rows;
    const ReadReport r = ReportReader::Read(Bytes(o), QStringLiteral("r.json"));
    ASSERT_EQ(r.references.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const auto& [name, score, clock] = c.rows[i];
        EXPECT_EQ(r.references[i].name, name);
        EXPECT_EQ(r.references[i].score, score);
        EXPECT_EQ(r.references[i].clockMHz, clock);
    }
}

// In the captions the clock stays unknown even where the text says "@ 1485": the reader takes a
// clock rate from its field only and does not pick it out of a name.
INSTANTIATE_TEST_SUITE_P(Report, ReferenceRows,
                         ::testing::Values(ReferenceCase{"Format3",
                                                         3,
                                                         {{"Rekord", std::nullopt, std::nullopt},
                                                          {"AMD Athlon 1333 @ 1485 (512MB RAM)", 5891, 1485},
                                                          {"Intel Pentium III 900 @ 990 (384MB RAM)", 3839, 990},
                                                          {"AMD K6/2 333 (64MB RAM)", std::nullopt, std::nullopt},
                                                          {"Dual Xeon: 2 Sockel (2GB RAM)", 9000, 2400}}},
                                           ReferenceCase{
                                               "Format2Captions",
                                               2,
                                               {{"Rekord", std::nullopt, std::nullopt},
                                                {"AMD Athlon 1333 @ 1485 (512MB RAM)", 5891, std::nullopt},
                                                {"Intel Pentium III 900 @ 990 (384MB RAM)", 3839, std::nullopt},
                                                {"AMD K6/2 333 (64MB RAM)", std::nullopt, std::nullopt},
                                                {"Dual Xeon: 2 Sockel (2GB RAM)", 9000, std::nullopt}}}),
                         [](const auto& info) { return std::string(info.param.what); });

// What is no report of this program, and the formats just outside those read.
struct RefusedCase {
    const char* what;
    // A function, so that the document is built when its case runs and not while the cases are
    // being listed.
    std::function<QByteArray()> json;
    ReportError::Kind kind;
};
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.what;
}

// Takes any JSON value, so text and fractions can stand in for the number too. The rest of the
// report stays good, which leaves the format as the only reason to refuse it.
QByteArray WithFormat(const QJsonValue& format)
{
    QJsonObject o = Scripted();
    o["format"] = format;
    return Bytes(o);
}

class RefusedReports : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReports, AreReportErrorsNamingTheDocument)
{
    try {
        ReportReader::Read(GetParam().json(), QStringLiteral("bericht.json"));
        // Reached only if Read() accepts the document. An exception of another type passes the
        // handler below and fails the test too.
        FAIL() << "read";
    } catch (const ReportError& e) {
        // Compared as int so that a failure prints two numbers.
        EXPECT_EQ(int(e.ErrorKind()), int(GetParam().kind));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("bericht.json"))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("kein Fehler"))) << "the reason is given, not the parser's";
    }
}

using Kind = ReportError::Kind;
// "[1,2]" is valid JSON but no object, and counts as NotJson. A format that is missing or text
// makes the document NotOurs; a number that is not a format read makes it UnknownFormat. 2.5 lies
// between two formats that are read and would pass as 2 if it were truncated, and 1e300 fits no
// int, so the number has to be checked before it is converted.
INSTANTIATE_TEST_SUITE_P(
    Report, RefusedReports,
    ::testing::Values(
        RefusedCase{"NotJson", [] { return QByteArray("Kw 7777"); }, Kind::NotJson},
        RefusedCase{"Truncated", [] { return test::ScriptedReport().left(200); }, Kind::NotJson},
        RefusedCase{"AList", [] { return QByteArray("[1,2]"); }, Kind::NotJson},
        RefusedCase{"OtherProgram",
                    [] {
                        QJsonObject o = Scripted();
                        o["program"] = "kringelwert-sammler";
                        return Bytes(o);
                    },
                    Kind::NotOurs},
        RefusedCase{"FormatAsText", [] { return WithFormat("3"); }, Kind::NotOurs},
        RefusedCase{"FormatMissing",
                    [] {
                        QJsonObject o = Scripted();
                        o.remove("format");
                        return Bytes(o);
                    },
                    Kind::NotOurs},
        RefusedCase{"FormatBelowTheOldest", [] { return WithFormat(ReportFormat::Oldest - 1); }, Kind::UnknownFormat},
        RefusedCase{"FormatAfterTheCurrent", [] { return WithFormat(ReportFormat::Current + 1); }, Kind::UnknownFormat},
        RefusedCase{"FormatFraction", [] { return WithFormat(2.5); }, Kind::UnknownFormat},
        RefusedCase{"FormatHuge", [] { return WithFormat(1e300); }, Kind::UnknownFormat}),
    [](const auto& info) { return std::string(info.param.what); });

// Only the number changes and the content stays the current writer's, so this proves which numbers
// are taken. The older layout of the reference rows is tested by ReferenceRows.
TEST(ReportReader, ReadsTheOldestAndTheCurrentFormat)
{
    for (const int format : {ReportFormat::Oldest, 2, ReportFormat::Current})
        EXPECT_EQ(ReportReader::Read(WithFormat(format), QStringLiteral("r.json")).format, format);
}

// A figure of the wrong type is unknown, never a guess: the reader's callers decide what that costs.
TEST(ReportReader, ReadsFiguresOfTheWrongTypeAsUnknown)
{
    QJsonObject o = Scripted();
    QJsonArray runs = o["runs"].toArray();
    // Qt's JSON types hand out copies: the changed run goes back into the array and the array back
    // into the object, or the reader would see the old figures.
    QJsonObject run = runs[0].toObject();
    run["score"] = "7777";
    run["valid"] = "true";
    runs[0] = run;
    QJsonObject second = runs[1].toObject();
    second["score"] = 2147483648.0; // just past the largest 32-bit score
    runs[1] = second;
    o["runs"] = runs;
    // Half a megahertz is no whole number, so the clock becomes unknown and is not rounded to 4700
    // or 4701.
    o["clock_mhz"] = QJsonObject{{"after", 4700.5}};
    QJsonObject environment = o["environment"].toObject();
    environment["virtual_machine"] = "nein";
    o["environment"] = environment;
    QJsonObject allCore = o["all_core"].toObject();
    allCore["wrong_pictures"] = "0";
    o["all_core"] = allCore;
    // Four ways to be unknown in one object: a number for text, text for a flag, null, and the
    // compiler left out altogether.
    o["build"] = QJsonObject{{"type", 5}, {"optimized", "ja"}, {"sanitized", QJsonValue()}};

    const ReadReport r = ReportReader::Read(Bytes(o), QStringLiteral("r.json"));
    // The list survives its bad entries: a figure of the wrong type empties its own field and not
    // the run or the list around it.
    ASSERT_TRUE(r.runs.has_value());
    EXPECT_EQ((*r.runs)[0].score, std::nullopt);
    EXPECT_EQ((*r.runs)[0].valid, std::nullopt);
    EXPECT_EQ((*r.runs)[1].score, std::nullopt);
    EXPECT_EQ(r.clockAfterMHz, std::nullopt);
    EXPECT_EQ(r.environment.virtualMachine, std::nullopt);
    EXPECT_EQ(r.build.type, std::nullopt);
    EXPECT_EQ(r.build.compiler, std::nullopt);
    EXPECT_EQ(r.build.optimized, std::nullopt);
    EXPECT_EQ(r.build.sanitized, std::nullopt);
    ASSERT_TRUE(r.allCore.has_value());
    EXPECT_EQ(r.allCore->wrongPictures, std::nullopt) << "present but no number is not the same as missing";

    o["runs"] = QJsonValue("keine");
    o["all_core"] = QJsonObject{};
    const ReadReport without = ReportReader::Read(Bytes(o), QStringLiteral("r.json"));
    EXPECT_FALSE(without.runs.has_value()) << "runs that are no list";
    EXPECT_FALSE(without.allCore.has_value()) << "an empty all_core is none";
}

TEST(ReportReader, TakesTheLargestScoreAndNotOnePast)
{
    QJsonObject o = Scripted();
    QJsonArray runs = o["runs"].toArray();
    QJsonObject run = runs[0].toObject();
    // 2^31 - 1, which a double holds exactly. The test above covers the other side of the limit,
    // 2147483648, which is read as unknown.
    run["score"] = 2147483647.0;
    runs[0] = run;
    o["runs"] = runs;
    EXPECT_EQ((*ReportReader::Read(Bytes(o), QStringLiteral("r.json")).runs)[0].score, 2147483647);
}

} // namespace
} // namespace kw
