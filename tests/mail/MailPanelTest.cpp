// The main window's mail panel: opening and closing it, the checks before a send,
// the message handed to the mail system, the boxes for its answers, and one
// send through the real chain to a loopback SMTP sink.
#include "Form1Fixture.h"
#include "ModalWatcher.h"
#include "SmtpSinkFixture.h"
#include "TestMain.h"

#include "report/MailFailureText.h"
#include "app/TForm1.h"
#include "mail/ResultRecipient.h"
#include "mail/MailTransport.h"
#include "mail/MapiResultText.h"
#include "mail/SendmailTransport.h"
#include "platform/Exceptions.h"
#include "platform/widgets/TSpeedButton.h"
#include "store/ResultFile.h"

#include <QDir>
#include <QStatusBar>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

#include <sys/stat.h>

namespace kw::test {
namespace {

// Written out instead of taken from the program, so a change of the wording fails the tests that
// compare it.
const QString MissingFields = QStringLiteral("Du hast deinen Nickname oder deine eMail-Adresse nicht angegeben!");
const QString FileGone =
    QStringLiteral("Die Ergebnis-Datei wurde während der Laufzeit gelöscht. Das Ergebnis wird nicht abgeschickt.");

// A window with a stored result, its mail panel open and both fields filled.
TForm1& OpenPanel(Form1Fixture& f, const QString& nick = QStringLiteral("Jürgen"),
                  const QString& address = QStringLiteral("juergen@example.com"))
{
    // The stored result comes before the window is used, since sending depends on there being one.
    // The second number is the score that later checks find in BestScore.
    ResultFile(f.workingDirectory).SaveBestResult(1485, 5891);
    TForm1& w = f.Window();
    w.Button3->click();
    w.Edit_nick->setText(nick);
    w.Edit_mail->setText(address);
    return w;
}

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened looks like an empty one here. The caller compares the bytes
    // with a received attachment, so a lost file shows up as a difference.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Passes sends on and notes the window handle each came with.
class HandleRecorder : public MailTransport {
public:
    // Keeps a reference, so the transport passed in must outlive the recorder; the sink test
    // declares it first.
    explicit HandleRecorder(MailTransport& next) : next_(next) {}
    std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam, const MapiMessage& message,
                               std::uint32_t flags, std::uint32_t reserved) override
    {
        // Noted before passing on, so the handle is kept even when the next transport throws.
        uiParams << uiParam;
        return next_.MAPISendMail(session, uiParam, message, flags, reserved);
    }
    // One entry for each call in order, so comparing the whole list also proves how many sends
    // there were.
    QList<std::uintptr_t> uiParams;

private:
    MailTransport& next_;
};

// Types like a keyboard, also letters outside ASCII.
void Type(QWidget* edit, const QString& text)
{
    // The text of the event is what a line edit inserts, so the unknown key code does no harm.
    // Each QChar goes as its own key press, which suits letters such as ü but would split a
    // character that takes two UTF-16 units.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Sends like a mouse click, through the button's own event handling and the
// handler's error boundary, where an error becomes the default error box.
void ClickSend(TForm1& w)
{
    // The callers check boxes and recorded sends right after this returns, without turning the
    // event loop: whatever the click sets off must be finished within it.
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds. Each test builds its own window
// and folder, so none relies on what an earlier one left behind.
class MailPanelTest : public QObject {
    Q_OBJECT

private slots:
    void panelOpensAndClosesKeepingTheFields();
    void missingFieldStopsTheSend_data();
    void missingFieldStopsTheSend();
    void resultFileGoneStopsTheSend_data();
    void resultFileGoneStopsTheSend();
    void invalidAddressStopsTheSend_data();
    void invalidAddressStopsTheSend();
    void emptiedResultFileDisablesSending_data();
    void emptiedResultFileDisablesSending();
    void unreadableResultFileEndsTheHandler_data();
    void unreadableResultFileEndsTheHandler();
    void sendsTheResultFileToTheCollector_data();
    void sendsTheResultFileToTheCollector();
    void answerShowsItsText_data();
    void answerShowsItsText();
    void failedSendTellsWhy_data();
    void failedSendTellsWhy();
    void enterInTheAddressFieldSends();
    void workingDirectoryIsRestored_data();
    void workingDirectoryIsRestored();
    void sendsThroughTheMailSystemToTheSink();
};

void MailPanelTest::panelOpensAndClosesKeepingTheFields()
{
    Form1Fixture f;
    TForm1& w = OpenPanel(f, QStringLiteral("Jürgen"), QStringLiteral("j@example.com"));
    // isHidden asks for the widget's own state. isVisible would also be false whenever the window
    // around it is not shown.
    QVERIFY(w.GroupBox_own->isHidden());
    QVERIFY(!w.GroupBox_mail->isHidden());

    w.SpeedButton1->click();
    QVERIFY(!w.GroupBox_own->isHidden());
    QVERIFY(w.GroupBox_mail->isHidden());
    // Closing the panel must not count as sending, although both fields are filled.
    QVERIFY(f.transport.calls.isEmpty());

    w.Button3->click();
    QVERIFY(!w.GroupBox_mail->isHidden());
    QCOMPARE(w.Edit_nick->text(), QStringLiteral("Jürgen"));
    QCOMPARE(w.Edit_mail->text(), QStringLiteral("j@example.com"));
}

void MailPanelTest::missingFieldStopsTheSend_data()
{
    // Empty means no characters at all. A nick of one blank is sent, as a row of
    // sendsTheResultFileToTheCollector_data shows, and an address of one blank gets the box for
    // invalid addresses instead of this one.
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("address");
    QTest::newRow("both empty") << ""
                                << "";
    QTest::newRow("no nick") << ""
                             << "j@example.com";
    QTest::newRow("no address") << "Jürgen"
                                << "";
}

void MailPanelTest::missingFieldStopsTheSend()
{
    QFETCH(QString, nick);
    QFETCH(QString, address);
    Form1Fixture f;
    TForm1& w = OpenPanel(f, nick, address);
    // Set up before the click, because a box opens and is gone again before the click returns.
    ModalWatcher boxes;
    ClickSend(w);

    // The size is compared first: a failed QCOMPARE leaves the function, so index 0 below is
    // always there.
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].text, MissingFields);
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.Boxes()[0].buttonCount, 1);
    QVERIFY(f.transport.calls.isEmpty());
    QVERIFY(!w.GroupBox_mail->isHidden());
}

