// "Senden" of the main window over HTTPS, against a loopback collector of the test's own:
// the very mail is posted, the dialog shows the send and then the answer with the entry's
// link to copy and open; a slow collector leaves the window usable and the send can be
// cancelled; a refusal keeps the panel; the history dialog keeps the way of sending and
// compares an entry with a shared entry's link.
#include "Form1Fixture.h"
#include "LoopbackHttps.h"
#include "MimeReader.h"
#include "ModalWatcher.h"
#include "TestMain.h"

#include "history/HistoryFile.h"
#include "historyview/HistoryDialog.h"
#include "platform/widgets/TSpeedButton.h"
#include "store/ResultFile.h"
#include "submission/SubmissionChoice.h"
#include "submissionview/SubmissionDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSslSocket>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <optional>

namespace kw::test {
namespace {

using namespace std::chrono_literals;
using Reply = LoopbackHttps::Reply;

const QByteArray Accepted = R"({"status":"accepted","place":17,"of":1234,"model":"AMD Ryzen 9 7950X",
    "model_place":5,"model_of":40,"link":"https://example.org/rangliste/eintrag/k1.html"})";

} // namespace

class SubmissionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("Qt has no TLS backend here");
        folder = std::make_unique<QTemporaryDir>();
        server = std::make_unique<LoopbackHttps>(folder->path());
        QVERIFY(server->Ready());
        f = std::make_unique<Form1Fixture>();
        f->submission.address = server->Url(QStringLiteral("/senden"));
        f->submission.limits.extraAuthorities = {server->certificate};
        f->settingsFile = folder->filePath(QStringLiteral("kringelwert.conf"));
        f->historyFolder = folder->filePath(QStringLiteral("verlauf"));
    }
    void cleanupTestCase() { LoopbackHttps::LetNetworkThreadsEnd(); }
    void cleanup()
    {
        f.reset();
        server.reset();
        folder.reset();
    }
    void acceptedAnswerWithItsLink();
    void slowCollectorCanBeCancelledWhileTheWindowRuns();
    void refusalKeepsThePanel();
    void onlyAWebAddressIsOpened_data();
    void onlyAWebAddressIsOpened();
    void answerRowSitsWhereDesigned();
    void escapeCancelsASendUnderWay();
    void historyDialogKeepsTheWayOfSending();
    void historyDialogComparesWithALink();

private:
    TForm1& OpenPanel()
    {
        ResultFile(f->workingDirectory).SaveBestResult(1485, 5891);
        TForm1& w = f->Window();
        w.show();
        w.Button3->click();
        w.Edit_nick->setText(QStringLiteral("Jürgen"));
        w.Edit_mail->setText(QStringLiteral("juergen@example.com"));
        return w;
    }
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<LoopbackHttps> server;
    std::unique_ptr<Form1Fixture> f;
};

