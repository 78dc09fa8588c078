// The sender's address the user types for a result mail. It goes into the From
// header and must name exactly one mailbox that servers without SMTPUTF8 accept.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace kw {

class SenderAddress {
    Q_DECLARE_TR_FUNCTIONS(SenderAddress)

public:
    // The text as one address "local@domain" with the domain in its ASCII form
    // (IDNA), a display name or comment around it dropped. No value unless the text
    // is exactly one mailbox with a local part of ASCII characters and a valid domain:
    // a list, a group, a bare name or a blank text give none.
    static std::optional<QString> Parse(const QString& typed);

    // The message for an address Parse refuses, shown by the window and the command line.
    static QString InvalidText();
    // The message for a missing nickname or address.
    static QString MissingText();
};

} // namespace kw
