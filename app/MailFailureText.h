// The line below a failed send's fixed message: what the mail program said, and for a
// mail system that is missing or refuses the logon, how to set one up.
#pragma once

#include "mail/MailTransport.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>

namespace kw {

struct MailFailureText {
    Q_DECLARE_TR_FUNCTIONS(MailFailureText)

public:
    static QString SetupHint();

    // Empty when there is nothing to add to the fixed text of the result code.
    static QString Detail(std::uint32_t resultCode, const std::optional<MailFailure>& failure);
};

} // namespace kw