void SubmissionWindowTest::acceptedAnswerWithItsLink()
{
    server->handler = [](const LoopbackHttps::Request&) { return Reply::Json("200 OK", Accepted); };
    // The run the best result came from, and a later one with another score.
    for (const std::int32_t score : {5891, 5000}) {
        HistoryEntry entry;
        entry.time = QDateTime(QDate(2027, 1, 2), QTime(10, score == 5891 ? 1 : 2), QTimeZone::utc());
        entry.source = HistoryEntry::Source::Window;
        entry.runs = {{19000, score, true, std::nullopt}};
        HistoryFile(f->historyFolder).Append(entry);
    }
    TForm1& w = OpenPanel();
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QVERIFY(w.Sending && w.Sending->isVisible());
    QVERIFY(!w.SpeedButton2->isEnabled());
    QVERIFY(w.Sending->Status()->text().contains(QStringLiteral("wird über HTTPS an den Sammler")));
    QTRY_VERIFY(!w.Sending->Busy());

    QVERIFY(f->transport.calls.isEmpty()); // nothing went to the mail program
    QCOMPARE(server->requests.size(), 1);
    const MimeMail m = ReadMime(server->requests[0].body);
    QVERIFY(m.parsed);
    QCOMPARE(m.fromNames, QStringList{QStringLiteral("Jürgen")});
    QCOMPARE(m.attachments.size(), 1);
    QCOMPARE(m.attachments[0].fileName, QStringLiteral("Ergebnis.bh"));
    QCOMPARE(m.attachments[0].content, ResultFile::Content(1485, 5891));

    QCOMPARE(w.Sending->Status()->textFormat(), Qt::PlainText);
    QCOMPARE(
        w.Sending->Status()->text(),
        QStringLiteral("Angenommen: Platz 17 von %1; 5. von 40 mit AMD Ryzen 9 7950X.").arg(QLocale().toString(1234)));
    QVERIFY(w.Sending->Progress()->isHidden());
    QCOMPARE(w.Sending->Link()->text(), QStringLiteral("https://example.org/rangliste/eintrag/k1.html"));
    QVERIFY(w.Sending->Link()->isReadOnly());
    w.Sending->CopyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), w.Sending->Link()->text());
    QList<QUrl> opened;
    w.Sending->SetOpenUrl([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    w.Sending->OpenButton()->click();
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/rangliste/eintrag/k1.html"))});

    // The main window says so and puts the reference results back; "Senden" is free again.
    QVERIFY(w.GroupBox_mail->isHidden());
    QVERIFY(w.StatusBar1->currentMessage().startsWith(QStringLiteral("Angenommen: Platz 17")));
    QVERIFY(w.SpeedButton2->isEnabled());
    QCOMPARE(server->requests.size(), 1); // nothing sent again

    // The entry of the result sent keeps the answer.
    const std::vector<HistoryEntry> entries = HistoryFile(f->historyFolder).Load().entries;
    QCOMPARE(entries[0].sent.value(QStringLiteral("place")).toInt(), 17);
    QCOMPARE(entries[0].sent.value(QStringLiteral("link")).toString(),
             QStringLiteral("https://example.org/rangliste/eintrag/k1.html"));
    QVERIFY(entries[1].sent.isEmpty());
}

void SubmissionWindowTest::slowCollectorCanBeCancelledWhileTheWindowRuns()
{
    server->handler = [](const LoopbackHttps::Request&) { return Reply{"200 OK", {}, {}, Reply::Mode::Silent}; };
    f->submission.limits.stallTimeout = 30s;
    TForm1& w = OpenPanel();
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QTRY_COMPARE(server->requests.size(), 1);

    // The window goes on: its events are served while the collector keeps silent.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(1);
    QTest::qWait(200);
    QVERIFY(ticks > 10);
    QVERIFY(w.Sending->Busy());
    QVERIFY(w.Sending->Progress()->isVisible());
    w.Edit_nick->setText(QStringLiteral("Kalle")); // the window takes input meanwhile
    QCOMPARE(w.Edit_nick->text(), QStringLiteral("Kalle"));

    // One send at a time: another "Senden" meanwhile is told so and ends nothing.
    SubmissionDialog* first = w.Sending.get();
    {
        ModalWatcher boxes;
        w.SpeedButton2Click();
        QCOMPARE(boxes.Boxes().size(), 1);
    }
    QCOMPARE(w.Sending.get(), first);
    QVERIFY(w.Sending->Busy());
    QCOMPARE(server->requests.size(), 1);

    QCOMPARE(w.Sending->CancelButton()->text(), QStringLiteral("Abbrechen"));
    w.Sending->CancelButton()->click();
    QTRY_VERIFY(!w.Sending->Busy());
    QVERIFY(w.Sending->Status()->text().contains(QStringLiteral("abgebrochen")));
    QCOMPARE(w.Sending->CancelButton()->text(), QStringLiteral("Schließen"));
    QVERIFY(!w.GroupBox_mail->isHidden()); // not sent: the panel stays for another try
    QVERIFY(w.SpeedButton2->isEnabled());
    QCOMPARE(server->requests.size(), 1);
}

void SubmissionWindowTest::refusalKeepsThePanel()
{
    server->handler = [](const LoopbackHttps::Request&) {
        return Reply::Json("200 OK", R"({"status":"refused","reason":"<b>Zu schnell</b> für den Takt."})");
    };
    TForm1& w = OpenPanel();
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QTRY_VERIFY(!w.Sending->Busy());
    QCOMPARE(w.Sending->Status()->text(), QStringLiteral("Abgelehnt: <b>Zu schnell</b> für den Takt."));
    QVERIFY(w.Sending->Link()->isHidden());
    QVERIFY(!w.GroupBox_mail->isHidden());
    QVERIFY(w.StatusBar1->currentMessage().isEmpty());
}

void SubmissionWindowTest::onlyAWebAddressIsOpened_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://example.org/eintrag/k1.html") << true;
    QTest::newRow("http") << QStringLiteral("HTTP://example.org/eintrag/k1.html") << true;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.org/eintrag/k1.html") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("not an address") << QStringLiteral("https://exa mple.org/eintrag/k1.html") << false;
}

// Whatever the link's field holds, the browser is asked only for an http(s) address.
void SubmissionWindowTest::onlyAWebAddressIsOpened()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    SubmissionDialog dialog(f->submission);
    QList<QUrl> asked;
    dialog.SetOpenUrl([&asked](const QUrl& url) {
        asked << url;
        return true;
    });
    dialog.Link()->setText(link);
    dialog.OpenButton()->click();
    QCOMPARE(asked.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(asked[0], QUrl(link));
}

