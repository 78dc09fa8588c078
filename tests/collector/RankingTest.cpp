// The ranking: best result per sender address, highest first, in every output
// form; the HTML page escapes what came by mail and marks the reference machines.
#include "CollectorTestSupport.h"

#include "score/ReferenceMachines.h"
#include "collector/Plausibility.h"
#include "collector/RankingPageSet.h"
#include "collector/RankingReport.h"
#include "collector/RawMessage.h"
#include "language/Translations.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTimeZone>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

// Each test starts with five delivered mails, numbered 1 to 5 in the order of delivery, and
// several tests rely on these numbers: Anna's best is 2, Bernd's best is 3 and his weaker one 4.
// The ranking made of them has three rows: 9500, 7000 and 100. Adding, removing or reordering a
// delivery in SetUp shifts both numbers and places.
class Ranking : public ::testing::TestWithParam<Backend> {
protected:
    // Mails go through the same command line as in the tests themselves, so the seed data passes
    // the real import and not a shortcut into the tables.
    void SetUp() override
    {
        // Prepare answers with a reason when the backend cannot be used. Skipping inside SetUp
        // also keeps the test body from running, so a machine without that database reports a skip
        // instead of failures.
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // Anna improves under another spelling of her address; Bernd's later, worse run does not count.
        Deliver("Anna", "anna@example.org", 3000, 5000);
        // Same sender as the line before although the spelling differs in case, so this 9500
        // replaces the 5000 and Anna keeps a single row.
        Deliver("Anna", "ANNA@Example.org", 3000, 9500);
        // The markup stands in the nickname of Bernd's better result. The row takes its name from
        // the result it shows, so this text reaches the outputs although his later mail gives a
        // plain name.
        Deliver("<script>alert('x')</script>", "bernd@example.net", 2000, 7000);
        Deliver("Bernd", "bernd@example.net", 2000, 6000);
        // Begins with an equals sign and contains double quotes, which gives the CSV check both
        // cases at once: a cell that reads as a formula and quotes that must be doubled.
        Deliver("=HYPERLINK(\"http://x\")", "carl@example.com", 500, 100);
    }
    // Composes a complete mail with a result attachment and feeds it to einliefern on standard
    // input. The function has to return void because ASSERT_EQ leaves it with a bare return. A
    // failed delivery ends only this helper: called from a test body, the test goes on with one
    // result fewer.
    void Deliver(const char* nick, const char* address, int clock, int score)
    {
        ResultMail mail;
        mail.nick = nick;
        mail.address = address;
        mail.attachment = ResultBytes(clock, score);
        const auto result = Run({QStringLiteral("einliefern")}, mail.Compose());
        ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
    }
    // Puts the arguments that select the fixture's database before the subcommand, so callers name
    // only the command and its options. Runs that need another database or a terminal call
    // RunCollector directly.
    test::CommandResult Run(QStringList arguments, const QByteArray& input = QByteArray())
    {
        return RunCollector(db_.Arguments() + arguments, input);
    }

    // One database per test, as GoogleTest builds a new fixture object each time; what a test
    // hides or adds does not reach the next one.
    test::TestDatabase db_;
};

// Checks the same three rows as JSON, as a table and as CSV, since each form has its own rules for
// numbers, names and invisible characters.
TEST_P(Ranking, BestResultPerAddressHighestFirst)
{
    const auto json = Run({QStringLiteral("rangliste"), QStringLiteral("--json")});
    ASSERT_EQ(json.code, EX_OK) << json.Describe().toStdString();
    const QJsonObject document = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(document["format"].toInt(), 2);
    const QJsonArray rows = document["entries"].toArray();
    // Must be an ASSERT: the lines below index the array, and with fewer rows they would reach
    // past its end.
    ASSERT_EQ(rows.size(), 3) << json.Describe().toStdString();
    EXPECT_EQ(rows[0]["nick"].toString(), "Anna");
    EXPECT_EQ(rows[0]["score"].toInt(), 9500);
    // Score divided by the clock in GHz and rounded to one decimal: 9500 / 3.000 = 3166.67, given
    // as 3166.7.
    EXPECT_EQ(rows[0]["score_per_ghz"].toDouble(), 3166.7);
    EXPECT_EQ(rows[0]["mark"].toString(), "unchecked");
    EXPECT_EQ(rows[1]["nick"].toString(), "<script>alert('x')</script>");
    EXPECT_EQ(rows[1]["score"].toInt(), 7000);
    EXPECT_EQ(rows[2]["score"].toInt(), 100);
    EXPECT_EQ(rows[2]["rank"].toInt(), 3);
    // The reference machines stand in an array of their own. They take no place among the entries,
    // which is why there are three rows and Carl is third.
    EXPECT_EQ(document["references"].toArray().size(), 2);

    // German numbers, the submission's number for ausblenden, and the nickname isolated on a
    // terminal only: plain text to a pipe carries no invisible characters.
    for (const bool terminal : {true, false}) {
        // Calls RunCollector itself because Run has no way to pass the last argument, which says
        // whether the output counts as a terminal.
        const QString table =
            QString::fromUtf8(test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("rangliste")}, {},
                                                 std::chrono::seconds(30), terminal)
                                  .out);
        // U+2068 and U+2069 isolate the direction of the text between them, so a name written
        // right to left cannot reorder the columns after it.
        const QString nick = terminal ? QStringLiteral("\u2068Anna\u2069") : QStringLiteral("Anna");
        // The pattern reads place 1, submission number 2, then score, clock and score per GHz with
        // German separators. The date is matched by its shape alone, because it is the day on
        // which the test delivers the mail.
        EXPECT_TRUE(table.contains(QRegularExpression(
            QStringLiteral("\\n\\s*1\\s+2  ") + nick
            + QStringLiteral("\\s+9\\.500  3\\.000  3\\.166,7\\s+ungeprüft  \\d\\d\\.\\d\\d\\.\\d{4}\\n"))))
            << table.toStdString();
        // Looks at the whole table, not just Anna's row, so an isolating character left anywhere
        // in piped output fails here.
        EXPECT_EQ(table.contains(QChar(0x2068)), terminal) << table.toStdString();
    }

    // A spreadsheet must not take a nickname for a formula.
    const QString csv = QString::fromUtf8(Run({QStringLiteral("rangliste"), QStringLiteral("--csv")}).out);
    // The expected text stops after the mark because the next column is the time of receipt, which
    // differs from run to run. The two commas after the name enclose the empty tag: no one else is
    // called Anna here.
    EXPECT_TRUE(csv.startsWith(QStringLiteral(
        "rank,nick,tag,score,clock_mhz,score_per_ghz,mark,received_at,anchor,processor_model,all_core_score,"
        "check_note,all_core_threads\r\n"
        "1,\"Anna\",,9500,3000,3166.7,unchecked,")))
        << csv.toStdString();
    // Two layers of quoting: an apostrophe in front makes the cell text for a spreadsheet, and
    // inside the quoted field each double quote is doubled. The ratio is 100 / 0.500 = 200.0.
    EXPECT_TRUE(csv.contains(QStringLiteral("3,\"'=HYPERLINK(\"\"http://x\"\")\",,100,500,200.0,unchecked,")))
        << csv.toStdString();
}

