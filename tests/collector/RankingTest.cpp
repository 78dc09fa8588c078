// The ranking: best result per sender address, highest first, in every output
// form; the HTML page escapes what came by mail and marks the reference machines.
#include "CollectorTestSupport.h"

#include "bench/ReferenceMachines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

class Ranking : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // Anna improves under another spelling of her address; Bernd's later, worse run does not count.
        Deliver("Anna", "anna@example.org", 3000, 5000);
        Deliver("Anna", "ANNA@Example.org", 3000, 9500);
        Deliver("<script>alert('x')</script>", "bernd@example.net", 2000, 7000);
        Deliver("Bernd", "bernd@example.net", 2000, 6000);
        Deliver("=HYPERLINK(\"http://x\")", "carl@example.com", 500, 100);
    }
    void Deliver(const char* nick, const char* address, int clock, int score)
    {
        ResultMail mail;
        mail.nick = nick;
        mail.address = address;
        mail.attachment = ResultBytes(clock, score);
        const auto result = Run({QStringLiteral("einliefern")}, mail.Compose());
        ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
    }
    test::CommandResult Run(QStringList arguments, const QByteArray& input = QByteArray())
    {
        return RunCollector(db_.Arguments() + arguments, input);
    }

    test::TestDatabase db_;
};

TEST_P(Ranking, BestResultPerAddressHighestFirst)
{
    const auto json = Run({QStringLiteral("rangliste"), QStringLiteral("--json")});
    ASSERT_EQ(json.code, EX_OK) << json.Describe().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(rows.size(), 3) << json.Describe().toStdString();
    EXPECT_EQ(rows[0]["nick"].toString(), "Anna");
    EXPECT_EQ(rows[0]["kw"].toInt(), 9500);
    EXPECT_EQ(rows[0]["kw_je_ghz"].toDouble(), 3166.7);
    EXPECT_EQ(rows[1]["nick"].toString(), "<script>alert('x')</script>");
    EXPECT_EQ(rows[1]["kw"].toInt(), 7000);
    EXPECT_EQ(rows[2]["kw"].toInt(), 100);
    EXPECT_EQ(rows[2]["platz"].toInt(), 3);

    const QString table = QString::fromUtf8(Run({QStringLiteral("rangliste")}).out);
    EXPECT_TRUE(table.contains(QRegularExpression(QStringLiteral("\\n\\s*1  Anna\\s+9500  3000  3166\\.7  \\d{4}-"))))
        << table.toStdString();

    // A spreadsheet must not take a nickname for a formula.
    const QString csv = QString::fromUtf8(Run({QStringLiteral("rangliste"), QStringLiteral("--csv")}).out);
    EXPECT_TRUE(csv.startsWith(QStringLiteral("platz,nick,kw,mhz,kw_je_ghz,datum\r\n1,\"Anna\",9500,3000,3166.7,")))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("3,\"'=HYPERLINK(\"\"http://x\"\")\",100,500,200.0,"))) << csv.toStdString();
}

TEST_P(Ranking, HtmlPageEscapesMailTextAndMarksReferences)
{
    const auto result = Run({QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")});
    ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
    const QString html = QString::fromUtf8(result.out);

    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(&#x27;x&#x27;)&lt;/script&gt;"))
                || html.contains(QStringLiteral("&lt;script&gt;alert('x')&lt;/script&gt;")));
    // Self-contained: nothing is loaded from elsewhere.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("(src|href)\\s*="))));
    EXPECT_FALSE(html.contains(QStringLiteral("<link")));

    // The top score fills its bar; the others are scaled to it, references included.
    const QRegularExpression row(QStringLiteral("<tr( class=\"ref\")?><td class=\"n\">[^<]*</td><td>([^<]*)</td>"
                                                "<td class=\"n\">(\\d+)</td>.*?width:(\\d+)%"));
    QStringList seen;
    for (auto it = row.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        seen << QStringLiteral("%1%2 %3").arg(m.captured(1).isEmpty() ? "" : "ref ", m.captured(3), m.captured(4));
    }
    EXPECT_EQ(seen, (QStringList{"9500 100", "7000 73", "ref 5891 62", "ref 3839 40", "100 1"}))
        << html.toStdString();
    for (const ReferenceMachine* m : ReferenceMachines::Scored())
        EXPECT_TRUE(html.contains(m->name + QStringLiteral(" (Referenz)")));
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

    const auto refused = Run({QStringLiteral("rangliste"), QStringLiteral("--html"),
                              temp.filePath(QStringLiteral("missing/rangliste.html"))});
    EXPECT_EQ(refused.code, EX_CANTCREAT) << refused.Describe().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Databases, Ranking, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
