// The ranking as a set of pages: how the rows are split, that every page stays under its
// byte bound whatever the senders send, where a long nickname is cut, where the chart puts a
// point, where the reference machines stand, how the pages link to each other, and that the
// set on disk is replaced as a whole or not at all.
#include "CollectorTestSupport.h"

#include "score/ReferenceMachines.h"
#include "collector/EntryPages.h"
#include "collector/RankingPageSet.h"
#include "collector/RankingReport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <sys/mount.h>
#include <sysexits.h>

namespace kw {
namespace {

// With a key of this kind the rows get anchors of the form t- plus hex digits, which the row
// pattern further down counts on.
const QByteArray TagKey(32, 'k');

RankingEntry Entry(int id, std::int32_t score, const QString& nick = QString(), const QString& model = QString())
{
    RankingEntry e;
    e.id = id;
    e.nickname = nick.isEmpty() ? QStringLiteral("Teilnehmer %1").arg(id) : nick;
    e.address = QStringLiteral("sender%1@example.org").arg(id);
    e.score = score;
    e.clockMHz = 3000 + id % 1000;
    e.receivedAt = QDateTime(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc());
    e.processorModel = model;
    return e;
}

// `count` entries, highest score first, as the database hands them over.
QList<RankingEntry> Entries(int count, std::int32_t top = 20000)
{
    QList<RankingEntry> entries;
    // Scores fall by one per entry, so there are no ties and the id of an entry is also its place:
    // Entries(40) runs from 20000 down to 19961.
    for (int i = 0; i < count; ++i)
        entries << Entry(i + 1, top - i);
    return entries;
}

// `index` counts from zero, while the callback that makes the links gets page numbers from one.
// Names come from RankingPageSet::PagePath, so the links tested are the file names the page set
// uses on disk.
QString Page(const RankingReport& report, const QList<RankingReport::PageRange>& pages, int index)
{
    return QString::fromUtf8(
        report.HtmlPage(pages, index, [](int n) { return RankingPageSet::PagePath(QStringLiteral("index.html"), n); }));
}

// The multi-core run's threads beside its score: in the score's tooltip on the ranking, on the
// entry's own page in both languages; a result stored before the threads were (a score
// alone) shows the score without them.
TEST(RankingPageThreads, StandBesideTheMultiCoreScore)
{
    RankingEntry with = Entry(1, 9000);
    with.allCore.score = 41000;
    with.allCore.threads = 16;
    RankingEntry scoreAlone = Entry(2, 8000);
    scoreAlone.allCore.score = 30000;
    const RankingReport report({with, scoreAlone}, TagKey);
    const QString page = QString::fromUtf8(report.Html());
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"n multi\" title=\"Threads: 16\">41.000</td>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"n multi\">30.000</td>"))) << page.toStdString();

    const QString german = QString::fromUtf8(EntryPages::Html(report.Rows()[0], false, "index.html", Language::German));
    EXPECT_TRUE(
        german.contains(QStringLiteral("<dt>Mehrkern</dt><dd>41.000 Kw</dd>\n<dt>Mehrkern-Threads</dt><dd>16</dd>")))
        << german.toStdString();
    const QString english =
        QString::fromUtf8(EntryPages::Html(report.Rows()[0], false, "index.html", Language::English));
    EXPECT_TRUE(english.contains(QStringLiteral("<dd>16</dd>"))) << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("Mehrkern"))) << english.toStdString();
    EXPECT_FALSE(QString::fromUtf8(EntryPages::Html(report.Rows()[1], false, "index.html", Language::German))
                     .contains(QStringLiteral("Threads")));
}

// `counts` holds the expected number of participant rows on each page, in page order; its length
// is the expected number of pages.
struct SplitCase {
    int rows;
    int pageRows;
    QList<qsizetype> counts;
};

class RankingPageSplit : public ::testing::TestWithParam<SplitCase> {};