void MailPanelTest::invalidAddressStopsTheSend_data()
{
    // Each row passes the check for empty fields but is not exactly one mailbox. The group does
    // contain a complete address, and the list contains two, yet neither may be picked out as the
    // sender.
    QTest::addColumn<QString>("address");
    QTest::newRow("blank") << " ";
    QTest::newRow("three mailboxes") << "me, boss@example.net, ceo@example.net";
    QTest::newRow("no domain") << "not an address";
    QTest::newRow("group") << "Team: a@example.net;";
}

void MailPanelTest::invalidAddressStopsTheSend()
{
    QFETCH(QString, address);
    Form1Fixture f;
    TForm1& w = OpenPanel(f, QStringLiteral("Jürgen"), address);
    ModalWatcher boxes;
    ClickSend(w);

    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    // Taken from the program itself, so this checks which box appears and not how it is worded.
    QCOMPARE(boxes.Boxes()[0].text, TForm1::InvalidAddressText());
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::NoIcon);
    QVERIFY(f.transport.calls.isEmpty());
    QVERIFY(!w.GroupBox_mail->isHidden());
    // The input stays as typed, so the user can correct it instead of entering it again.
    QCOMPARE(w.Edit_mail->text(), address);
    QCOMPARE(w.Button3->isEnabled(), true);
}

void MailPanelTest::resultFileGoneStopsTheSend_data()
{
    // With a folder of that name, a check for mere existence would succeed; it has to be told in
    // the same way as a deleted file.
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("deleted") << false;
    QTest::newRow("folder in its place") << true;
}

void MailPanelTest::resultFileGoneStopsTheSend()
{
    QFETCH(bool, folderInItsPlace);
    Form1Fixture f;
    TForm1& w = OpenPanel(f);
    // Removed only after the panel is open, so the file vanishes between the storing of the result
    // and the send.
    QVERIFY(QFile::remove(QDir(f.Dir()).filePath("result.bh")));
    if (folderInItsPlace)
        QVERIFY(QDir(f.Dir()).mkdir("result.bh"));
    ModalWatcher boxes;
    ClickSend(w);

    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].text, FileGone);
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::NoIcon);
    QVERIFY(f.transport.calls.isEmpty());
    // A missing file leaves the score and the button alone, unlike an emptied one, which sets the
    // score to 0 and disables the button.
    QCOMPARE(w.BestScore, 5891);
    QVERIFY(w.Button3->isEnabled());
}

