// The sendmail transport against a fake sendmail script: how the program is
// called, what it receives, and how every outcome maps to a result code.
#include "mail/SendmailTransport.h"

#include "MimeReader.h"
#include "TestMessage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <thread>

namespace kw {
namespace {

using namespace std::chrono_literals;
using test::ReadMime;
using test::TestMessage;

// Every setup except Fake must stop the transport before it runs a program; the test checks this
// by the absence of the fake's "args" record.
enum class Setup {
    Fake,                // an executable fake sendmail running `behaviour`
    NoMailSystem,        // no program at all
    NotExecutable,       // the fake without execute permission
    MissingProgram,      // a path to nothing
    NoAttachment,        // the attachment does not exist
    FolderAsAttachment,  // a folder where the attachment should be (unreadable, also for root)
    PipeAsAttachment,    // a named pipe nobody writes to: opening it must not wait
    DeviceAsAttachment,  // a link to /dev/zero, which never ends
    OversizedAttachment, // one byte more than the transport takes
};

// One way a send can end and the code it must give. With readsInput false the fake exits without
// draining its input, so the transport's writing meets a closed pipe and must still report the
// exit status.
struct Outcome {
    const char* name;
    Setup setup;
    const char* behaviour; // shell lines run after the fake has recorded its call
    std::uint32_t expected;
    bool readsInput = true;
    friend void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }
};

// An attachment larger than a pipe's buffer, so that writing the message can block.
QByteArray LargeAttachment()
{
    QByteArray bytes = test::AwkwardBytes();
    // Doubling keeps the awkward bytes in the data and ends at 307200 bytes or more: a start of
    // 256 bytes, for example, would double eleven times to 524288. The start must not be empty, or
    // the loop would not end.
    while (bytes.size() < 300 * 1024)
        bytes += bytes;
    return bytes;
}

// A missing file reads as empty, so a record that was not written shows up as a failed comparison,
// and a vanished /proc entry as "no state found".
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gone, or a zombie nobody reaps (a container's first process may not).
bool ProcessGone(pid_t pid)
{
    // Signal 0 delivers nothing and just checks whether the process exists.
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    // The line looks like "123 (sleep) Z 1 ...". The name in parentheses may itself contain ")",
    // so the last one is searched for, and the state letter stands two characters after it.
    const QByteArray stat = ReadAll(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return close >= 0 && stat.mid(close + 2, 1) == "Z";
}

class SendmailTransportTest : public ::testing::Test {
protected:
    // Each test gets a folder of its own with a real, readable attachment in it; tests that need a
    // bad attachment replace this one afterwards. If an ASSERT fails here, GoogleTest skips the
    // test body.
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        attachment_ = temp_.filePath("result.bh");
        QFile file(attachment_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LargeAttachment());
        file.close();
        input_.path = QFile::encodeName(attachment_);
    }

    QString Record(const char* name) const { return temp_.filePath(name); }

    // A fake that records its arguments, LC_ALL and standard input, then behaves.
    QString WriteFake(const char* behaviour, bool readsInput, bool executable) const
    {
        const QString path = temp_.filePath("sendmail");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        // One argument per line, so the whole command line can be compared as a single text,
        // including the order of the arguments.
        file.write("printf '%s\\n' \"$@\" > '" + QFile::encodeName(Record("args")) + "'\n");
        // The "-unset" form tells a variable that is absent (writes "unset") from one that is set
        // but empty (writes nothing).
        file.write("printf '%s' \"${LC_ALL-unset}\" > '" + QFile::encodeName(Record("lc_all")) + "'\n");
        // Reading to the end of input stores the whole message before the behaviour lines run.
        if (readsInput)
            file.write("cat > '" + QFile::encodeName(Record("stdin")) + "'\n");
        // The behaviour comes last because it usually exits; anything after it would not be
        // recorded.
        file.write(behaviour);
        file.write("\n");
        // Linux refuses to execute a file that is still open for writing, so it is closed before
        // anyone can start it.
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        // Without an execute bit even root cannot start the script, so the NotExecutable rows hold
        // for root too.
        if (executable)
            permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    }

    QTemporaryDir temp_;
    QString attachment_;
    TestMessage input_;
};

// TestWithParam would bring in ::testing::Test a second time next to the fixture's own base;
// WithParamInterface adds just the parameter.
class SendmailOutcomes : public SendmailTransportTest, public ::testing::WithParamInterface<Outcome> {};

// Prepares the program and the attachment for the row, sends once, and compares the result code.
// After that either no call may have been recorded, or the call must have had exactly the expected
// arguments, locale and message.
TEST_P(SendmailOutcomes, GiveTheResultCode)
{
    const Outcome& o = GetParam();
    // Stays empty for NoMailSystem, which is how the transport is told that there is no program.
    std::optional<QString> program;
    switch (o.setup) {
    case Setup::Fake:
    case Setup::NoAttachment:
    case Setup::FolderAsAttachment:
    case Setup::PipeAsAttachment:
    case Setup::DeviceAsAttachment:
    case Setup::OversizedAttachment:
        // The attachment setups get a working fake as well. A missing "args" record then proves
        // that the transport stopped because of the attachment, not because the program could not
        // run.
        program = WriteFake(o.behaviour, o.readsInput, true);
        break;
    case Setup::NotExecutable:
        program = WriteFake(o.behaviour, o.readsInput, false);
        break;
    case Setup::MissingProgram:
        program = temp_.filePath("no-such-sendmail");
        break;
    case Setup::NoMailSystem:
        break;
    }
    if (o.setup == Setup::NoAttachment) {
        ASSERT_TRUE(QFile::remove(attachment_));
    }
    if (o.setup == Setup::FolderAsAttachment) {
        ASSERT_TRUE(QFile::remove(attachment_));
        ASSERT_TRUE(QDir().mkdir(attachment_));
    }
    if (o.setup == Setup::PipeAsAttachment) {
        ASSERT_TRUE(QFile::remove(attachment_));
        // Opening a pipe for reading normally blocks until a writer appears, and here none comes,
        // so a transport that opened it plainly would hang the test.
        ASSERT_EQ(::mkfifo(QFile::encodeName(attachment_).constData(), 0600), 0);
    }
    if (o.setup == Setup::DeviceAsAttachment) {
        ASSERT_TRUE(QFile::remove(attachment_));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), attachment_));
    }
    if (o.setup == Setup::OversizedAttachment) {
        QFile file(attachment_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One byte over the limit is the smallest size that must be refused, so an off-by-one in
        // the comparison shows here.
        file.write(QByteArray(SendmailTransport::MaxAttachmentBytes + 1, 'x'));
    }

    SendmailTransport transport(program, 2s);
    EXPECT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), o.expected);

    if (o.setup != Setup::Fake) {
        EXPECT_FALSE(QFile::exists(Record("args"))) << "sendmail was called";
        return;
    }
    // Compared as a whole, so an extra recipient or option fails too. With -oi a line holding a
    // single dot does not end the message, and after "--" an address cannot be taken for an
    // option.
    EXPECT_EQ(ReadAll(Record("args")), "-oi\n--\n" + QByteArray(ResultRecipientAddress) + "\n");
    EXPECT_EQ(ReadAll(Record("lc_all")), "C");
    // Without cat there is no "stdin" record to read back.
    if (o.readsInput) {
        const test::MimeMail mail = ReadMime(ReadAll(Record("stdin")));
        // ASSERT, because the next line indexes the list.
        ASSERT_EQ(mail.attachments.size(), 1);
        EXPECT_EQ(mail.attachments[0].content, LargeAttachment());
    }
}

