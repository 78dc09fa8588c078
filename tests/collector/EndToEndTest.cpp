// The whole road of a result: the best-result file saved as a run saves it, sent
// as the window sends it (composer, sendmail, msmtp) to the loopback SMTP sink,
// delivered into a Maildir, imported by the real collector program, and ranked.
#include "CollectorTestSupport.h"

#include "SmtpSinkFixture.h"
#include "TestMessage.h"

#include "mail/SendmailTransport.h"
#include "platform/WorkingDirectory.h"
#include "store/ResultFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sysexits.h>

namespace kw {
namespace {

using namespace std::chrono_literals;

// Starts the built collector as a process of its own and blocks until it ends, so the test sees
// real exit codes and streams. If the program does not start, or runs longer than 60 seconds, the
// result comes back without code or output filled in. A crash is turned into -1, because
// exitCode() means nothing after one.
test::CommandResult RunProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(test::CollectorProgram(), arguments);
    test::CommandResult result;
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

TEST(CollectorEndToEnd, MailedResultAppearsInTheRanking)
{
    // A non-empty reason skips the test instead of failing it, so a machine that cannot run the
    // sink stays green.
    if (const QString why = test::SmtpSinkFixture::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << "loopback mail test skipped: " << why.toStdString();
    test::SmtpSinkFixture sink;
    const QString started = sink.Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    DetachedWorkingDirectory dir(work.path());
    ResultFile store(dir);
    // Clock first, score second: the ranking below must show 2096 as clock_mhz and 7777 as score.
    // Two different values make a swap visible.
    store.SaveBestResult(2096, 7777);

    test::TestMessage message;
    // The umlaut tests the character encoding through mail and database, the tags test the
    // escaping on the HTML page.
    message.nick = "Jörg <b>der Schnelle</b>";
    message.address = "joerg@example.com";
    message.path = QFile::encodeName(store.Path());
    SendmailTransport transport(sink.SendmailWrapper(), 30s);
    ASSERT_EQ(transport.MAPISendMail(0, 0, message.Build(), 0, 0), SUCCESS_SUCCESS) << sink.Log().toStdString();
    // SUCCESS_SUCCESS only covers the handover to the transport. The import must wait until the
    // message has arrived, or it could read an empty Maildir.
    ASSERT_TRUE(sink.WaitForMail().has_value()) << sink.Log().toStdString();

    // Nothing here creates the folder "sammler", so the import has to make it together with the
    // database.
    const QStringList database{QStringLiteral("--datenbank"), work.filePath(QStringLiteral("sammler/db.sqlite"))};
    const auto imported = RunProgram(database + QStringList{QStringLiteral("importieren"), sink.MaildirPath()});
    ASSERT_EQ(imported.code, EX_OK) << imported.Describe().toStdString();
    EXPECT_EQ(imported.out, "1 Nachrichten: 1 angenommen, 0 abgelehnt, 0 schon erfasst.\n");

    const auto ranking = RunProgram(database + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
    ASSERT_EQ(ranking.code, EX_OK) << ranking.Describe().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(ranking.out).object()["entries"].toArray();
    // An assertion rather than an expectation, since the checks below read rows[0].
    ASSERT_EQ(rows.size(), 1) << ranking.Describe().toStdString();
    EXPECT_EQ(rows[0]["nick"].toString(), QStringLiteral("Jörg <b>der Schnelle</b>"));
    EXPECT_EQ(rows[0]["score"].toInt(), 7777);
    EXPECT_EQ(rows[0]["clock_mhz"].toInt(), 2096);

    // The JSON output keeps the nick as sent, but here its angle brackets must come out as
    // entities.
    const auto page =
        RunProgram(database + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")});
    EXPECT_TRUE(page.out.contains("Jörg &lt;b&gt;der Schnelle&lt;/b&gt;")) << page.Describe().toStdString();
}

} // namespace
} // namespace kw
