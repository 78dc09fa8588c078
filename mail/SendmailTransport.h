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
    // The largest attachment taken; a larger file is refused whole rather than cut.
    // The result file has a few bytes: the bound only keeps a huge file in its place
    // from filling the memory.
    static constexpr qsizetype MaxAttachmentBytes = 1024 * 1024;

    // No program means no mail system: every send answers MAPI_USER_ABORT.
    explicit SendmailTransport(std::optional<QString> program,
                               std::chrono::milliseconds timeLimit = DefaultTimeLimit);

    // The system's sendmail. Looked up on first use and kept for the whole process,
    // so that the answer does not change between two sends.
    static SendmailTransport& System();

    // The first executable "sendmail" in the folders, in their order. PATH is never
    // searched: a program planted there must not receive the user's mail.
    static std::optional<QString> FindSendmail(const QStringList& folders);

    const std::optional<QString>& Program() const { return program_; }

    std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam, const MapiMessage& message,
                               std::uint32_t flags, std::uint32_t reserved) override;

private:
    std::uint32_t Run(const QStringList& recipients, const QByteArray& mail) const;

    std::optional<QString> program_;
    std::chrono::milliseconds timeLimit_;
};

} // namespace kw