TEST_P(Ranking, TiesSharePlacesAndTopKeepsThem)
{
    // Equals Bernd's best of 7000, so both share place 2.
    Deliver("Dora", "dora@example.com", 2000, 7000);
    const auto json =
        Run({QStringLiteral("rangliste"), QStringLiteral("--json"), QStringLiteral("--top"), QStringLiteral("2")});
    const QJsonArray rows = QJsonDocument::fromJson(json.out).object()["entries"].toArray();
    QList<int> places;
    for (const auto& row : rows)
        places << row.toObject()["rank"].toInt();
    // The limit of 2 counts places, not rows. Cutting after two rows would drop one of two equal
    // results, so three rows come back.
    EXPECT_EQ(places, (QList<int>{1, 2, 2})) << json.Describe().toStdString();
    const auto all = Run({QStringLiteral("rangliste"), QStringLiteral("--csv")});
    // Without the limit Carl follows on place 4: the two results on place 2 use up place 3 as
    // well.
    EXPECT_TRUE(all.out.contains("\r\n4,")) << all.Describe().toStdString();
    // A top of zero would ask for an empty list and is refused as a wrong call.
    EXPECT_EQ(Run({QStringLiteral("rangliste"), QStringLiteral("--top"), QStringLiteral("0")}).code, EX_USAGE);
}

