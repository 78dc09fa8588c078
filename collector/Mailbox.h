// The messages of a mailbox handed over for a batch import: a Maildir (the
// files in cur/ and new/) or an mbox file. The mailbox is only read, and only
// regular files inside it are: a link, a device or a pipe in a Maildir is skipped
// and reported, so that nothing can make an import hang or read outside it.
#pragma once

#include <QCoreApplication>
#include "collector/RawMessage.h"
#include "platform/Exceptions.h"

#include <QString>

#include <functional>

namespace kw {

// The path is no mailbox, or it cannot be read.
class MailboxError : public Exception {
public:
    using Exception::Exception;
};

class Mailbox {
    Q_DECLARE_TR_FUNCTIONS(Mailbox)

public:
    using Visitor = std::function<void(const RawMessage&)>;
    // A file of the mailbox that was not read, and why (German).
    using Skipped = std::function<void(const QString& path, const QString& reason)>;

    // Calls `visit` for every message, in a stable order, and `skipped` for every
    // file that is not read; the import goes on after it. Throws MailboxError when
    // the mailbox as a whole cannot be read.
    static void ForEach(const QString& path, const Visitor& visit, const Skipped& skipped);

private:
    static void Maildir(const QString& path, const Visitor& visit, const Skipped& skipped);
    static void Mbox(const QString& path, const Visitor& visit);
};

} // namespace kw
