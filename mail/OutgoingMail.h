// A mail as values (texts, sender, recipient, the files to attach) handed to a MailTransport:
// the one place that builds the MAPI descriptors, for the window's mail panel and for the
// result mail of the history and the command line alike.
#pragma once

#include "mail/MailTransport.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kw {

// Who sends: the nick and the address as SenderAddress::Parse gives it back.
struct MailSender {
    QString nick;
    QString address;
};

struct OutgoingMail {
    struct File {
        QString path;
        QString name; // as the recipient sees it
    };
    QString subject;
    QString note;
    MailSender from;
    QString toName;
    QString toAddress;
    std::vector<File> files;

    // Hands the mail to the transport; returns the transport's code. `window` and `flags`
    // as MAPISendMail takes them.
    std::uint32_t Hand(MailTransport& transport, std::uintptr_t window = 0, std::uint32_t flags = 0) const;
};

} // namespace kw