TEST_P(Ranking, SameNickFromTwoSendersIsToldApartStably)
{
    // Same nickname, different address, hence a second sender. With 3000 points she comes third,
    // between Bernd's 7000 and Carl's 100, so Bernd stays at index 1 for the check below.
    Deliver("Anna", "anna2@example.net", 1000, 3000);
    const auto first = Run({QStringLiteral("rangliste"), QStringLiteral("--json")});
    const QJsonArray rows = QJsonDocument::fromJson(first.out).object()["entries"].toArray();
    ASSERT_EQ(rows.size(), 4);
    QStringList tags, anchors;
    for (const auto& row : rows) {
        // Anchors are collected from each row but tags only from the rows named Anna, since a tag
        // is given where a nickname would otherwise be ambiguous.
        anchors << row.toObject()["anchor"].toString();
        if (row.toObject()["nick"].toString() == "Anna")
            tags << row.toObject()["tag"].toString();
    }
    ASSERT_EQ(tags.size(), 2);
    EXPECT_NE(tags[0], tags[1]);
    // A tag is a short piece of lower-case hexadecimal, four to twelve digits, which can stand in
    // the page as it is.
    EXPECT_TRUE(tags[0].contains(QRegularExpression(QStringLiteral("^[0-9a-f]{4,12}$")))) << tags[0].toStdString();
    // Putting the anchors into a set drops duplicates, so a size of 4 proves that the four are
    // distinct. They serve as element ids in the page and must not repeat.
    EXPECT_EQ(QSet<QString>(anchors.begin(), anchors.end()).size(), 4);
    // Bernd's name is his own: no tag.
    EXPECT_EQ(rows[1]["tag"].toString(), "");

    // Another import changes neither tags nor anchors; the page carries both.
    Deliver("Erik", "erik@example.com", 1000, 50);
    const auto again = Run({QStringLiteral("rangliste"), QStringLiteral("--json")});
    for (const QString& anchor : anchors)
        EXPECT_TRUE(again.out.contains(anchor.toUtf8())) << anchor.toStdString();
    const QString html =
        QString::fromUtf8(Run({QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")}).out);
    // The row's id is the very anchor from the JSON, so a reader of the data can link straight to
    // a row of the page.
    for (const QString& anchor : anchors)
        EXPECT_TRUE(html.contains(QStringLiteral("<tr id=\"%1\">").arg(anchor)));
    EXPECT_TRUE(html.contains(QStringLiteral("<span class=\"tag\">#%1</span>").arg(tags[0])));
}

TEST_P(Ranking, OperatorHidesAndShowsAnEntryByNumber)
{
    // Bernd's best is submission 3.
    const auto hidden = Run({QStringLiteral("ausblenden"), QStringLiteral("3")});
    ASSERT_EQ(hidden.code, EX_OK) << hidden.Describe().toStdString();
    QJsonArray rows = QJsonDocument::fromJson(Run({QStringLiteral("rangliste"), QStringLiteral("--json")}).out)
                          .object()["entries"]
                          .toArray();
    // The count stays at three because hiding applies to one result and not to its sender.
    ASSERT_EQ(rows.size(), 3);
    // His other result takes the place of the hidden one.
    EXPECT_EQ(rows[1].toObject()["score"].toInt(), 6000);
    // A hidden result leaves the ranking but stays visible to the operator in this listing, with
    // the number needed to show it again.
    EXPECT_TRUE(Run({QStringLiteral("rangliste"), QStringLiteral("--unplausibel")}).out.contains("Nr. 3 "));

    EXPECT_EQ(Run({QStringLiteral("einblenden"), QStringLiteral("3")}).code, EX_OK);
    rows = QJsonDocument::fromJson(Run({QStringLiteral("rangliste"), QStringLiteral("--json")}).out)
               .object()["entries"]
               .toArray();
    // Showing the entry again restores the first state: 7000 beats the 6000 that stood in for it.
    EXPECT_EQ(rows[1].toObject()["score"].toInt(), 7000);

    // A number no result has is the data's; one that is no number is a wrong call.
    const auto refused = Run({QStringLiteral("ausblenden"), QStringLiteral("99")});
    // The number is well formed but belongs to no accepted result, so the exit code blames the
    // data. The malformed arguments below get EX_USAGE instead, which lets a calling script tell
    // the two apart.
    EXPECT_EQ(refused.code, EX_DATAERR);
    EXPECT_TRUE(refused.err.contains("kein angenommenes Ergebnis")) << refused.Describe().toStdString();
    // The second value begins with a digit: the whole argument must be a number, not just its
    // start. Read leniently it would hide submission 1.
    for (const char* wrong : {"x", "1x"})
        EXPECT_EQ(Run({QStringLiteral("ausblenden"), QString::fromLatin1(wrong)}).code, EX_USAGE) << wrong;
    EXPECT_EQ(Run({QStringLiteral("ausblenden")}).code, EX_USAGE);
    // Where there is no database, none is made.
    QTemporaryDir empty;
    const QString missing = empty.filePath(QStringLiteral("nichts.sqlite"));
    // Names its own database file instead of going through Run, so this part behaves the same
    // whichever backend the test runs on.
    EXPECT_EQ(
        RunCollector({QStringLiteral("--datenbank"), missing, QStringLiteral("ausblenden"), QStringLiteral("1")}).code,
        EX_NOINPUT);
    // SQLite creates a missing file when it is opened for writing, so a mistyped path could leave
    // an empty database behind. The file must still be absent after the refused command.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_P(Ranking, HtmlPageEscapesMailTextAndMarksReferences)
{
    const auto result = Run({QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")});
    ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
    const QString html = QString::fromUtf8(result.out);

    // Compared without regard to case because HTML tag names ignore it.
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    // The angle brackets become entities while the apostrophes may stay, as the name is placed as
    // element text here. The bdi element isolates its direction, as the invisible characters do on
    // a terminal.
    EXPECT_TRUE(html.contains(QStringLiteral("<bdi>&lt;script&gt;alert('x')&lt;/script&gt;</bdi>")));
    // Self-contained: nothing is loaded from elsewhere, and no link without one asked for.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("(src|href)\\s*="))));
    EXPECT_FALSE(html.contains(QStringLiteral("<link")));
    EXPECT_TRUE(html.contains(QStringLiteral("<main>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<caption id=\"ranking-caption\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<svg ")));
    EXPECT_FALSE(html.contains(QStringLiteral("bewiesen"))) << "a mark never claims proof";

    // The bars are scaled to the larger of the best reference and the 90th percentile,
    // capped at their full length; the labels compare with the best reference machine.
    const QRegularExpression row(QStringLiteral("<tr( class=\"ref\")?[^>]*><td class=\"n\">[^<]*</td>.*?"
                                                "<td class=\"n\">([\\d.]+)<span class=\"fold\">.*?"
                                                "<td class=\"barcol\">.*?width:([\\d.]+)%.*?class=\"pct\">([^<]*)<"));
    // Each table row is boiled down to one string: an optional ref prefix, the score, the bar
    // width in percent and the label. Comparing the whole list checks order and figures together.
    QStringList seen;
    for (auto it = row.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        seen << QStringLiteral("%1%2 %3 %4")
                    .arg(m.captured(1).isEmpty() ? "" : "ref ", m.captured(2), m.captured(3), m.captured(4));
    }
    // The full bar works out to 9500 here and the label's base is the best reference, 5891. For
    // Bernd that gives 7000 / 9500 = 73.7 for the bar and 7000 / 5891 = 119 % for the label. The
    // best reference itself carries the word Maßstab instead of a percentage. References are
    // sorted in between the results by score.
    EXPECT_EQ(seen,
              (QStringList{"9.500 100.0 161\u00a0%", "7.000 73.7 119\u00a0%", "ref 5.891 62.0 Maßstab",
                           "ref 3.839 40.4 65\u00a0%", "100 1.1 2\u00a0%"}))
        << html.toStdString();
    // Takes the names from the same list the program uses, so a renamed reference machine needs no
    // change in this check.
    for (const ReferenceMachine* m : ReferenceMachines::Scored())
        EXPECT_TRUE(html.contains(m->name + QStringLiteral(" (Referenz)")));

    // Links only where the operator gives them, and never to a script.
    const auto linked = Run({QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-"),
                             QStringLiteral("--csv-verweis"), QStringLiteral("rangliste.csv"),
                             QStringLiteral("--json-verweis"), QStringLiteral("https://example.org/r.json")});
    EXPECT_TRUE(linked.out.contains("<a href=\"rangliste.csv\">CSV</a>")) << linked.Describe().toStdString();
    EXPECT_TRUE(linked.out.contains("<a href=\"https://example.org/r.json\">JSON</a>"));
    // A link target with a script scheme is refused as a wrong call before any page is written
    // out, while a relative file name and an https address above are taken.
    EXPECT_EQ(Run({QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-"),
                   QStringLiteral("--csv-verweis"), QStringLiteral("javascript:alert(1)")})
                  .code,
              EX_USAGE);
}

TEST_P(Ranking, HtmlPageIsWrittenToItsFile)
{
    QTemporaryDir temp;
    const QString page = temp.filePath(QStringLiteral("rangliste.html"));
    const auto written = Run({QStringLiteral("rangliste"), QStringLiteral("--html"), page});
    ASSERT_EQ(written.code, EX_OK) << written.Describe().toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("<!DOCTYPE html>"));

    // The directory of the target does not exist, and the command does not create it: the run ends
    // with EX_CANTCREAT.
    const auto refused = Run({QStringLiteral("rangliste"), QStringLiteral("--html"),
                              temp.filePath(QStringLiteral("missing/rangliste.html"))});
    EXPECT_EQ(refused.code, EX_CANTCREAT) << refused.Describe().toStdString();
}

// What the page timer runs: the JSON and CSV beside the page, which links to them. A file
// that cannot be written fails the run and leaves the page as it was.
TEST_P(Ranking, JsonAndCsvAreWrittenBesideThePage)
{
    QTemporaryDir temp;
    const QString page = temp.filePath(QStringLiteral("index.html"));
    const QString json = temp.filePath(QStringLiteral("rangliste.json"));
    const QString csv = temp.filePath(QStringLiteral("rangliste.csv"));
    // The link targets are given apart from the file paths, because the page needs names relative
    // to its own place on the web server and not paths on this disk.
    const QStringList besides{QStringLiteral("--json-verweis"), QStringLiteral("rangliste.json"),
                              QStringLiteral("--csv-verweis"), QStringLiteral("rangliste.csv")};
    const auto written = Run(QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), page,
                                         QStringLiteral("--json-datei"), json, QStringLiteral("--csv-datei"), csv}
                             + besides);
    ASSERT_EQ(written.code, EX_OK) << written.Describe().toStdString();
    // An unreadable file yields an empty array. That parses to an empty document, so a missing
    // output shows up as a failed expectation below.
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QJsonObject document = QJsonDocument::fromJson(read(json)).object();
    // The file and the standard output must carry the same entries. Just this member is compared,
    // so a value that depends on the time of the run cannot upset the check.
    EXPECT_EQ(document[QStringLiteral("entries")],
              QJsonDocument::fromJson(Run({QStringLiteral("rangliste"), QStringLiteral("--json")}).out)
                  .object()[QStringLiteral("entries")]);
    // Guards the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(document[QStringLiteral("entries")].toArray().isEmpty());
    EXPECT_EQ(document[QStringLiteral("distribution")][QStringLiteral("count")].toInt(),
              document[QStringLiteral("entries")].toArray().size());
    EXPECT_TRUE(read(csv).startsWith("rank,nick,"));
    const QByteArray html = read(page);
    EXPECT_TRUE(html.contains("href=\"rangliste.json\"") && html.contains("href=\"rangliste.csv\""));

    // The link options are left out on purpose of the comparison below: had this run rewritten the
    // page, its links would be gone and it would differ from the bytes read before.
    const auto refused = Run({QStringLiteral("rangliste"), QStringLiteral("--html"), page,
                              QStringLiteral("--json-datei"), temp.filePath(QStringLiteral("missing/r.json"))});
    EXPECT_EQ(refused.code, EX_CANTCREAT) << refused.Describe().toStdString();
    EXPECT_EQ(read(page), html);
    // The data files accompany a page; asking for one without --html is a wrong call.
    EXPECT_EQ(Run({QStringLiteral("rangliste"), QStringLiteral("--json-datei"), json}).code, EX_USAGE);
}

// Per processor model: median (mean of the middle two for an even count), best and count,
// highest median first; entries without a model stay out, and a model from a report is
// escaped on the page like any other mail text.
TEST(RankingByModel, MedianBestAndCountPerModel)
{
    QList<RankingEntry> entries;
    // Numbers the entries from 1 in the order they are added. The calls below go from the highest
    // score to the lowest, the order a report expects.
    const auto add = [&entries](const char* address, std::int32_t score, const char* model) {
        RankingEntry e;
        e.id = entries.size() + 1;
        e.nickname = QString::fromLatin1(address).section(QLatin1Char('@'), 0, 0);
        e.address = QString::fromLatin1(address);
        e.score = score;
        e.clockMHz = 4000;
        e.receivedAt = QDateTime(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc());
        e.processorModel = QString::fromUtf8(model);
        entries << e;
    };
    add("a@example.org", 50000, "AMD Ryzen 7 7700X");
    add("b@example.org", 42000, "AMD Ryzen 7 7700X");
    add("c@example.org", 41000, "");
    add("d@example.org", 40000, "AMD Ryzen 7 7700X");
    add("e@example.org", 34001, "Intel <b>Core</b> i5");
    add("f@example.org", 30000, "Intel <b>Core</b> i5");
    const RankingReport report(entries, QByteArray(16, 'k'));

    const QList<RankingReport::ModelSummary> models = report.Models();
    // Three groups of model text were added but two summaries come back: the empty one is dropped
    // and not listed as a model of its own.
    ASSERT_EQ(models.size(), 2);
    EXPECT_EQ(models[0].model, QStringLiteral("AMD Ryzen 7 7700X"));
    // Three scores, 40000, 42000 and 50000, so the median is the middle one, although the mean
    // would be 44000.
    EXPECT_EQ(models[0].median, 42000);
    EXPECT_EQ(models[0].best, 50000);
    EXPECT_EQ(models[0].results, 3);
    // An even count with an odd sum: (30000 + 34001) / 2 = 32000.5, and the half is dropped. The
    // score 34001 was chosen so that rounding up would show.
    EXPECT_EQ(models[1].median, 32000);
    EXPECT_EQ(models[1].best, 34001);
    EXPECT_EQ(models[1].results, 2);

    const QString html = QString::fromUtf8(report.Html());
    EXPECT_TRUE(html.contains(QStringLiteral("<bdi>Intel &lt;b&gt;Core&lt;/b&gt; i5</bdi>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Core")));
    const QJsonArray json = QJsonDocument::fromJson(report.Json()).object()[QStringLiteral("models")].toArray();
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json[0].toObject()[QStringLiteral("median_score")].toInt(), 42000);
    EXPECT_EQ(json[1].toObject()[QStringLiteral("results")].toInt(), 2);
}

// The distribution a client places its own score in: linear between the nearest ranks.
TEST(RankingDistribution, PercentilesBetweenTheNearestRanks)
{
    QList<RankingEntry> entries;
    // Eleven scores make ten steps between lowest and highest, which keeps the positions easy to
    // work out: the 25th percentile lies at 0.25 * 10 = 2.5. The last score leaves a wide gap, so
    // the interpolation at the top is plain to see.
    for (std::int32_t score : {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000}) {
        RankingEntry e;
        e.id = entries.size() + 1;
        e.address = QStringLiteral("s%1@example.org").arg(e.id);
        e.nickname = e.address;
        e.score = score;
        e.clockMHz = 4000;
        entries.prepend(e); // highest first, as the database gives them
    }
    const RankingReport report(entries, QByteArray(16, 'k'));
    const RankingReport::Distribution d = report.ScoreDistribution();
    EXPECT_EQ(d.count, 11);
    EXPECT_EQ(d.min, 1000);
    EXPECT_EQ(d.max, 20000);
    // Positions 1, 2.5, 5, 7.5, 9 and 9.9 in the sorted list.
    EXPECT_EQ(d.atPercentiles, (QList<std::int32_t>{2000, 3500, 6000, 8500, 10000, 19000}));
    const QJsonObject json = QJsonDocument::fromJson(report.Json()).object()[QStringLiteral("distribution")].toObject();
    EXPECT_EQ(json[QStringLiteral("percentiles")][QStringLiteral("99")].toInt(), 19000);
    EXPECT_EQ(json[QStringLiteral("min_score")].toInt(), 1000);

    // With no entries there is neither a lowest nor a highest score to read, so the report must
    // cope without touching the list.
    const RankingReport empty({}, QByteArray(16, 'k'));
    EXPECT_EQ(empty.ScoreDistribution().count, 0);
    const QJsonObject none = QJsonDocument::fromJson(empty.Json()).object()[QStringLiteral("distribution")].toObject();
    // In Qt a missing member is undefined, not null, so this demands that the key is present with
    // an explicit null. A client can then rely on the shape of the document.
    EXPECT_TRUE(none[QStringLiteral("max_score")].isNull());
    EXPECT_TRUE(none[QStringLiteral("percentiles")].toObject().isEmpty());
}

TEST(RankingOfNobody, ShowsNoResultsAndNoFullBarLabel)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(Backend::SQLite).isEmpty());
    // No mail is delivered in this test, so the database is created explicitly to be there but
    // empty.
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);
    const auto page = RunCollector(
        db.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")});
    ASSERT_EQ(page.code, EX_OK) << page.Describe().toStdString();
    const QString html = QString::fromUtf8(page.out);
    EXPECT_TRUE(html.contains(QStringLiteral("Noch keine Ergebnisse.")));
    // With nobody ranked, the best reference machine fills the scale. It must be labelled as the
    // measure and not as 100 %, as if it were a result compared with itself.
    EXPECT_FALSE(html.contains(QStringLiteral("100\u00a0%"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Maßstab")));
    EXPECT_TRUE(RunCollector(db.Arguments() + QStringList{QStringLiteral("rangliste")})
                    .out.contains("(noch keine Ergebnisse)"));
}

// The page in the language the operator asks for, whatever the locale: its texts, its
// figures and <html lang>; German without the option, and only de or en taken.
TEST(RankingPage, SpeaksTheLanguageAskedFor)
{
    RankingEntry e;
    e.id = 1;
    e.nickname = QStringLiteral("anna");
    e.address = QStringLiteral("anna@example.org");
    e.score = 50000;
    e.clockMHz = 4000;
    e.receivedAt = QDateTime(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc());
    // Stored in German, as every note is; shown in the page's language.
    e.checkNote = QStringLiteral("virtuelle Maschine nicht ausgeschlossen");
    RankingOptions english;
    english.language = Language::English;
    const QString de = QString::fromUtf8(RankingReport({e}, QByteArray(16, 'k')).Html());
    // Passing the time of receipt as the report's own time fixes the date in the caption, which is
    // compared literally below. The German report leaves it out, so its caption time is not
    // checked.
    const QString en = QString::fromUtf8(RankingReport({e}, QByteArray(16, 'k'), e.receivedAt, english).Html());
    EXPECT_TRUE(de.contains(QStringLiteral("<html lang=\"de\">"))) << de.toStdString();
    EXPECT_TRUE(de.contains(QStringLiteral("<h1>Kringelwert-Rangliste</h1>")));
    EXPECT_TRUE(de.contains(QStringLiteral(">50.000<")));
    EXPECT_TRUE(en.contains(QStringLiteral("<html lang=\"en\">"))) << en.toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral("<h1>Kringelwert ranking</h1>")));
    EXPECT_TRUE(en.contains(QStringLiteral(">50,000<")));
    // 50000 / 4.000 GHz = 12500.0, with a comma for thousands and a point for the decimal, the
    // reverse of the German form.
    EXPECT_TRUE(en.contains(QStringLiteral(">12,500.0<"))) << "Kw/GHz as English writes it";
    EXPECT_TRUE(de.contains(QStringLiteral("misst, wie schnell"))) << de.toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral("measures how fast a computer draws"))) << en.toStdString();
    // The day in the one order no reader takes the wrong way round, in the rows and the caption.
    EXPECT_TRUE(de.contains(QStringLiteral(">15.12.2026<"))) << de.toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral(">2026-12-15<"))) << en.toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral("as of 2026-12-15 12:00 UTC"))) << en.toStdString();
    EXPECT_TRUE(de.contains(QStringLiteral("title=\"virtuelle Maschine nicht ausgeschlossen\""))) << de.toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral("title=\"virtual machine not ruled out\""))) << en.toStdString();
    // The operator's table with its reasons speaks the process's language.
    {
        QStringList warnings;
        // The report below is built without language options, so the English text can come from
        // this object alone. It has to stay alive until the table is made, and the enclosing block
        // ends its effect before the commands further down.
        const Translations process(Language::English, Translations::Sources::Installed(),
                                   [&](const QString& line) { warnings << line; });
        ASSERT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        const QString table = QString::fromUtf8(RankingReport({e}, QByteArray(16, 'k')).Table(false, true));
        EXPECT_TRUE(table.contains(QStringLiteral("virtual machine not ruled out"))) << table.toStdString();
        EXPECT_FALSE(table.contains(QStringLiteral("virtuelle"))) << table.toStdString();
    }
    // Searches the English page for leftovers of the German one: headings, explanations, the date
    // form and the stored note. A text added without a translation is caught here if it contains
    // one of these words.
    for (const char* german : {"Teilnehmer", "Platz", "Vergleich", "ungeprüft\u201c heißt", "Maßstab", "Kw über",
                               "misst", "Mitmachen", "15.12.2026", "virtuelle Maschine"})
        EXPECT_FALSE(en.contains(QString::fromUtf8(german))) << german;

    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(Backend::SQLite).isEmpty());
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);
    const QStringList page{QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")};
    const auto asked =
        RunCollector(db.Arguments() + page + QStringList{QStringLiteral("--sprache"), QStringLiteral("en")});
    ASSERT_EQ(asked.code, EX_OK) << asked.Describe().toStdString();
    EXPECT_TRUE(QString::fromUtf8(asked.out).contains(QStringLiteral("No results yet.")));
    // The value is matched exactly: an unknown language, a known one in capitals and an empty
    // value are each refused, with no silent fall back to German.
    for (const char* bad : {"fr", "EN", ""}) {
        const auto refused =
            RunCollector(db.Arguments() + page + QStringList{QStringLiteral("--sprache"), QString::fromUtf8(bad)});
        EXPECT_EQ(refused.code, EX_USAGE) << bad;
    }
}