// The rows are short here, so only `pageRows` decides where a page ends. The byte bound has a test
// of its own below.
TEST_P(RankingPageSplit, FillsEachPageUpToItsRows)
{
    const SplitCase& c = GetParam();
    RankingOptions options;
    options.pageRows = c.pageRows;
    const RankingReport report(Entries(c.rows), TagKey, QDateTime::currentDateTimeUtc(), options);
    QList<qsizetype> counts;
    // The row at which the next page has to begin. With 501 rows and 500 a page the first range is
    // 0 and 500, so the second must start at 500. A gap or an overlap between two pages shows as a
    // wrong `first`.
    qsizetype next = 0;
    for (const RankingReport::PageRange& page : report.Pages()) {
        EXPECT_EQ(page.first, next) << "pages follow each other without a gap";
        next = page.first + page.count;
        counts << page.count;
    }
    EXPECT_EQ(counts, c.counts);
}

// The cases sit on the edges: an empty ranking still has one page, with no rows; a page that is
// exactly full opens no second one; a single row more does; and one row a page gives as many pages
// as rows.
INSTANTIATE_TEST_SUITE_P(Collector, RankingPageSplit,
                         ::testing::Values(SplitCase{0, 500, {0}}, SplitCase{500, 500, {500}},
                                           SplitCase{501, 500, {500, 1}}, SplitCase{1001, 500, {500, 500, 1}},
                                           SplitCase{3, 1, {1, 1, 1}}));

TEST(RankingPages, StayUnderTheirBoundWhateverTheSendersSend)
{
    // Names and processor models of the longest kind, each character six bytes on the page,
    // every model a different one, and more entries than the chart draws as points.
    QList<RankingEntry> entries;
    // A quotation mark is written as an entity of six bytes, so the 299 in a nickname take 1794
    // bytes and the 96 in a model 576. The number at the end keeps all nicknames and models
    // distinct.
    for (int i = 0; i < 3000; ++i)
        entries << Entry(i + 1, 30000 - i, QString(299, QLatin1Char('"')) + QString::number(i),
                         QString(96, QLatin1Char('"')) + QString::number(i));
    const RankingReport report(entries, TagKey);
    const QList<RankingReport::PageRange> pages = report.Pages();
    // 3000 / 500 is 6, the number of pages if each held 500 rows. More than 6 means that the byte
    // bound ended pages before the row limit did.
    ASSERT_GT(pages.size(), 3000 / 500) << "long rows make pages of fewer rows";
    // Filled page by page, so that while one page is checked it holds the anchors of the pages
    // before it only.
    QSet<QString> anchors;
    int athlon = 0, pentium = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const QString html = Page(report, pages, i);
        // The bound is in bytes, so the text is measured as UTF-8 and not by the length of the
        // QString, which counts UTF-16 units.
        EXPECT_LT(html.toUtf8().size(), RankingReport::PageBytes) << "page " << i + 1;
        // Matches participant rows only: the row of a reference machine begins with a class
        // instead of an id, so it does not enter the count that is compared with the page range.
        static const QRegularExpression row(QStringLiteral("<tr id=\"(t-[0-9a-f]+)\">"));
        // Two passes over the same page. The first counts rows and compares them with earlier
        // pages, the second adds them to the set. In one pass, a page's own anchors would mix with
        // those of earlier pages. Each loop body has to call next() exactly once, as that is what
        // moves the iterator.
        int rows = 0;
        for (auto it = row.globalMatch(html); it.hasNext(); ++rows)
            EXPECT_FALSE(anchors.contains(it.next().captured(1))) << "a row on two pages";
        for (auto it = row.globalMatch(html); it.hasNext();)
            anchors.insert(it.next().captured(1));
        EXPECT_EQ(rows, pages[i].count) << "page " << i + 1;
        // The closing </td> ties the match to a table cell, so the machine's name elsewhere on the
        // page is not counted. The sums run over all pages and must end at one for each machine.
        athlon += html.count(ReferenceMachines::Athlon().name + QStringLiteral(" (Referenz)</td>"));
        pentium += html.count(ReferenceMachines::PentiumIII().name + QStringLiteral(" (Referenz)</td>"));
        if (i == 0) {
            // The chart counts entries per field instead of drawing 3000 points; the table per
            // model lists the 100 with the most senders of 3000.
            EXPECT_FALSE(html.contains(QStringLiteral("<circle")));
            EXPECT_TRUE(html.contains(QStringLiteral("<rect class=\"field\"")));
            EXPECT_EQ(html.count(QStringLiteral("<tr><td class=\"cpu\"")), 100);
            EXPECT_TRUE(html.contains(QStringLiteral("von 3.000")));
        } else {
            EXPECT_FALSE(html.contains(QStringLiteral("<svg"))) << "the chart is on the first page only";
        }
    }
    // The set drops duplicates, so a size of 3000 also rules out one anchor used for two rows of
    // the same page, which the check inside the loop does not see.
    EXPECT_EQ(anchors.size(), 3000) << "every entry on some page";
    EXPECT_EQ(athlon, 1);
    EXPECT_EQ(pentium, 1);
}