void MailPanelTest::emptiedResultFileDisablesSending_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("zero bytes") << QByteArray();
    // Here the file has content, but on its second line. The empty first line alone makes it count
    // as holding no result.
    QTest::newRow("empty first line") << QByteArray("\r\n" + ResultFile::Scramble("4148545891") + "\r\n");
}

void MailPanelTest::emptiedResultFileDisablesSending()
{
    QFETCH(QByteArray, bytes);
    Form1Fixture f;
    TForm1& w = OpenPanel(f);
    f.WriteResultFile(bytes);
    ModalWatcher boxes;
    ClickSend(w);

    // No box and no send: the only signs are the score falling from 5891 to 0 and Button3 turning
    // grey. The button stays visible and the panel open.
    QVERIFY(boxes.Boxes().isEmpty());
    QVERIFY(f.transport.calls.isEmpty());
    QCOMPARE(w.BestScore, 0);
    QVERIFY(!w.Button3->isEnabled());
    QVERIFY(!w.Button3->isHidden());
    QVERIFY(!w.GroupBox_mail->isHidden());
}

void MailPanelTest::unreadableResultFileEndsTheHandler_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // A file that opens but cannot be read, for root as well: the first page of
    // this process's memory is never mapped, so reading it fails with EIO.
    QTest::newRow("read fails") << "memory" << EInOutError::TextFor(EIO);
    // A named pipe nobody writes to: the send must not wait for it.
    QTest::newRow("named pipe") << "pipe" << QStringLiteral("Dateizugriff verweigert");
}

void MailPanelTest::unreadableResultFileEndsTheHandler()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    Form1Fixture f;
    TForm1& w = OpenPanel(f);
    const QString path = QDir(f.Dir()).filePath("result.bh");
    // The name must be free first, since neither link nor mkfifo replaces an existing file.
    QVERIFY(QFile::remove(path));
    // The pipe below gets mode 0600, which lets its owner read it, so the refusal expected for it
    // comes from its being a pipe and not from missing rights.
    if (kind == "memory")
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    else
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    ModalWatcher boxes;
    ClickSend(w);

    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].text, text);
    // The critical icon marks the default error box that the handler's error boundary shows. The
    // panel's own messages about fields, addresses and a deleted file carry no icon.
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    QVERIFY(f.transport.calls.isEmpty());
    // A failed read says nothing about the result, so the score stays; only a file that was read
    // and found empty resets it.
    QCOMPARE(w.BestScore, 5891);
}

void MailPanelTest::sendsTheResultFileToTheCollector_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("address");
    // What the mail must carry as sender, which may differ from the typed text: the domain in its
    // ASCII form, or just the part in angle brackets. The nick has no such column, because it must
    // arrive exactly as typed, with blanks, comma and brackets.
    QTest::addColumn<QByteArray>("sentAddress");
    QTest::newRow("umlaut nick") << QStringLiteral("Jürgen Groß") << QStringLiteral("juergen@example.com")
                                 << QByteArray("juergen@example.com");
    QTest::newRow("blank nick counts as filled") << " "
                                                 << "eve@example.org" << QByteArray("eve@example.org");
    QTest::newRow("nick as typed") << " Eve, <x> "
                                   << "eve@example.org" << QByteArray("eve@example.org");
    QTest::newRow("umlaut domain in ASCII")
        << "Jürgen" << QStringLiteral("info@bücher.example") << QByteArray("info@xn--bcher-kva.example");
    QTest::newRow("display name dropped") << "Jürgen"
                                          << "Jürgen <j@example.com>" << QByteArray("j@example.com");
}