// Exit status 65 does not settle the result by itself: the program's error output decides.
// "recipient address ... not accepted" on one line gives MAPI_E_UNKNOWN_RECIPIENT, "envelope from
// address ... not accepted" gives MAPI_E_LOGON_FAILURE, and any other text shown gives
// MAPI_E_FAILURE. DataErrorWordsOnSeparateLines pins the one-line rule: the same words spread over
// two lines must not count. In KilledBySignal, $$ is the fake shell's own process id, so it dies
// without any exit status.
INSTANTIATE_TEST_SUITE_P(
    Table, SendmailOutcomes,
    ::testing::Values(
        Outcome{"Sent", Setup::Fake, "exit 0", SUCCESS_SUCCESS},
        Outcome{"LogonRefused", Setup::Fake, "exit 77", MAPI_E_LOGON_FAILURE},
        Outcome{"NotConfigured", Setup::Fake, "exit 78", MAPI_USER_ABORT},
        Outcome{"NotConfiguredWithoutReading", Setup::Fake, "exit 78", MAPI_USER_ABORT, false},
        Outcome{"NoSuchUser", Setup::Fake, "exit 67", MAPI_E_UNKNOWN_RECIPIENT},
        Outcome{"RecipientRefused", Setup::Fake,
                "echo 'msmtp: recipient address ergebnisse@example.org not accepted by the server' >&2\n"
                "echo 'msmtp: server message: 550 5.1.1 unknown' >&2\nexit 65",
                MAPI_E_UNKNOWN_RECIPIENT},
        Outcome{"SenderRefused", Setup::Fake,
                "echo 'msmtp: envelope from address me@localhost not accepted by the server' >&2\n"
                "echo 'msmtp: server message: 553 5.7.1 refused' >&2\nexit 65",
                MAPI_E_LOGON_FAILURE},
        Outcome{"OtherDataError", Setup::Fake, "echo 'msmtp: the server did not accept the mail' >&2\nexit 65",
                MAPI_E_FAILURE},
        Outcome{"DataErrorWordsOnSeparateLines", Setup::Fake,
                "echo 'recipient address' >&2\necho 'not accepted' >&2\nexit 65", MAPI_E_FAILURE},
        Outcome{"TryAgainLater", Setup::Fake, "exit 75", MAPI_E_FAILURE},
        Outcome{"ServiceUnavailable", Setup::Fake, "exit 69", MAPI_E_FAILURE},
        Outcome{"OtherStatus", Setup::Fake, "exit 1", MAPI_E_FAILURE},
        Outcome{"KilledBySignal", Setup::Fake, "kill -KILL $$", MAPI_E_FAILURE},
        Outcome{"NoMailSystem", Setup::NoMailSystem, "", MAPI_USER_ABORT},
        Outcome{"ProgramNotExecutable", Setup::NotExecutable, "exit 0", MAPI_USER_ABORT},
        Outcome{"ProgramMissing", Setup::MissingProgram, "", MAPI_USER_ABORT},
        Outcome{"AttachmentMissing", Setup::NoAttachment, "exit 0", MAPI_E_ATTACHMENT_NOT_FOUND},
        Outcome{"AttachmentUnreadable", Setup::FolderAsAttachment, "exit 0", MAPI_E_ATTACHMENT_OPEN_FAILURE},
        Outcome{"AttachmentIsAPipe", Setup::PipeAsAttachment, "exit 0", MAPI_E_ATTACHMENT_OPEN_FAILURE},
        Outcome{"AttachmentIsADevice", Setup::DeviceAsAttachment, "exit 0", MAPI_E_ATTACHMENT_OPEN_FAILURE},
        Outcome{"AttachmentTooLarge", Setup::OversizedAttachment, "exit 0", MAPI_E_ATTACHMENT_OPEN_FAILURE}),
    [](const auto& info) { return std::string(info.param.name); });

