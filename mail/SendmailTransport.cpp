#include "mail/SendmailTransport.h"

#include "mail/MailComposer.h"
#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <csignal>
#include <sysexits.h>
#include <unistd.h>

namespace kw {
namespace {

// How long a killed sendmail may take to be reaped.
constexpr int ReapMs = 5000;

bool LineSays(const QByteArray& errorOutput, const char* subject)
{
    const QList<QByteArray> lines = errorOutput.split('\n');
    for (const QByteArray& line : lines) {
        if (line.contains(subject) && line.contains("not accepted"))
            return true;
    }
    return false;
}

// The result code for sendmail's exit status (sysexits.h) and its error output.
std::uint32_t ResultForExit(int exitCode, const QByteArray& errorOutput)
{
    switch (exitCode) {
    case EX_OK:
        return SUCCESS_SUCCESS;
    case EX_NOPERM: // the mail server refused the user's logon
        return MAPI_E_LOGON_FAILURE;
    case EX_CONFIG: // no mail system set up: as if MAPI were missing
        return MAPI_USER_ABORT;
    case EX_NOUSER:
        return MAPI_E_UNKNOWN_RECIPIENT;
    case EX_DATAERR:
        // msmtp reports a refused address with this status; its text tells which one.
        if (LineSays(errorOutput, "recipient address"))
            return MAPI_E_UNKNOWN_RECIPIENT;
        if (LineSays(errorOutput, "envelope from address"))
            return MAPI_E_LOGON_FAILURE;
        return MAPI_E_FAILURE;
    default:
        return MAPI_E_FAILURE;
    }
}

// One line of a program's output as plain text, bounded.
QString CleanLine(const QByteArray& bytes)
{
    QString line;
    for (const QChar c : QString::fromUtf8(bytes)) {
        if (c == QLatin1Char('\t'))
            line += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format
                 && c.category() != QChar::Separator_Line && c.category() != QChar::Separator_Paragraph)
            line += c;
    }
    line = line.simplified();
    if (line.size() > SendmailTransport::MaxReasonLength)
        line = line.left(SendmailTransport::MaxReasonLength - 1) + QChar(0x2026);
    return line;
}

} // namespace

SendmailTransport::SendmailTransport(std::optional<QString> program, std::chrono::milliseconds timeLimit)
    : program_(std::move(program)), timeLimit_(timeLimit)
{}

SendmailTransport& SendmailTransport::System()
{
    static SendmailTransport transport(Choose(QString(), QProcessEnvironment::systemEnvironment(), SystemFolders()));
    return transport;
}

QStringList SendmailTransport::SystemFolders()
{
    return {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib")};
}

std::optional<QString> SendmailTransport::Choose(const QString& named, const QProcessEnvironment& environment,
                                                 const QStringList& folders)
{
    QString choice = named;
    if (choice.isEmpty())
        choice = environment.value(QString::fromLatin1(ProgramVariable));
    if (choice.isEmpty())
        return FindSendmail(folders);
    if (choice.contains(QLatin1Char('/')))
        return QFileInfo(choice).absoluteFilePath();
    const QString found = QStandardPaths::findExecutable(choice);
    return found.isEmpty() ? choice : found;
}

std::optional<MailFailure> SendmailTransport::CheckReady() const
{
    if (!program_)
        return MailFailure{MailFailure::Kind::NoProgram, QString(), 0, QString()};
    const QFileInfo file(*program_);
    if (!file.exists())
        return MailFailure{MailFailure::Kind::Missing, *program_, 0, QString()};
    if (!file.isFile() || !file.isExecutable())
        return MailFailure{MailFailure::Kind::NotExecutable, *program_, 0, QString()};
    return std::nullopt;
}

std::optional<QString> SendmailTransport::FindSendmail(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(QStringLiteral("sendmail")));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.filePath();
    }
    return std::nullopt;
}

// MAPI_LOGON_UI and MAPI_DIALOG ask Windows' mail client for a logon or an edit
// dialog. A sendmail program has neither: the mail system is configured once by
// the administrator and the message goes out as composed, so both are ignored.
std::uint32_t SendmailTransport::MAPISendMail(std::uintptr_t, std::uintptr_t, const MapiMessage& message, std::uint32_t,
                                              std::uint32_t)
{
    lastFailure_ = CheckReady();
    if (lastFailure_)
        return MAPI_USER_ABORT;

    QStringList recipients;
    QByteArray mail;
    const std::uint32_t composed = ComposeMessage(message, recipients, mail);
    if (composed != SUCCESS_SUCCESS)
        return composed;
    return Run(recipients, mail);
}