void MailPanelTest::sendsTheResultFileToTheCollector()
{
    QFETCH(QString, nick);
    QFETCH(QString, address);
    QFETCH(QByteArray, sentAddress);
    Form1Fixture f;
    TForm1& w = OpenPanel(f, nick, address);
    ModalWatcher boxes;
    ClickSend(w);

    QVERIFY(boxes.Boxes().isEmpty());
    QCOMPARE(f.transport.calls.size(), 1);
    const RecordingTransport::Call& c = f.transport.calls[0];
    QCOMPARE(c.subject, QByteArray("Kringelwert-Ergebnis"));
    QCOMPARE(c.noteText, QByteArray("Kringelwert-Ergebnis"));
    QCOMPARE(c.fromName, nick.toUtf8());
    QCOMPARE(c.fromAddress, sentAddress);
    QCOMPARE(c.origClass, MAPI_ORIG);
    QCOMPARE(c.toName, QByteArray(ResultRecipientName));
    QCOMPARE(c.toAddress, QByteArray(ResultRecipientAddress));
    QCOMPARE(c.recipClass, MAPI_TO);
    QCOMPARE(c.nRecipCount, 1u);
    QCOMPARE(c.nFileCount, 1u);
    // The path is that of the file on disk, result.bh, while the name below is the one the
    // recipient sees. Mixing them up would send the wrong name or find no file.
    QCOMPARE(c.path, QFile::encodeName(QDir(f.Dir()).filePath("result.bh")));
    QCOMPARE(c.fileName, QByteArray("Ergebnis.bh"));
    QCOMPARE(c.nPosition, 0xFFFFFFFFu);
    QCOMPARE(c.flags, 0u);
    QCOMPARE(c.session, 0u);
    QCOMPARE(c.reserved, 0u);

    // A send that went out says so, and the reference results come back; what was typed
    // stays for the next send.
    QVERIFY(w.GroupBox_mail->isHidden());
    QVERIFY(!w.GroupBox_own->isHidden());
    QCOMPARE(w.StatusBar1->currentMessage(),
             QStringLiteral("Gesendet: Dein bestes Ergebnis ist an %1 gemailt.").arg(ResultRecipientAddress));
    QCOMPARE(w.Edit_nick->text(), nick);
    QCOMPARE(w.Edit_mail->text(), address);
    // The send must leave the process where it started; workingDirectoryIsRestored covers a
    // transport that moves it.
    QCOMPARE(f.workingDirectory.Current(), w.StartDir);
}

void MailPanelTest::answerShowsItsText_data()
{
    QTest::addColumn<uint>("code");
    // Runs through the codes without a gap, so each one is tried whether or not it has a text of
    // its own.
    for (uint code = 0; code <= 22; ++code)
        QTest::addRow("code %u", code) << code;
}

void MailPanelTest::answerShowsItsText()
{
    QFETCH(uint, code);
    Form1Fixture f;
    f.transport.answer = code;
    TForm1& w = OpenPanel(f);
    ModalWatcher boxes;
    ClickSend(w);

    QCOMPARE(f.transport.calls.size(), 1);
    // The same function supplies the expected text, so this test checks that the answer reaches
    // the box, not the wording. An empty text means that the code is no error to tell, and then no
    // box may appear.
    const QString text = MapiResultText(code);
    if (text.isEmpty()) {
        QVERIFY(boxes.Boxes().isEmpty());
        return;
    }
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Fehler"));
    QCOMPARE(boxes.Boxes()[0].text, text);
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.Boxes()[0].buttonCount, 1);
    // After an error the panel stays open for another try; only a send that went out closes it.
    QVERIFY(!w.GroupBox_mail->isHidden());
}

void MailPanelTest::failedSendTellsWhy_data()
{
    // The exit status decides text and hint. Status 78 gives the text of MAPI_USER_ABORT plus the
    // setup hint, just like having no mail program, while status 69 gives the text of
    // MAPI_E_FAILURE without the hint, since setting up anew would not help there.
    QTest::addColumn<QByteArray>("script"); // empty: no mail program at all
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // %1 stands for the program's path
    QTest::addColumn<bool>("setupHint");
    QTest::newRow("msmtp not configured")
        << QByteArray("echo 'sendmail: account default not found: no configuration file available' >&2\nexit 78")
        << MapiResultText(MAPI_USER_ABORT)
        << QStringLiteral("Das Mailprogramm %1 endete mit Status 78: "
                          "„sendmail: account default not found: no configuration file available“.")
        << true;
    QTest::newRow("server unreachable")
        << QByteArray("echo 'sendmail: cannot connect to mail.example.org, port 587: Connection refused' >&2\nexit 69")
        << MapiResultText(MAPI_E_FAILURE)
        << QStringLiteral("Das Mailprogramm %1 endete mit Status 69: "
                          "„sendmail: cannot connect to mail.example.org, port 587: Connection refused“.")
        << false;
    QTest::newRow("no mail program") << QByteArray() << MapiResultText(MAPI_USER_ABORT)
                                     << QStringLiteral("Es ist kein Mailprogramm installiert (weder "
                                                       "/usr/sbin/sendmail noch /usr/lib/sendmail).")
                                     << true;
}

