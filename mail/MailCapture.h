// A transport that composes the message exactly as SendmailTransport hands it to the mail
// program, and keeps the bytes instead of running one: a result sent to a collector over
// HTTPS is the very mail, whoever builds it.
#pragma once

#include "mail/MailTransport.h"

#include <QByteArray>
#include <QStringList>

namespace kw {

class MailCapture : public MailTransport {
public:
    std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam, const MapiMessage& message,
                               std::uint32_t flags, std::uint32_t reserved) override;

    // The last message composed; empty before one or after a message that failed.
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace kw