// One failure and what must be remembered of it. The exit status is 0 in the rows where the
// program did not exit by itself, so the kind has to be looked at first.
struct Reason {
    const char* name;
    const char* behaviour; // empty: no program at all
    MailFailure::Kind kind;
    int exitStatus;
    const char* said;
    friend void PrintTo(const Reason& r, std::ostream* os) { *os << r.name; }
};

class SendmailReasons : public SendmailTransportTest, public ::testing::WithParamInterface<Reason> {};

// What the user is told besides the result code: the program's status and last line.
TEST_P(SendmailReasons, AreKeptForTheUser)
{
    const Reason& r = GetParam();
    std::optional<QString> program;
    if (*r.behaviour)
        program = WriteFake(r.behaviour, true, true);
    SendmailTransport transport(program, 2s);
    // The result code is left unchecked here; SendmailOutcomes covers the codes.
    transport.MAPISendMail(0, 0, input_.Build(), 0, 0);

    const std::optional<MailFailure> failure = transport.LastFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, r.kind);
    EXPECT_EQ(failure->exitStatus, r.exitStatus);
    EXPECT_EQ(failure->said, QString::fromUtf8(r.said));
    // The failure carries the path exactly as it was given to the transport, or an empty text when
    // there was no program.
    EXPECT_EQ(failure->program, program.value_or(QString()));
}

