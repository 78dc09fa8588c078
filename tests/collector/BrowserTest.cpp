// The ranking pages in a real browser: headless Chromium renders the first and a later page
// of a set built from ordinary and hostile senders at 1280 and 390 px (and two widths
// between), and browser/check_page.py measures them through the DevTools protocol (no
// sideways page scroll, no box scrolling sideways at a desktop width, every row's Kw in
// view, nothing injected by a nickname, readable text, the chart present on the first page)
// and follows every link between the pages to the page it names. Skips only where no
// browser is installed.
#include "CollectorTestSupport.h"

#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <sysexits.h>

namespace kw {
namespace {

using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

QString Python()
{
    // Debian's interpreter, where python3-websocket is installed, before any other on the path.
    return QFile::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3")
        : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

TEST(RankingPageInBrowser, FitsEveryWidthAndShowsNoInjectedMarkup)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    const auto deliver = [&](const QByteArray& nick, const QByteArray& address, int clock, int score,
                             const QString& model = QString()) {
        ResultMail mail;
        mail.nick = nick;
        mail.address = address;
        mail.attachment = ResultBytes(clock, score);
        if (!model.isEmpty())
            mail.report = QJsonDocument(test::Report(clock, score, model, 4 * score)).toJson();
        const auto result = RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")}, mail.Compose());
        ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
    };
    // Ordinary senders from old to current machines, two of them sharing a name.
    for (int i = 0; i < 24; ++i)
        deliver(i % 12 == 0 ? QByteArray("Anna") : "Teilnehmer " + QByteArray::number(i + 1),
                "user" + QByteArray::number(i) + "@example.org", 800 + 180 * i, 2500 + 2300 * i + (i * 7919) % 1500);
    deliver(QByteArray(300, 'W'), "long@example.net", 3600, 30000);
    deliver("https://example.com/ein/sehr/langer/pfad/der/nicht/umbricht?x=1&y=2", "url@example.net", 3400, 25000);
    deliver("<img src=x onerror=alert(1)>", "img@example.net", 2000, 9000);
    deliver("\"><b style=\"color:red\">fett</b><svg onload=alert(1)>", "quote@example.net", 2100, 9100);
    deliver("Anna\xe2\x80\xae 99999 Kw", "rlo@example.net", 2200, 9200);
    deliver("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "he@example.net", 2300, 9300);
    deliver("Z" + QByteArray("\xcc\xb6\xcd\x8a").repeated(30), "zalgo@example.net", 2400, 9400);
    deliver("joerg@example.org", "joerg@example.org", 2500, 9500);
    deliver("\xe2\x80\x8b", "zw@example.net", 2600, 9600);
    deliver("Schummler", "forged@example.net", 1, 999999999);
    // With reports: processor models as real machines name them, and one of the longest a
    // report may carry (100 characters).
    const QString models[] = {
        QStringLiteral("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz"),
        QStringLiteral("AMD Ryzen Threadripper PRO 5995WX 64-Cores"),
        QStringLiteral("11th Gen Intel(R) Core(TM) i7-1185G7 @ 3.00GHz"),
        QStringLiteral("AMD Ryzen 9 7950X3D 16-Core Processor"),
        QStringLiteral(
            "Intel(R) Xeon(R) Platinum 8480+ Sapphire Rapids Engineering Sample QYFS B3 stepping (ES2) @ 1.90GHz")
            .left(100),
    };
    int n = 0;
    for (const QString& model : models) {
        ++n;
        deliver("Rechner " + QByteArray::number(n), "cpu" + QByteArray::number(n) + "@example.com", 3700 + 100 * n,
                30000 + 1000 * n, model);
    }

    QTemporaryDir temp;
    // 39 senders, 15 a page: three pages, the hostile names among the first two.
    const QString page = temp.filePath(QStringLiteral("rangliste.html"));
    const auto written =
        RunCollector(db.Arguments()
                     + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), page,
                                   QStringLiteral("--csv-verweis"), QStringLiteral("rangliste.csv"),
                                   QStringLiteral("--json-verweis"), QStringLiteral("rangliste.json"),
                                   QStringLiteral("--je-seite"), QStringLiteral("15")});
    ASSERT_EQ(written.code, EX_OK) << written.Describe().toStdString();
    const QString later = temp.filePath(QStringLiteral("rangliste-2.html"));
    ASSERT_TRUE(QFile::exists(later) && QFile::exists(temp.filePath(QStringLiteral("rangliste-3.html"))));
    ASSERT_FALSE(QFile::exists(temp.filePath(QStringLiteral("rangliste-4.html"))));
    // The same set in English, in a folder of its own.
    QTemporaryDir englishTemp;
    const QString englishPage = englishTemp.filePath(QStringLiteral("rangliste.html"));
    ASSERT_EQ(RunCollector(db.Arguments()
                           + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), englishPage,
                                         QStringLiteral("--je-seite"), QStringLiteral("15"),
                                         QStringLiteral("--sprache"), QStringLiteral("en")})
                  .code,
              EX_OK);
    const QString englishLater = englishTemp.filePath(QStringLiteral("rangliste-2.html"));

    const QString python = Python();
    if (python.isEmpty())
        GTEST_SKIP() << "no python3 to drive the browser";
    QStringList arguments{QStringLiteral(KW_BROWSER_CHECK),
                          page,
                          later,
                          englishPage,
                          englishLater,
                          QStringLiteral("--axe"),
                          QStringLiteral(KW_AXE)};
    // Where the documentation's screenshots are made: KW_SCREENSHOT_DIR=docs
    const QString shots = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KW_SCREENSHOT_DIR"));
    if (!shots.isEmpty())
        arguments << QStringLiteral("--screenshot") << shots;
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(python, arguments);
    ASSERT_TRUE(check.waitForStarted(10000));
    if (!check.waitForFinished(180000)) {
        check.kill();
        check.waitForFinished();
        FAIL() << "the browser check did not finish in 3 minutes:\n" << check.readAll().toStdString();
    }
    const QByteArray report = check.readAll();
    if (check.exitCode() == 77) // no browser or no WebSocket client here
        GTEST_SKIP() << report.trimmed().toStdString();
    EXPECT_EQ(check.exitCode(), 0) << report.toStdString();
    // Both pages at every width, with the chart's reference machines in place on the first,
    // and the links between the pages followed: from the first page 2, 3 and next, from the
    // second back, 1, 3 and next, each above and below the table.
    for (const char* width : {"1280 px: {", "1920 px: {", "540 px: {", "390 px: {"})
        EXPECT_TRUE(report.contains(QByteArray("rangliste.html ") + width)
                    && report.contains(QByteArray("rangliste-2.html ") + width))
            << width << report.toStdString();
    // axe ran over both pages of both languages at both widths, and found nothing.
    EXPECT_EQ(report.count("\"axeViolations\": 0"), 8) << report.toStdString();
    EXPECT_TRUE(report.contains("\"chartReferences\": 2")) << report.toStdString();
    EXPECT_TRUE(report.contains("rangliste.html: 6 links between pages followed")) << report.toStdString();
    EXPECT_TRUE(report.contains("rangliste-2.html: 8 links between pages followed")) << report.toStdString();
    std::cout << report.toStdString();
}

} // namespace
} // namespace kw