// The answer's row as designed: the link's field from the left margin, taking the room its
// two buttons leave on the line; the buttons and "Schließen" at the right margin; the dialog
// as large as designed.
void SubmissionWindowTest::answerRowSitsWhereDesigned()
{
    SubmissionDialog dialog(f->submission);
    dialog.show();
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.Link(), dialog.CopyButton(), dialog.OpenButton()})
        w->show();
    dialog.layout()->activate();
    const QRect status = dialog.Status()->geometry();
    const QRect link = dialog.Link()->geometry();
    const QRect copy = dialog.CopyButton()->geometry();
    const QRect open = dialog.OpenButton()->geometry();
    const QRect cancel = dialog.CancelButton()->geometry();
    QCOMPARE(dialog.size(), QSize(480, 170));
    QCOMPARE(link.left(), status.left());
    QVERIFY2(link.right() < copy.left() && copy.right() < open.left(), "field, copy, open from left to right");
    QVERIFY2(qAbs(link.center().y() - copy.center().y()) <= 2 && qAbs(open.center().y() - copy.center().y()) <= 2,
             "on one line");
    QVERIFY2(link.top() > status.bottom() && link.bottom() < cancel.top(), "below the status, above the button");
    QCOMPARE(open.right(), status.right());
    QCOMPARE(cancel.right(), status.right());
}

// Escape or the window's close button while the collector keeps silent ends the send with
// the dialog; once the answer is there they only close it.
void SubmissionWindowTest::escapeCancelsASendUnderWay()
{
    server->handler = [](const LoopbackHttps::Request&) { return Reply{"200 OK", {}, {}, Reply::Mode::Silent}; };
    f->submission.limits.stallTimeout = 30s;
    SubmissionDialog dialog(f->submission);
    std::optional<SubmissionAnswer> answer;
    connect(&dialog, &SubmissionDialog::Answered, [&answer](const SubmissionAnswer& a) { answer = a; });
    dialog.show();
    dialog.Start(QByteArray("From: a@example.org\n\nx\n"), QStringLiteral("Eintrag 1"));
    QTRY_COMPARE(server->requests.size(), 1);
    QVERIFY(dialog.Busy());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QTRY_VERIFY(!dialog.Busy());
    QVERIFY(answer);
    QCOMPARE(int(answer->kind), int(SubmissionAnswer::Kind::Canceled));

    answer.reset();
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QVERIFY2(!answer, "nothing under way, nothing to cancel");
    QCOMPARE(server->requests.size(), 1);
}

void SubmissionWindowTest::historyDialogKeepsTheWayOfSending()
{
    TForm1& w = OpenPanel();
    QVERIFY(w.SendingChoice().Https()); // the default address
    w.SpeedButton_history->click();
    QVERIFY(w.HistoryView);
    HistoryDialog& d = *w.HistoryView;
    QCOMPARE(d.Collector()->text(), server->Url(QStringLiteral("/senden")));

    // An address that is not https is refused and not kept.
    d.Collector()->setText(QStringLiteral("http://example.org/senden"));
    emit d.Collector()->editingFinished();
    QVERIFY(!d.CollectorProblem()->isHidden());
    QCOMPARE(w.SendingChoice().address, server->Url(QStringLiteral("/senden")));

    // Mail chosen: "Senden" mails, and the choice outlives the window.
    d.Collector()->setText(server->Url(QStringLiteral("/senden")));
    emit d.Collector()->editingFinished();
    QVERIFY(d.CollectorProblem()->isHidden());
    d.ByMail()->setChecked(true);
    QVERIFY(!w.SendingChoice().Https());
    QCOMPARE(SubmissionChoice::Load(f->settingsFile, QString()).byMail, true);
    w.HistoryView.reset();
    w.Button3->click();
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QCOMPARE(f->transport.calls.size(), 1);
    QVERIFY(server->requests.isEmpty());
}

void SubmissionWindowTest::historyDialogComparesWithALink()
{
    // One entry of the window's, and a shared report behind a link.
    HistoryEntry entry;
    entry.time = QDateTime(QDate(2027, 1, 2), QTime(10, 0), QTimeZone::utc());
    entry.source = HistoryEntry::Source::Window;
    entry.runs = {{19000, 5891, true, std::nullopt}};
    HistoryFile(f->historyFolder).Append(entry);
    QFile fixture(QStringLiteral(KW_REPORT_FIXTURE));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray report = fixture.readAll();
    server->handler = [report](const LoopbackHttps::Request& r) {
        return r.path == "/eintrag/k1.json" ? Reply::Json("200 OK", report) : Reply::Json("404 Not Found", "{}");
    };
    TForm1& w = OpenPanel();
    w.SpeedButton_history->click();
    HistoryDialog& d = *w.HistoryView;
    d.Choose({1});
    QVERIFY(d.CompareLinkButton()->isEnabled());
    d.LinkEdit()->setText(server->Url(QStringLiteral("/eintrag/k1.html")));
    d.CompareLinkButton()->click();
    QTRY_VERIFY(!d.LoadingLink());
    QVERIFY2(d.ComparisonText()->toPlainText().contains(server->Url(QStringLiteral("/eintrag/k1.html"))),
             qPrintable(d.ComparisonText()->toPlainText()));
    QVERIFY2(d.ComparisonText()->toPlainText().contains(QStringLiteral("Eintrag 1")),
             qPrintable(d.ComparisonText()->toPlainText()));
    QCOMPARE(server->requests.size(), 1);
    QCOMPARE(server->requests[0].path, QByteArray("/eintrag/k1.json"));
}

} // namespace kw::test

KW_TEST_MAIN(kw::test::SubmissionWindowTest)
#include "SubmissionWindowTest.moc"