// The expected text is made of the last three lines that are not blank, joined by " / ": from
// first, second, third, "fourth line" and two blank lines comes "second / third / fourth line".
// Standard output counts as well as standard error. Removing control characters takes just the
// escape byte and the carriage return, so the printable "[31m" of a colour code stays. The endless
// row writes 3000 lines of 24 bytes, 72000 bytes in all, before the reason.
INSTANTIATE_TEST_SUITE_P(
    Table, SendmailReasons,
    ::testing::Values(
        // msmtp-mta installed, nothing configured.
        Reason{"UnconfiguredMsmtp",
               "echo 'sendmail: account default not found: no configuration file available' >&2\nexit 78",
               MailFailure::Kind::Exited, 78, "sendmail: account default not found: no configuration file available"},
        Reason{"LastLinesOfSeveral",
               "echo first >&2\necho second >&2\necho third >&2\necho 'fourth line' >&2\nprintf '\\n\\n' >&2\nexit 75",
               MailFailure::Kind::Exited, 75, "second / third / fourth line"},
        // msmtp against a closed port: the cause comes on the line before the summary.
        Reason{"CauseBeforeSummary",
               "echo 'sendmail: cannot connect to 127.0.0.1, port 2599: Connection refused' >&2\n"
               "echo 'sendmail: could not send mail (account default from /home/k/.msmtprc)' >&2\nexit 69",
               MailFailure::Kind::Exited, 69,
               "sendmail: cannot connect to 127.0.0.1, port 2599: Connection refused / sendmail: could not send mail "
               "(account default from /home/k/.msmtprc)"},
        Reason{"ToldOnStandardOutput", "echo 'account default not found'\nexit 78", MailFailure::Kind::Exited, 78,
               "account default not found"},
        Reason{"Silent", "exit 69", MailFailure::Kind::Exited, 69, ""},
        // Terminal escapes and carriage returns must not reach the message box.
        Reason{"ControlCharactersRemoved", "printf 'bad\\033[31m red\\r\\n' >&2\nexit 1", MailFailure::Kind::Exited, 1,
               "bad[31m red"},
        // Only the tail of a long output is kept; its last line is still found.
        Reason{"EndlessOutputBounded",
               "i=0; while [ $i -lt 3000 ]; do echo 'noise noise noise noise' >&2; i=$((i+1)); done\n"
               "echo 'the reason' >&2\nexit 1",
               MailFailure::Kind::Exited, 1, "noise noise noise noise / noise noise noise noise / the reason"},
        Reason{"KilledBySignal", "echo 'going down' >&2\nkill -KILL $$", MailFailure::Kind::Crashed, 0, "going down"},
        Reason{"NoMailSystem", "", MailFailure::Kind::NoProgram, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses a single transport for several sends, because the remembered failure must follow the latest
// send and not pile up or linger.
TEST_F(SendmailTransportTest, OnlyAFailureOfTheProgramLeavesAReason)
{
    const QString program = WriteFake("echo 'account default not found' >&2\nexit 78", true, true);
    SendmailTransport transport(program, 2s);
    ASSERT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), MAPI_USER_ABORT);
    EXPECT_TRUE(transport.LastFailure().has_value());

    // Replaces the script at the same path, so the existing transport runs the new behaviour on
    // its next call.
    WriteFake("exit 0", true, true);
    ASSERT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), SUCCESS_SUCCESS);
    EXPECT_FALSE(transport.LastFailure().has_value());

    // Fails once more first, so that there is an old reason which the attachment error below has
    // to clear.
    WriteFake("exit 78", true, true);
    ASSERT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), MAPI_USER_ABORT);
    ASSERT_TRUE(QFile::remove(attachment_));
    EXPECT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), MAPI_E_ATTACHMENT_NOT_FOUND);
    EXPECT_FALSE(transport.LastFailure().has_value()); // the program never ran: nothing of it to tell
}

TEST(SendmailLastLines, AreOneBoundedLineOfPlainText)
{
    EXPECT_EQ(SendmailTransport::LastLinesOf(""), "");
    // Lines of nothing but blanks and tabs count as empty, so no separators are left behind.
    EXPECT_EQ(SendmailTransport::LastLinesOf("\n \n\t\n"), "");
    // Carriage returns vanish, the empty line between is skipped, and the two blanks inside "b  c"
    // shrink to one.
    EXPECT_EQ(SendmailTransport::LastLinesOf("a\r\n\r\nb  c\r\n\r\n"), "a / b c");
    // Escape and bell are dropped without a substitute, while a tab becomes a blank so that the
    // words around it stay apart.
    EXPECT_EQ(SendmailTransport::LastLinesOf("x\n\x1b]0;title\x07tab\there\n"), "x / ]0;titletab here");
    // Right-to-left overrides could turn the line around on screen.
    EXPECT_EQ(SendmailTransport::LastLinesOf("abc\xe2\x80\xae"
                                             "def"),
              "abcdef");
    // Split for the same reason, as "e" is a hex digit. The lone 0xFF is not valid UTF-8 and
    // becomes the replacement character instead of spoiling the rest.
    EXPECT_EQ(SendmailTransport::LastLinesOf("Gr\xc3\xb6\xc3\x9f"
                                             "e \xff"),
              QStringLiteral("Größe \uFFFD"));
    // A line that is too long is cut and ends in an ellipsis, which counts towards
    // MaxReasonLength. A line of exactly that length stays whole.
    const QString longLine = SendmailTransport::LastLinesOf(QByteArray(1000, 'x'));
    EXPECT_EQ(longLine.size(), SendmailTransport::MaxReasonLength);
    EXPECT_TRUE(longLine.endsWith(QChar(0x2026)));
    const QString justFits = SendmailTransport::LastLinesOf(QByteArray(SendmailTransport::MaxReasonLength, 'y'));
    EXPECT_EQ(justFits, QString(SendmailTransport::MaxReasonLength, QLatin1Char('y')));
}