// A database of the first schema: read as it is, and brought to the second by the first
// command that writes (here ausblenden), which adds the hidden flag and the tag key.
TEST(RankingOnFirstSchema, IsReadAsItIsAndUpgradedByAWritingCommand)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(Backend::SQLite).isEmpty());
    // SQLite creates the database file but not the directories above it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(db.SqliteFile()).absolutePath()));
    {
        // The block ends the lifetime of the connection handle and the query before removeDatabase
        // is called. Qt warns and leaves the connection unusable if either still refers to it.
        ASSERT_TRUE(db.Connect(QStringLiteral("schema1")));
        QSqlDatabase connection = QSqlDatabase::database(QStringLiteral("schema1"));
        QSqlQuery q(connection);
        // The old tables are written out by hand, as the program's own creation would give the
        // current schema. The one row has a sender date far in the future and a different time of
        // receipt, so the check below shows which of them is reported.
        for (const char* sql :
             {"CREATE TABLE schema_version (version INTEGER NOT NULL)", "INSERT INTO schema_version VALUES (1)",
              "CREATE TABLE submissions (id INTEGER PRIMARY KEY AUTOINCREMENT, message_key TEXT NOT NULL UNIQUE,"
              " received_at TEXT NOT NULL, accepted INTEGER NOT NULL, nickname TEXT NOT NULL, address TEXT NOT NULL,"
              " mail_date TEXT NOT NULL, clock_mhz INTEGER, score INTEGER, attachment BLOB, reason TEXT NOT NULL,"
              " raw_message BLOB, raw_size BIGINT NOT NULL)",
              "CREATE INDEX submissions_by_sender ON submissions (accepted, address)",
              "INSERT INTO submissions (message_key, received_at, accepted, nickname, address, mail_date, clock_mhz,"
              " score, reason, raw_size) VALUES ('<a@x>', '2025-12-06T10:00:00Z', 1, 'Alt', 'alt@example.org',"
              " '2099-12-31T00:00:00Z', 2000, 5000, '', 10)"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema1"));
    const auto read = RunCollector(db.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
    ASSERT_EQ(read.code, EX_OK) << read.Describe().toStdString();
    QJsonObject entry = QJsonDocument::fromJson(read.out).object()["entries"].toArray()[0].toObject();
    // Without a tag key in the first schema the anchor is built from the submission number.
    // Reading must not upgrade the database, so this form shows that it was left as it was.
    EXPECT_EQ(entry["anchor"].toString(), "nr-1");
    EXPECT_EQ(entry["received_at"].toString(), "2025-12-06T10:00:00Z");

    ASSERT_EQ(RunCollector(db.Arguments() + QStringList{QStringLiteral("ausblenden"), QStringLiteral("1")}).code,
              EX_OK);
    // The sole entry is hidden now, so the list is empty. That also proves the upgrade kept the
    // old row under its number, or the command would not have found it.
    EXPECT_TRUE(
        QJsonDocument::fromJson(
            RunCollector(db.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")}).out)
            .object()["entries"]
            .toArray()
            .isEmpty());
    ASSERT_EQ(RunCollector(db.Arguments() + QStringList{QStringLiteral("einblenden"), QStringLiteral("1")}).code,
              EX_OK);
    entry = QJsonDocument::fromJson(
                RunCollector(db.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")}).out)
                .object()["entries"]
                .toArray()[0]
                .toObject();
    // The prefix changes once the upgrade has added the key: anchors are then derived from it and
    // no longer from the number.
    EXPECT_TRUE(entry["anchor"].toString().startsWith("t-")) << entry["anchor"].toString().toStdString();
}

// Addresses that differ only in case are one sender, in the ranking and in the counts, on
// both databases: folded by Unicode, not by SQLite's ASCII lower() nor by lower-casing
// (which keeps a final sigma apart from a capital one).
TEST_P(Ranking, SendersDifferingInCaseAreOneInTheRankingAndTheCounts)
{
    // Written as bytes so the test does not hang on the encoding of the source file. The Kelvin
    // sign is split into two literals because a hexadecimal escape takes in each hex digit that
    // follows, and the a of the name is one.
    const char* const addresses[][2] = {
        {"\xc3\x84rger@example.org", "\xc3\xa4rger@example.org"}, // Ärger, ärger
        {"\xce\x9f\xce\x94\xce\xa5\xce\xa3@example.gr", "\xce\xbf\xce\xb4\xcf\x85\xcf\x82@example.gr"}, // ΟΔΥΣ, οδυς
        {"Dora@Example.org", "dora@example.org"},
        {"\xe2\x84\xaa"
         "ai@example.org",
         "kai@example.org"}, // the Kelvin sign folds into ASCII
    };
    int score = 4000;
    for (const auto& pair : addresses)
        for (const char* address : pair)
            Deliver("Gast", address, 3000, score += 10);
    const QJsonArray rows =
        QJsonDocument::fromJson(Run({QStringLiteral("rangliste"), QStringLiteral("--json")}).out)["entries"].toArray();
    EXPECT_EQ(rows.size(), 7); // Anna, Bernd, Carl and the four above
    const QJsonObject counts =
        QJsonDocument::fromJson(Run({QStringLiteral("statistik"), QStringLiteral("--json")}).out).object();
    // The same seven senders as in the ranking, counted by another command: both must fold
    // addresses in the same way.
    EXPECT_EQ(counts["senders"].toInt(), 7);
    // Five mails from SetUp and eight from the loop. Folding joins senders, never results.
    EXPECT_EQ(counts["accepted"].toInt(), 13);
}

// The store hands the ranking only the rows it can choose from (per address those up to the
// best plausible, shown one); the ranking made of them is the one made of every result.
TEST_P(Ranking, CandidatesRankAsEveryResultDoes)
{
    // Opens the fixture's database directly in this process, beside the results the commands in
    // SetUp have already stored in it.
    CollectorDatabase db(db_.Settings());
    // The highest score still plausible at 1000 MHz, and one point past it.
    constexpr int Clock = 1000;
    // Searches for the bound instead of writing it down, so the test follows the rule if that
    // changes. Afterwards edge is plausible at this clock and edge + 1 is not.
    int edge = 0;
    while (Plausibility::Plausible(edge + 1, Clock))
        ++edge;
    const QDateTime day(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc());
    int sent = 0;
    // The running number gives each result its own message key and a time of receipt one second
    // after the last. The keys are used again below to ask for each standing, and the times decide
    // which of two equal scores came first.
    const auto store = [&](const QString& address, int score, int clock) {
        ++sent;
        EXPECT_TRUE(db.Store(
            test::AcceptedResult(QStringLiteral("candidate-%1").arg(sent), day.addSecs(sent), address, score, clock)));
    };
    store(QStringLiteral("edge@example.org"), edge + 1, Clock); // implausible: the next one counts
    store(QStringLiteral("edge@example.org"), edge, Clock);
    store(QStringLiteral("edge@example.org"), edge - 1, Clock);
    store(QStringLiteral("past@example.org"), edge + 1, Clock); // nothing plausible: not ranked
    store(QStringLiteral("hidden@example.org"), 9000, 3000);
    store(QStringLiteral("hidden@example.org"), 8000, 3000);
    store(QString::fromUtf8("\xc3\x84rger@example.org"), 5000, 3000); // one sender with the next
    store(QString::fromUtf8("\xc3\xa4rger@example.org"), 5100, 3000);
    store(QString::fromUtf8("\xc3\xa4rger@example.org"), 4000, 3000);
    store(QStringLiteral("tie@example.org"), 5000, 3000); // the same score: the earlier first
    store(QStringLiteral("tie@example.org"), 5000, 3000);
    // Read back to learn the id the database gave to the 9000, which SetHidden needs. The list was
    // taken before hiding, and its size is used once more below.
    const QList<RankingEntry> accepted = db.Accepted();
    for (const RankingEntry& e : accepted) {
        if (e.address == QLatin1String("hidden@example.org") && e.score == 9000) {
            ASSERT_TRUE(db.SetHidden(e.id, true));
        }
    }

    const QList<RankingEntry> candidates = db.Candidates();
    const QList<RankingEntry> ranking = RankingRules::Ranking(candidates);
    // Compares the ids and their order, so choosing a different result of the same sender with an
    // equal score would also be noticed.
    EXPECT_EQ(test::Ids(ranking), test::Ids(RankingRules::Ranking(db.Accepted())));
    QStringList shown;
    for (const RankingEntry& e : ranking)
        shown << QStringLiteral("%1 %2").arg(e.address).arg(e.score);
    // The bound at 1000 MHz lies above Anna's 9500, so this sender leads, and with the plausible
    // score, not with the higher one delivered first.
    EXPECT_EQ(shown.mid(0, 1), QStringList{QStringLiteral("edge@example.org %1").arg(edge)});
    EXPECT_TRUE(shown.contains(QStringLiteral("hidden@example.org 8000")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\u00e4rger@example.org 5100")));
    EXPECT_FALSE(shown.join(QLatin1Char(' ')).contains(QStringLiteral("past@")));
    // Results behind a sender's best are never read: the point of asking for candidates.
    for (const RankingEntry& e : candidates)
        EXPECT_NE(e.score, edge - 1);
    // Of 16 accepted results 9 remain. Anna's 5000 and the 5000 from Ärger are among them although
    // a better one exists, because candidates are picked per spelling of the address. Joining the
    // spellings is left to the ranking rules, which is why they must still be applied to the
    // candidates.
    EXPECT_EQ(candidates.size(), accepted.size() - 7)
        << "left out: edge's first and third, past, the hidden 9000, the 4000, the second tie and Bernd's 6000";

    // The counts read from the indexes are the ones the rules make of every result, at the
    // plausibility bound and for addresses that differ only in case; so is each result's place
    // (ties shared).
    CollectorStatistics expected = db.Counts();
    // Works through each accepted result one by one and completes the figures in expected. That is
    // the slow but plain way, against which the counts from the database are held.
    RankingRules::Count(db.Accepted(), expected);
    const CollectorStatistics counted = db.Statistics();
    EXPECT_EQ(counted.accepted, expected.accepted);
    EXPECT_EQ(counted.rejected, expected.rejected);
    EXPECT_EQ(counted.senders, expected.senders);
    EXPECT_EQ(counted.implausible, expected.implausible);
    EXPECT_EQ(counted.hidden, expected.hidden);
    const RankingReport report(ranking, db.TagKey());
    for (int i = 1; i <= sent; ++i) {
        const std::optional<Standing> standing = db.StandingOf(QStringLiteral("candidate-%1").arg(i));
        // A standing exists for each stored message, also for the implausible and the hidden ones;
        // not being ranked is told by a flag and not by a missing value.
        ASSERT_TRUE(standing.has_value());
        // Looks up the row that shows the result named in the standing. Where there is none, the
        // standing must say it is not ranked, and there is no place to compare.
        const auto row = std::find_if(report.Rows().begin(), report.Rows().end(),
                                      [&](const RankingReport::Row& r) { return r.entry.id == standing->id; });
        if (row == report.Rows().end()) {
            EXPECT_FALSE(standing->ranked) << i;
            continue;
        }
        EXPECT_TRUE(standing->ranked) << i;
        EXPECT_EQ(standing->place, row->place) << i;
        // The total counts rows, thus senders, not results. Here it is seven: Anna, Bernd, Carl,
        // edge, hidden, ärger and tie.
        EXPECT_EQ(standing->of, report.Rows().size())
            << "ANNA@Example.org and anna@…, Ärger and ärger are one sender each";
    }
}

// Each JSON entry names the page of the set that shows it, also for --json alone.
TEST_P(Ranking, JsonNamesThePageOfEachEntry)
{
    QTemporaryDir temp;
    const QString page = temp.filePath(QStringLiteral("index.html"));
    const QString json = temp.filePath(QStringLiteral("rangliste.json"));
    // Three entries at two to a page make two pages, the second with a single row.
    const QStringList perPage{QStringLiteral("--je-seite"), QStringLiteral("2")};
    const auto written = Run(
        QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), page, QStringLiteral("--json-datei"), json}
        + perPage);
    ASSERT_EQ(written.code, EX_OK) << written.Describe().toStdString();
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("entries")].toArray();
    QList<int> pages;
    for (const auto& entry : entries) {
        const int shownOn = entry[QStringLiteral("page")].toInt();
        pages << shownOn;
        const QString anchor = QStringLiteral("id=\"%1\"").arg(entry[QStringLiteral("anchor")].toString());
        for (const int p : {1, 2}) {
            // PagePath turns the name of the first page into the file of page p, so the test need
            // not know how the further pages are named.
            QFile html(RankingPageSet::PagePath(page, p));
            ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << html.fileName().toStdString();
            // Checks both directions in one go: the anchor must be on the page the JSON names and
            // must not be on the other.
            EXPECT_EQ(QString::fromUtf8(html.readAll()).contains(anchor), p == shownOn) << anchor.toStdString();
        }
    }
    EXPECT_EQ(pages, (QList<int>{1, 1, 2}));
    // No page is written in this run, yet the page numbers must match. They follow from the
    // entries and --je-seite alone.
    EXPECT_EQ(
        QJsonDocument::fromJson(Run(QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")} + perPage).out)
            .object()[QStringLiteral("entries")]
            .toArray(),
        entries);
}

// Runs each test of the fixture once per backend and appends the backend's name to the test's
// name. Tests written with plain TEST are not multiplied; those that need a database choose SQLite
// themselves.
INSTANTIATE_TEST_SUITE_P(Databases, Ranking, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
