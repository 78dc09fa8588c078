/*
 * Composes mail with the checks and result codes of SendmailTransport, without starting a program.
 */
#include "mail/MailCapture.h"

#include "mail/SendmailTransport.h"

namespace kw {

std::uint32_t MailCapture::MAPISendMail(std::uintptr_t, std::uintptr_t, const MapiMessage& message, std::uint32_t,
                                        std::uint32_t)
{
    // ComposeMessage fills this for sendmail's command line; here it is dropped.
    QStringList recipients;
    bytes_.clear();
    const std::uint32_t code = SendmailTransport::ComposeMessage(message, recipients, bytes_);
    if (code != SUCCESS_SUCCESS)
        bytes_.clear();
    return code;
}

} // namespace kw