TEST_F(SendmailTransportTest, TimeLimitEndsSendmailAndTheHelpersItStarted)
{
    const QString sleeper = Record("sleeper");
    // The shell starts a helper in the background, notes its process id from $!, and waits for it.
    // Ending just the shell would leave the helper running for the rest of its 30 seconds.
    const QByteArray behaviour = "sleep 30 &\necho $! > '" + QFile::encodeName(sleeper) + "'\nwait";
    SendmailTransport transport(WriteFake(behaviour.constData(), true, true), 500ms);

    EXPECT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), MAPI_E_FAILURE);
    ASSERT_TRUE(transport.LastFailure().has_value());
    EXPECT_EQ(transport.LastFailure()->kind, MailFailure::Kind::TimedOut);

    // A missing or unreadable record gives 0. The check matters because kill with process id 0
    // addresses the test's own process group, which exists and would look like a surviving helper.
    const pid_t helper = pid_t(ReadAll(sleeper).trimmed().toInt());
    ASSERT_GT(helper, 0);
    bool gone = false;
    // A killed process does not vanish at once, so this polls for up to 100 times 50 ms, about 5
    // seconds. That is far less than the helper's 30 seconds, so its natural end cannot pass for
    // success.
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = ProcessGone(helper);
        if (!gone)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(gone) << "sendmail's helper " << helper << " outlived the time limit";
}

TEST_F(SendmailTransportTest, TypedLineBreaksReachNeitherArgumentsNorHeaders)
{
    // Either text, copied unchanged into a header, would begin a Bcc line of its own.
    input_.nick = "Eve\r\nBcc: evil@example.net";
    input_.address = "eve@example.com\r\nBcc: evil@example.net";
    SendmailTransport transport(WriteFake("exit 0", true, true), 2s);

    EXPECT_EQ(transport.MAPISendMail(0, 0, input_.Build(), MAPI_LOGON_UI | MAPI_DIALOG, 0), SUCCESS_SUCCESS);

    EXPECT_EQ(ReadAll(Record("args")), "-oi\n--\n" + QByteArray(ResultRecipientAddress) + "\n");
    const test::MimeMail mail = ReadMime(ReadAll(Record("stdin")));
    EXPECT_EQ(mail.bccCount, 0);
    EXPECT_EQ(mail.ccCount, 0);
    // This also backs up the two zero counts above: a mail that could not be parsed has zero
    // counts too, but no To address.
    EXPECT_EQ(mail.toAddresses, QStringList{QString::fromUtf8(ResultRecipientAddress)});
}

