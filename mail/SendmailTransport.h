// Sends a MapiMessage through the system's sendmail interface, which every
// Linux mail system offers (postfix, exim, msmtp-mta, nullmailer), and turns
// the program's outcome into a Simple MAPI result code.
#pragma once

#include "mail/MailTransport.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace kw {

class SendmailTransport : public MailTransport {
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit = std::chrono::seconds(60);
    // How much of the program's output is kept to find its last line in; the rest of a
    // long output is dropped as it arrives.
    static constexpr qsizetype MaxOutputTail = 4096;
    // The longest last line passed on; a longer one is cut and ends in "…".
    static constexpr qsizetype MaxReasonLength = 200;
    // The largest attachment taken; a larger file is refused whole rather than cut.
    // The result file has a few bytes: the bound only keeps a huge file in its place
    // from filling the memory.
    static constexpr qsizetype MaxAttachmentBytes = 1024 * 1024;

    // No program means no mail system: every send answers MAPI_USER_ABORT.
    explicit SendmailTransport(std::optional<QString> program, std::chrono::milliseconds timeLimit = DefaultTimeLimit);

    // The system's sendmail. Looked up on first use and kept for the whole process,
    // so that the answer does not change between two sends.
    static SendmailTransport& System();

    // The first executable "sendmail" in the folders, in their order. PATH is never
    // searched: a program planted there must not receive the user's mail.
    static std::optional<QString> FindSendmail(const QStringList& folders);

    const std::optional<QString>& Program() const { return program_; }

    std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam, const MapiMessage& message,
                               std::uint32_t flags, std::uint32_t reserved) override;
    std::optional<MailFailure> LastFailure() const override { return lastFailure_; }

    // The last non-empty line of a program's output, as one line of plain text: control
    // and formatting characters go, invalid UTF-8 becomes U+FFFD, the length is bounded.
    static QString LastLineOf(const QByteArray& output);

private:
    std::uint32_t Run(const QStringList& recipients, const QByteArray& mail);

    std::optional<QString> program_;
    std::chrono::milliseconds timeLimit_;
    std::optional<MailFailure> lastFailure_;
};

} // namespace kw