struct NickCase {
    const char* name;
    QString nick;
    QString shown; // in the row's cell
};
void PrintTo(const NickCase& c, std::ostream* os)
{
    *os << c.name;
}

class RankingPageNick : public ::testing::TestWithParam<NickCase> {};

// The page shows 300 characters of a nickname, never half of a character.
TEST_P(RankingPageNick, IsCutAfter300Characters)
{
    const NickCase& c = GetParam();
    const RankingReport report({Entry(1, 9000, c.nick)}, TagKey);
    const QString html = Page(report, report.Pages(), 0);
    EXPECT_TRUE(html.contains(QStringLiteral("<bdi>") + c.shown + QStringLiteral("</bdi>")))
        << html.toStdString().substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Collector, RankingPageNick,
                         ::testing::Values(NickCase{"Whole", QString(300, QLatin1Char('w')),
                                                    QString(300, QLatin1Char('w'))},
                                           NickCase{"OnePast", QString(301, QLatin1Char('w')),
                                                    QString(300, QLatin1Char('w')) + QChar(0x2026)},
                                           // A character of two halves across the bound stays whole, outside.
                                           NickCase{"PairAcrossTheBound",
                                                    QString(299, QLatin1Char('w')) + QString::fromUtf16(u"\U0001F600w"),
                                                    QString(299, QLatin1Char('w')) + QChar(0x2026)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChartCase {
    const char* name;
    std::int32_t clockMHz;
    std::int32_t score;
    const char* point; // the circle's centre in the chart of 560 × 340
};
void PrintTo(const ChartCase& c, std::ostream* os)
{
    *os << c.name;
}

class RankingChart : public ::testing::TestWithParam<ChartCase> {};

// Beside an entry of 4000 MHz and 20,000 Kw the axes end at 5000 MHz and 50,000 Kw: the
// plot spans x 64 to 540 and y 292 (0 Kw) to 16.
TEST_P(RankingChart, PutsAPointAtItsClockRateAndScore)
{
    const ChartCase& c = GetParam();
    RankingEntry top = Entry(1, 20000);
    top.clockMHz = 4000;
    RankingEntry entry = Entry(2, c.score);
    entry.clockMHz = c.clockMHz;
    const RankingReport report({top, entry}, TagKey);
    const QString html = Page(report, report.Pages(), 0);
    EXPECT_TRUE(html.contains(QStringLiteral("<svg viewBox=\"0 0 560 340\" width=\"560\" height=\"340\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<circle cx=\"444.8\" cy=\"181.6\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<circle ") + QString::fromUtf8(c.point))) << html.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Collector, RankingChart,
                         ::testing::Values(ChartCase{"Between", 1000, 5000, "cx=\"159.2\" cy=\"264.4\""},
                                           ChartCase{"AtTheTop", 4000, 20000, "cx=\"444.8\" cy=\"181.6\""},
                                           // A drawing slower than a score can say: on the axis.
                                           ChartCase{"BelowZero", 2000, -2000, "cx=\"254.4\" cy=\"292.0\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RankingPages, ReferenceMachinesStandOnThePageOfTheirPlace)
{
    const std::int32_t athlon = ReferenceMachines::Athlon().score, pentium = ReferenceMachines::PentiumIII().score;
    // The list below must be in falling order of score. Without this distance between the
    // machines, pentium + 1 might not stay clearly below the Athlon's score.
    ASSERT_GT(athlon, pentium + 1000);
    // Two rows a page: the Athlon ties the last row of page 2, the Pentium III follows the
    // last row of page 3.
    const QList<RankingEntry> entries{Entry(1, 9000),          Entry(2, 8000),        Entry(3, 7000),
                                      Entry(4, athlon),        Entry(5, pentium + 1), Entry(6, pentium + 1),
                                      Entry(7, pentium - 1000)};
    RankingOptions options;
    // The limit counts participants only. Seven entries make pages of 2, 2, 2 and 1, and a
    // reference row comes on top of the two rows of its page.
    options.pageRows = 2;
    const RankingReport report(entries, TagKey, QDateTime::currentDateTimeUtc(), options);
    const QList<RankingReport::PageRange> pages = report.Pages();
    ASSERT_EQ(pages.size(), 4);
    const QString reference = QStringLiteral("%1 (Referenz)");
    // Indexes count from zero: 1 is page 2 and 2 is page 3.
    const QString second = Page(report, pages, 1), third = Page(report, pages, 2);
    // indexOf gives -1 for text that is not there, so a missing reference row fails this
    // comparison as well as one in the wrong order. The "<" after the number ends the nickname.
    EXPECT_GT(second.indexOf(reference.arg(ReferenceMachines::Athlon().name)),
              second.indexOf(QStringLiteral("Teilnehmer 4<")))
        << "after the participant of the same score";
    EXPECT_GT(third.indexOf(reference.arg(ReferenceMachines::PentiumIII().name)),
              third.indexOf(QStringLiteral("Teilnehmer 6<")));
    // The remaining pages, the first and the last. A machine must not be repeated at the start of
    // the page after its own, where the next lower participant stands.
    for (const int other : {0, 3}) {
        const QString html = Page(report, pages, other);
        EXPECT_FALSE(html.contains(QStringLiteral("(Referenz)</td>"))) << "page " << other + 1;
    }

    // Links to the neighbours, and the page itself marked, not linked.
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"index.html\" rel=\"prev\">")));
    // Page 3 is numbered in its file name, while the link back to page 1 goes to index.html
    // without a number.
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"index-3.html\" rel=\"next\">")));
    EXPECT_TRUE(second.contains(QStringLiteral("aria-current=\"page\">2</span>")));
    // The ends of the chain: the first page has nothing before it and the last nothing after it.
    EXPECT_FALSE(Page(report, pages, 0).contains(QStringLiteral("rel=\"prev\"")));
    EXPECT_FALSE(Page(report, pages, 3).contains(QStringLiteral("rel=\"next\"")));

    // Every entry below both machines: they stand on the first page.
    const RankingReport low({Entry(1, pentium - 1), Entry(2, pentium - 2), Entry(3, pentium - 3)}, TagKey,
                            QDateTime::currentDateTimeUtc(), options);
    const QList<RankingReport::PageRange> lowPages = low.Pages();
    ASSERT_EQ(lowPages.size(), 2);
    // No participant row comes before the machines here, so their page cannot be found from the
    // row they follow. They must still appear, both on page 1 and not again on page 2.
    EXPECT_EQ(Page(low, lowPages, 0).count(QStringLiteral("(Referenz)</td>")), 2);
    EXPECT_EQ(Page(low, lowPages, 1).count(QStringLiteral("(Referenz)</td>")), 0);
}