// The box keeps its fixed text; below it stands what the mail program said.
void MailPanelTest::failedSendTellsWhy()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(bool, setupHint);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Stays without a value in the row with no script, which tells the transport that there is no
    // mail program.
    std::optional<QString> program;
    if (!script.isEmpty()) {
        program = QDir(temp.path()).filePath("sendmail");
        QFile file(*program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script first reads the whole message. If it exited at once, the sender could hit a
        // closed pipe while still writing, and the test would depend on timing instead of the
        // chosen status.
        file.write("#!/bin/sh\ncat > /dev/null\n" + script + "\n");
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // that is still open for writing.
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    DetachedWorkingDirectory directory(temp.path());
    ResultFile(directory).SaveBestResult(1485, 5891);
    SendmailTransport transport(program, std::chrono::seconds(30));
    // Built by hand because the fixture's window uses the recording transport, and here a real
    // program has to run. Directory and transport are declared earlier, so they are destroyed
    // after the window that uses them.
    TForm1 w(Form1Services{[] { return 1485.0; }, [] { return std::int64_t(0); }, directory, transport});
    w.Button3->click();
    w.Edit_nick->setText(QStringLiteral("Jürgen"));
    w.Edit_mail->setText(QStringLiteral("juergen@example.com"));
    ModalWatcher boxes;
    ClickSend(w);

    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Fehler"));
    QCOMPARE(boxes.Boxes()[0].text, text);
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.Boxes()[0].buttonCount, 1);
    // arg() warns when the text has no place for its argument, and the row without a mail program
    // has none, so the path is filled in only where %1 stands.
    QStringList detail{reason.contains(QLatin1String("%1")) ? reason.arg(program.value_or(QString())) : reason};
    if (setupHint)
        detail << MailFailureText::SetupHint();
    // Reason and hint stand on lines of their own: two lines for status 78, one for status 69.
    QCOMPARE(boxes.Boxes()[0].detail, detail.join(QLatin1Char('\n')));
}

// Enter in the address field sends like the button; in the nick field it does not.
void MailPanelTest::enterInTheAddressFieldSends()
{
    Form1Fixture f;
    TForm1& w = OpenPanel(f);
    ModalWatcher boxes;
    QTest::keyClick(w.Edit_nick, Qt::Key_Return);
    QVERIFY(f.transport.calls.isEmpty());
    QTest::keyClick(w.Edit_mail, Qt::Key_Return);
    QCOMPARE(f.transport.calls.size(), 1);
    // Qt gives the keypad's key a code of its own, so handling Return alone would miss it. The
    // first send has hidden the panel, but QTest hands the key straight to the widget, so no
    // reopening is needed.
    QTest::keyClick(w.Edit_mail, Qt::Key_Enter); // the keypad's key
    QCOMPARE(f.transport.calls.size(), 2);
    QVERIFY(boxes.Boxes().isEmpty());

    // Enter must pass the same checks as the button: with the nick empty the count of sends stays
    // at 2 and the box comes.
    w.Edit_nick->clear();
    QTest::keyClick(w.Edit_mail, Qt::Key_Return);
    QCOMPARE(f.transport.calls.size(), 2);
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].text, MissingFields);
}

void MailPanelTest::workingDirectoryIsRestored_data()
{
    QTest::addColumn<bool>("sendFails");
    QTest::newRow("send returns") << false;
    QTest::newRow("send throws") << true;
}

