// Why a result mail was not sent, in one set of words for the window and the command line:
// what the mail program said, and for a mail system that is missing or refuses the logon,
// how to set one up. The window shows it below its error box's fixed text; the command line
// prints it alone.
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

    // What went wrong with the mail program, one sentence with what it said.
    static QString Reason(const MailFailure& failure);

    // The window's line below the fixed text of the result code; empty when there is
    // nothing to add to it.
    static QString Detail(std::uint32_t resultCode, const std::optional<MailFailure>& failure);

    // The command line's text: the same reason, where no mail program was found how to
    // name or install one, and without a failure of the program the result code's reason.
    static QString CommandLine(std::uint32_t resultCode, const std::optional<MailFailure>& failure);
};

} // namespace kw