// Takes page 20 of 40, far enough from both ends that the list of links has to leave out pages on
// either side.
TEST(RankingPages, FarLinksAreFewAndLeadToNumberedFiles)
{
    RankingOptions options;
    options.pageRows = 1;
    const RankingReport report(Entries(40), TagKey, QDateTime::currentDateTimeUtc(), options);
    const QList<RankingReport::PageRange> pages = report.Pages();
    const QString html = Page(report, pages, 19);
    // Captures the target of every link whose first attribute is href. As the whole list is
    // compared afterwards, an unexpected link fails the test just as a missing one does.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]+)\""));
    QStringList targets;
    for (auto it = link.globalMatch(html); it.hasNext();)
        targets << it.next().captured(1);
    // Twice (above and below the table): back, 1, 18, 19, 21, 22, 40, next.
    const QStringList once{QStringLiteral("index-19.html"), QStringLiteral("index.html"),
                           QStringLiteral("index-18.html"), QStringLiteral("index-19.html"),
                           QStringLiteral("index-21.html"), QStringLiteral("index-22.html"),
                           QStringLiteral("index-40.html"), QStringLiteral("index-21.html")};
    EXPECT_EQ(targets, once + once);
    // The number goes before the last extension only, so the ".de" in the middle of the name stays
    // where it is. A name without an extension gets the number at its end.
    EXPECT_EQ(RankingPageSet::PagePath(QStringLiteral("/srv/kw/rangliste.de.html"), 3),
              QStringLiteral("/srv/kw/rangliste.de-3.html"));
    EXPECT_EQ(RankingPageSet::PagePath(QStringLiteral("seite"), 2), QStringLiteral("seite-2"));
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RankingPageFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Prepare returns the reason why a database cannot be used; an empty text means it is
        // ready.
        ASSERT_TRUE(db_.Prepare(test::Backend::SQLite).isEmpty());
        for (int i = 0; i < 5; ++i) {
            test::ResultMail mail;
            mail.nick = "Teilnehmer " + QByteArray::number(i);
            mail.address = "sender" + QByteArray::number(i) + "@example.org";
            // Scores run 9000, 8900, 8800, 8700, 8600, so with one row a page "Teilnehmer 4"
            // stands on page 5.
            mail.attachment = test::ResultBytes(3000, 9000 - 100 * i);
            ASSERT_EQ(
                test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("einliefern")}, mail.Compose()).code,
                EX_OK);
        }
    }
    // Writes the page set at `index` with `perPage` rows a page, and the JSON into the same
    // directory, so a directory listing shows everything one run leaves there.
    test::CommandResult Write(const QString& index, int perPage)
    {
        return test::RunCollector(db_.Arguments()
                                  + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), index,
                                                QStringLiteral("--je-seite"), QString::number(perPage),
                                                QStringLiteral("--json-datei"),
                                                QFileInfo(index).dir().filePath(QStringLiteral("rangliste.json"))});
    }
    test::TestDatabase db_;
};

