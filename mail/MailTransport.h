// What sends a finished MapiMessage: the system's mail program in the shipped
// program, a recording fake in window tests.
#pragma once

#include "mail/MapiMessage.h"

#include <cstdint>

namespace kw {

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // Returns a Simple MAPI result code (SUCCESS_SUCCESS, MAPI_USER_ABORT, ...).
    virtual std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam,
                                       const MapiMessage& message, std::uint32_t flags,
                                       std::uint32_t reserved) = 0;
};

} // namespace kw
