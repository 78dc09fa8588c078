// Sends a MapiMessage through the system's sendmail interface, which every
// Linux mail system offers (postfix, exim, msmtp-mta, nullmailer), and turns
// the program's outcome into a Simple MAPI result code. The program is the one
// the user names (KRINGELWERT_SENDMAIL, the command line's --mailprogramm), else
// the system's sendmail.
#pragma once

#include "mail/MailTransport.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace kw {

class SendmailTransport : public MailTransport {
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit = std::chrono::seconds(60);
    // How much of the program's output is kept to find its last lines in; the rest of a
    // long output is dropped as it arrives.
    static constexpr qsizetype MaxOutputTail = 4096;
    // How many of its last lines are passed on: a mail program often ends on a summary
    // ("could not send mail") with the cause ("cannot connect to …") on the line before.
    static constexpr int MaxReasonLines = 3;
    // The longest line passed on; a longer one is cut and ends in "…".
    static constexpr qsizetype MaxReasonLength = 200;
    // The environment variable that names the mail program.
    static constexpr const char* ProgramVariable = "KRINGELWERT_SENDMAIL";
    // The largest attachment taken; a larger file is refused whole rather than cut.
    // The result file has a few bytes: the bound only keeps a huge file in its place
    // from filling the memory.
    static constexpr qsizetype MaxAttachmentBytes = 1024 * 1024;

    // No program means no mail system: every send answers MAPI_USER_ABORT.
    // A program named but missing or not executable is kept, so that the failure names it.
    explicit SendmailTransport(std::optional<QString> program, std::chrono::milliseconds timeLimit = DefaultTimeLimit);

    // The mail program of this process: the one KRINGELWERT_SENDMAIL names, else the
    // system's sendmail. Looked up on first use and kept for the whole process, so that
    // the answer does not change between two sends.
    static SendmailTransport& System();

    // The first executable "sendmail" in the folders, in their order. PATH is never
    // searched for it: a program planted there must not receive the user's mail.
    static std::optional<QString> FindSendmail(const QStringList& folders);

    // The program to run: `named` when not empty, else the variable's value when set and
    // not empty, else FindSendmail(folders). A name with a slash is a path (relative to
    // the working directory); a bare name the user chose is looked up in PATH, and kept
    // as it is when not found there, so that the failure names it.
    static std::optional<QString> Choose(const QString& named, const QProcessEnvironment& environment,
                                         const QStringList& folders);
    static QStringList SystemFolders();

    const std::optional<QString>& Program() const { return program_; }

    std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam, const MapiMessage& message,
                               std::uint32_t flags, std::uint32_t reserved) override;
    std::optional<MailFailure> LastFailure() const override { return lastFailure_; }
    std::optional<MailFailure> CheckReady() const override;

    // The last non-empty lines of a program's output (at most MaxReasonLines), in their
    // order and joined by " / ", as one line of plain text: control and formatting
    // characters go, invalid UTF-8 becomes U+FFFD, each line's length is bounded.
    static QString LastLinesOf(const QByteArray& output);

    // The message as the mail program reads it, its files read bounded, and the addresses
    // it goes to; a Simple MAPI result code for a message that cannot be composed.
    static std::uint32_t ComposeMessage(const MapiMessage& message, QStringList& recipients, QByteArray& mail);

private:
    std::uint32_t Run(const QStringList& recipients, const QByteArray& mail);

    std::optional<QString> program_;
    std::chrono::milliseconds timeLimit_;
    std::optional<MailFailure> lastFailure_;
};

} // namespace kw