TEST(SendmailLookup, TakesTheFirstExecutableSendmailInFolderOrder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir root(temp.path());
    // The first three folders hold nothing usable: no entry, a file without execute permission,
    // and a directory called sendmail. The directory matters because directories normally carry
    // execute bits, so a check of permissions alone would accept it.
    for (const char* folder : {"empty", "plain", "folder", "first", "second"})
        ASSERT_TRUE(root.mkdir(folder));
    const auto make = [&](const char* folder, QFile::Permissions permissions) {
        QFile file(root.filePath(QStringLiteral("%1/sendmail").arg(folder)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    };
    make("plain", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(root.mkpath("folder/sendmail"));
    make("first", QFile::ReadOwner | QFile::ExeOwner);
    make("second", QFile::ReadOwner | QFile::ExeOwner);
    const auto in = [&](const char* folder) { return root.filePath(folder); };

    EXPECT_EQ(SendmailTransport::FindSendmail({in("empty"), in("plain"), in("folder")}), std::nullopt);
    // "second" is listed before "first" here, so the result must follow the order of the list and
    // not that of the names.
    EXPECT_EQ(SendmailTransport::FindSendmail({in("empty"), in("plain"), in("folder"), in("second"), in("first")}),
              root.filePath("second/sendmail"));
    EXPECT_EQ(SendmailTransport::FindSendmail({in("first"), in("second")}), root.filePath("first/sendmail"));
}

TEST(SendmailLookup, SystemTransportIgnoresASendmailOnPath)
{
    QTemporaryDir onPath;
    ASSERT_TRUE(onPath.isValid());
    QFile planted(onPath.filePath("sendmail"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("#!/bin/sh\nexit 0\n");
    planted.close();
    ASSERT_TRUE(planted.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    // PATH holds just the planted folder while the system transport is looked up, and is put back
    // straight afterwards so that later tests find their programs.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(onPath.path()));

    SendmailTransport& system = SendmailTransport::System();
    qputenv("PATH", oldPath);

    EXPECT_EQ(&system, &SendmailTransport::System());
    // Holds on machines with and without an installed sendmail, as both sides search the same two
    // folders.
    EXPECT_EQ(system.Program(), SendmailTransport::FindSendmail({"/usr/sbin", "/usr/lib"}));
    // Sends only when there is no program; otherwise the test would hand a real mail to the
    // machine's mail system.
    if (!system.Program()) {
        TestMessage input;
        EXPECT_EQ(system.MAPISendMail(0, 0, input.Build(), 0, 0), MAPI_USER_ABORT);
    }
}

// The program named on the command line wins over the variable, the variable over the
// system's folders; what was named is kept even when it is unusable, so that the check
// before a measurement names it.
TEST(SendmailChoice, NamedThenVariableThenSystemFolders)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir root(temp.path());
    ASSERT_TRUE(root.mkpath("sbin"));
    const QString system = root.filePath("sbin/sendmail");
    const QString plain = root.filePath("plain");
    // Each QFile closes at the end of its round, so both scripts are complete on disk before they
    // are used.
    for (const QString& path : {system, plain}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
    }
    // Just this one becomes executable; "plain" stays as the file that exists but cannot be run.
    ASSERT_TRUE(QFile::setPermissions(system, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList folders{root.filePath("sbin")};
    QProcessEnvironment none;
    QProcessEnvironment variable;
    variable.insert(SendmailTransport::ProgramVariable, "/opt/mail/msmtp");
    QProcessEnvironment emptyVariable;
    emptyVariable.insert(SendmailTransport::ProgramVariable, "");

    // A variable that is set but empty counts as not set, so both of these fall through to the
    // folders.
    EXPECT_EQ(SendmailTransport::Choose("", none, folders), system);
    EXPECT_EQ(SendmailTransport::Choose("", emptyVariable, folders), system);
    EXPECT_EQ(SendmailTransport::Choose("", variable, folders), "/opt/mail/msmtp");
    EXPECT_EQ(SendmailTransport::Choose("/usr/bin/msmtp", variable, folders), "/usr/bin/msmtp");
    EXPECT_EQ(SendmailTransport::Choose("", none, {root.filePath("nothing")}), std::nullopt);
    // A name with a slash is resolved against the current folder, a bare name is searched for on
    // PATH, and a bare name that is not found is kept as typed.
    EXPECT_EQ(SendmailTransport::Choose("./bin/mail", none, folders), QDir::current().absoluteFilePath("bin/mail"));
    EXPECT_EQ(SendmailTransport::Choose("sh", none, folders), QStandardPaths::findExecutable("sh"));
    EXPECT_EQ(SendmailTransport::Choose("no-such-mailer-kw", none, folders), "no-such-mailer-kw");

    // Reduces CheckReady to the kind of failure; an empty optional means that the program can be
    // used.
    const auto ready = [](std::optional<QString> program) {
        const std::optional<MailFailure> failure = SendmailTransport(program).CheckReady();
        return failure ? failure->kind : std::optional<MailFailure::Kind>();
    };
    EXPECT_EQ(ready(system), std::nullopt);
    EXPECT_EQ(ready(std::nullopt), MailFailure::Kind::NoProgram);
    EXPECT_EQ(ready(root.filePath("missing")), MailFailure::Kind::Missing);
    EXPECT_EQ(ready(plain), MailFailure::Kind::NotExecutable);
    // A folder exists and usually has execute bits, yet it must be reported as not executable
    // rather than as missing or ready.
    EXPECT_EQ(ready(root.filePath("sbin")), MailFailure::Kind::NotExecutable);
}

} // namespace
} // namespace kw