void MailPanelTest::workingDirectoryIsRestored()
{
    QFETCH(bool, sendFails);
    Form1Fixture f;
    TForm1& w = OpenPanel(f);
    // The folder has to exist, or changing into it below would fail and there would be nothing to
    // restore.
    QVERIFY(QDir(f.Dir()).mkdir("elsewhere"));
    // Runs inside the transport's call and plays a mail system that changes the working directory,
    // and in the second row fails after doing so.
    f.transport.duringSend = [&] {
        // Inside the lambda a failed QVERIFY leaves only the lambda, but the test is still marked
        // as failed.
        QVERIFY(f.workingDirectory.SetCurrent(QDir(f.Dir()).filePath("elsewhere")));
        if (sendFails)
            throw Exception(QStringLiteral("Postausgang kaputt"));
    };
    ModalWatcher boxes;
    ClickSend(w);

    // The call is counted in both rows, so a throwing send has really reached the transport and
    // did not stop at an earlier check.
    QCOMPARE(f.transport.calls.size(), 1);
    QCOMPARE(f.workingDirectory.Current(), w.StartDir);
    // The exception has to end in a box within the click, because Qt does not support exceptions
    // that leave an event handler.
    QCOMPARE(boxes.Boxes().size(), sendFails ? 1 : 0);
    if (sendFails)
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("Postausgang kaputt"));
}

void MailPanelTest::sendsThroughTheMailSystemToTheSink()
{
    // A machine without what the sink needs skips the test. Once the sink is available, a failed
    // start is an error and no longer a reason to skip.
    if (const QString why = SmtpSinkFixture::Unavailable(); !why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("loopback mail test skipped: ") + why));
    SmtpSinkFixture sink;
    const QString error = sink.Start();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    DetachedWorkingDirectory directory(temp.path());
    ResultFile(directory).SaveBestResult(1485, 5891);
    SendmailTransport sendmail(sink.SendmailWrapper(), std::chrono::seconds(30));
    // The send goes from the window through the recorder to the sendmail transport, which runs the
    // sink's wrapper as its mail program. The recorder is there only for the window handle, which
    // a received mail cannot show.
    HandleRecorder transport(sendmail);
    TForm1 w(Form1Services{[] { return 1485.0; }, [] { return std::int64_t(0); }, directory, transport});
    w.show();
    // Real clicks and typing, and a window handle worth comparing, need the window on screen, so
    // the test waits until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ModalWatcher boxes;

    QTest::mouseClick(w.Button3, Qt::LeftButton);
    Type(w.Edit_nick, QStringLiteral("Jürgen"));
    Type(w.Edit_mail, QStringLiteral("juergen@example.com"));
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);

    // value(0) gives an empty box when the list is empty, so the message can be put together even
    // if no box came, where an index of 0 would be out of range.
    QVERIFY2(boxes.Boxes().isEmpty(), qPrintable(boxes.Boxes().value(0).text + "\n" + sink.Log()));
    QCOMPARE(transport.uiParams, QList<std::uintptr_t>{std::uintptr_t(w.winId())});
    // The absence of a box shows only that the mail program took the message; that it arrived is
    // proved here. The result is empty when no mail came.
    const std::optional<ReceivedMail> mail = sink.WaitForMail();
    QVERIFY2(mail.has_value(), qPrintable(sink.Log()));
    // Envelope and header are compared separately, since SMTP delivers by the envelope alone and
    // the To line further down could name somebody else.
    QCOMPARE(mail->envelopeRecipients, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    QCOMPARE(mail->fromName, QStringLiteral("Jürgen"));
    QCOMPARE(mail->fromAddress, QStringLiteral("juergen@example.com"));
    QCOMPARE(mail->toAddresses, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    QCOMPARE(mail->attachments.size(), 1);
    QCOMPARE(mail->attachments[0].fileName, QStringLiteral("Ergebnis.bh"));
    // Compared byte for byte with the file as it lies on disk after the send, so neither the mail
    // encoding nor the send itself may change the result.
    QCOMPARE(mail->attachments[0].content, ReadAll(QDir(temp.path()).filePath("result.bh")));
}

} // namespace kw::test

// The class is declared in this source file, so the moc file has to be included below it; without
// it the slots have no meta-object and the program does not link.
KW_TEST_MAIN(kw::test::MailPanelTest)
#include "MailPanelTest.moc"