TEST_F(RankingPageFiles, ASmallerSetRemovesThePagesOfTheLargerOneAfterItIsInPlace)
{
    QTemporaryDir temp;
    const QString index = temp.filePath(QStringLiteral("index.html"));
    ASSERT_EQ(Write(index, 1).code, EX_OK);
    const QDir dir(temp.path());
    EXPECT_EQ(
        dir.entryList(QDir::Files, QDir::Name),
        (QStringList{"index-2.html", "index-3.html", "index-4.html", "index-5.html", "index.html", "rangliste.json"}));
    // The lowest of the five is on the last page, so the files hold the split they are named for.
    EXPECT_TRUE(Read(temp.filePath(QStringLiteral("index-5.html"))).contains("Teilnehmer 4<"));
    // Five rows at two a page need three pages, so pages 4 and 5 of the earlier run have to go
    // while the JSON stays.
    ASSERT_EQ(Write(index, 2).code, EX_OK);
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name),
              (QStringList{"index-2.html", "index-3.html", "index.html", "rangliste.json"}));
    // The first page must be the new one as well: an old page 1 would still link to the files that
    // were just removed.
    EXPECT_FALSE(Read(index).contains("index-4.html"));
    // Zero rows a page can never hold a ranking, and is refused as wrong usage rather than as a
    // failure to write.
    EXPECT_EQ(Write(index, 0).code, EX_USAGE);
}

TEST_F(RankingPageFiles, ASetThatDoesNotFitLeavesTheOldSetWhole)
{
    QTemporaryDir temp;
    // A directory of its own serves as mount point, so the size limit applies to the page set and
    // not to the rest of the temporary directory.
    const QString disk = temp.filePath(QStringLiteral("klein"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // 40 KiB of its own: the old set of one page fits, the new one of five does not fit beside it.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=40k") != 0)
        GTEST_SKIP() << "no right to mount a small tmpfs here";
    const QString index = disk + QStringLiteral("/index.html");
    ASSERT_EQ(Write(index, 5).code, EX_OK);
    const QDir dir(disk);
    // Names and contents are both kept, so an old file rewritten in part would be noticed even if
    // the list of names stayed the same.
    QMap<QString, QByteArray> before;
    for (const QString& name : dir.entryList(QDir::Files))
        before[name] = Read(dir.filePath(name));
    const auto failed = Write(index, 1);
    EXPECT_EQ(failed.code, EX_CANTCREAT) << failed.Describe().toStdString();
    QMap<QString, QByteArray> after;
    // Hidden files are listed too, so that a temporary file with a leading dot cannot go
    // unnoticed.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        after[name] = Read(dir.filePath(name));
    EXPECT_EQ(after.keys(), before.keys()) << "no temporary file and no new page is left";
    EXPECT_TRUE(after == before) << "every old file as it was";
    ::umount(QFile::encodeName(disk).constData());
}

} // namespace
} // namespace kw