std::uint32_t SendmailTransport::ComposeMessage(const MapiMessage& message, QStringList& recipients, QByteArray& mail)
{
    if (message.nRecipCount == 0 || !message.lpRecips || (message.nFileCount > 0 && !message.lpFiles))
        return MAPI_E_FAILURE;

    for (std::uint32_t i = 0; i < message.nRecipCount; ++i) {
        const MapiRecipDesc& recipient = message.lpRecips[i];
        if (recipient.ulRecipClass != MAPI_TO)
            return MAPI_E_BAD_RECIPTYPE;
        const QByteArray address = MailComposer::HeaderSafe(recipient.lpszAddress);
        if (address.isEmpty())
            return MAPI_E_UNKNOWN_RECIPIENT; // there is no address book to resolve a name in
        recipients << QString::fromUtf8(address);
    }

    // Every file is read before sendmail starts, so that a missing one sends nothing.
    // The read is bounded and takes only a regular file: a pipe or a device put in the
    // file's place must neither hang the send nor fill the memory.
    QList<QByteArray> attachments;
    for (std::uint32_t i = 0; i < message.nFileCount; ++i) {
        const QString path = QString::fromUtf8(message.lpFiles[i].lpszPathName ? message.lpFiles[i].lpszPathName : "");
        if (path.isEmpty() || !QFileInfo::exists(path))
            return MAPI_E_ATTACHMENT_NOT_FOUND;
        try {
            BoundedContent content = ReadRegularFile(path, MaxAttachmentBytes);
            if (!content.complete)
                return MAPI_E_ATTACHMENT_OPEN_FAILURE;
            attachments << std::move(content.bytes);
        } catch (const EInOutError&) {
            return MAPI_E_ATTACHMENT_OPEN_FAILURE;
        }
    }

    mail = MailComposer::Compose(message, attachments);
    return SUCCESS_SUCCESS;
}

std::uint32_t SendmailTransport::Run(const QStringList& recipients, const QByteArray& mail)
{
    QProcess sendmail;
    sendmail.setProgram(*program_);
    // -oi: a line holding a single dot is text, not the end of the message.
    // No -t: the recipients are these arguments, never what the header says.
    // No -f: the envelope sender is the mail system's own choice for this user.
    sendmail.setArguments(QStringList{QStringLiteral("-oi"), QStringLiteral("--")} + recipients);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C")); // untranslated messages to match on
    sendmail.setProcessEnvironment(environment);
    // Both channels in one: whichever the program tells its reason on, its last lines are
    // what the user is shown.
    sendmail.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so that the time limit also ends the helpers it started.
    sendmail.setChildProcessModifier([] { ::setpgid(0, 0); });

    const auto fail = [this](MailFailure::Kind kind, int exitStatus = 0, const QByteArray& output = {}) {
        lastFailure_ = MailFailure{kind, *program_, exitStatus, LastLinesOf(output)};
    };

    const QDeadlineTimer deadline(timeLimit_);
    const auto killGroup = [&sendmail] {
        const qint64 pid = sendmail.processId();
        if (pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        sendmail.kill();
        sendmail.waitForFinished(ReapMs);
    };

    sendmail.start(QIODevice::ReadWrite);
    if (!sendmail.waitForStarted(int(deadline.remainingTime()))) {
        fail(MailFailure::Kind::NotStarted);
        if (sendmail.error() == QProcess::FailedToStart)
            return MAPI_USER_ABORT;
        killGroup();
        return MAPI_E_FAILURE;
    }
    sendmail.write(mail);
    sendmail.closeWriteChannel();

    // Read as it comes and keep only the tail: a program that talks without end must
    // not fill the memory.
    QByteArray output;
    const auto keepTail = [&output, &sendmail] {
        output += sendmail.readAll();
        if (output.size() > MaxOutputTail)
            output = output.right(MaxOutputTail);
    };
    while (sendmail.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (!sendmail.waitForReadyRead(int(deadline.remainingTime())) && sendmail.state() != QProcess::NotRunning)
            sendmail.waitForFinished(int(deadline.remainingTime())); // output closed, program still busy
        keepTail();
    }
    if (sendmail.state() != QProcess::NotRunning) {
        keepTail();
        killGroup();
        fail(MailFailure::Kind::TimedOut, 0, output);
        return MAPI_E_FAILURE;
    }
    keepTail();
    if (sendmail.exitStatus() != QProcess::NormalExit) {
        fail(MailFailure::Kind::Crashed, 0, output);
        return MAPI_E_FAILURE;
    }
    const std::uint32_t result = ResultForExit(sendmail.exitCode(), output);
    if (result != SUCCESS_SUCCESS)
        fail(MailFailure::Kind::Exited, sendmail.exitCode(), output);
    return result;
}

QString SendmailTransport::LastLinesOf(const QByteArray& output)
{
    QList<QByteArray> lines = output.split('\n');
    QStringList kept;
    for (auto line = lines.crbegin(); line != lines.crend() && kept.size() < MaxReasonLines; ++line) {
        const QString cleaned = CleanLine(*line);
        if (!cleaned.isEmpty())
            kept.prepend(cleaned);
    }
    return kept.join(QStringLiteral(" / "));
}

} // namespace kw
