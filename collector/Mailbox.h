// The messages of a mailbox handed over for a batch import: a Maildir (the
// files in cur/ and new/) or an mbox file. The mailbox is only read.
#pragma once

#include "collector/RawMessage.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace kw {

// The path is no mailbox, or it cannot be read.
class MailboxError : public std::runtime_error {
public:
    explicit MailboxError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

class Mailbox {
public:
    using Visitor = std::function<void(const RawMessage&)>;

    // Calls `visit` for every message, in a stable order. Throws MailboxError.
    static void ForEach(const QString& path, const Visitor& visit);

private:
    static void Maildir(const QString& path, const Visitor& visit);
    static void Mbox(const QString& path, const Visitor& visit);
};

} // namespace kw
