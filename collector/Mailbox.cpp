#include "collector/Mailbox.h"

#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace kw {
namespace {

QString Reason(const EInOutError& error)
{
    if (error.ErrorCode() == ELOOP)
        return Mailbox::tr("ein symbolischer Verweis; ihm wird nicht gefolgt");
    return ReadFailureText(error);
}

// The names in a folder, sorted bytewise; "." names are a mail program's own.
QList<QByteArray> Names(int folderFd)
{
    QList<QByteArray> names;
    const int listFd = ::dup(folderFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        throw EInOutError(errno);
    }
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.')
            names << QByteArray(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void Mailbox::ForEach(const QString& path, const Visitor& visit, const Skipped& skipped)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw MailboxError(Mailbox::tr("%1 gibt es nicht.").arg(path));
    if (info.isDir())
        Maildir(path, visit, skipped);
    else
        Mbox(path, visit);
}

void Mailbox::Maildir(const QString& path, const Visitor& visit, const Skipped& skipped)
{
    // The Maildir named by the operator may be reached through a link; nothing inside it is.
    const FileDescriptor root(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0)
        throw MailboxError(Mailbox::tr("%1 lässt sich nicht lesen: %2").arg(path, EInOutError::TextFor(errno)));
    bool any = false;
    for (const char* sub : {"cur", "new"}) {
        const QString folderPath = path + QLatin1Char('/') + QLatin1String(sub);
        const FileDescriptor folder(::openat(root.Get(), sub, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.Get() < 0) {
            if (errno == ENOENT)
                continue;
            any = true;
            skipped(folderPath,
                    errno == ELOOP || errno == ENOTDIR ? Mailbox::tr("kein Ordner, sondern ein Verweis oder eine Datei")
                                                       : EInOutError::TextFor(errno));
            continue;
        }
        any = true;
        QList<QByteArray> names;
        try {
            names = Names(folder.Get());
        } catch (const EInOutError& error) {
            skipped(folderPath, Reason(error));
            continue;
        }
        for (const QByteArray& name : names) {
            const QString filePath = folderPath + QLatin1Char('/') + QFile::decodeName(name);
            try {
                const FileDescriptor fd = OpenRegularFileAt(folder.Get(), name);
                QFile file;
                if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
                    throw EInOutError(EIO);
                RawMessage raw;
                if (!RawMessage::Read(file, raw))
                    throw EInOutError(EIO);
                visit(raw);
            } catch (const EInOutError& error) {
                if (error.ErrorCode() != ENOENT) // moved by a mail program meanwhile
                    skipped(filePath, Reason(error));
            }
        }
    }
    if (!any)
        throw MailboxError(Mailbox::tr("%1 ist kein Maildir: cur/ und new/ fehlen.").arg(path));
}

void Mailbox::Mbox(const QString& path, const Visitor& visit)
{
    // A device or a pipe given as the mbox would never end. The operator's own path may be a link.
    const QString target = QFileInfo(path).canonicalFilePath();
    const FileDescriptor fd = [&] {
        try {
            return OpenRegularFileAt(AT_FDCWD, QFile::encodeName(target.isEmpty() ? path : target));
        } catch (const EInOutError& error) {
            throw MailboxError(Mailbox::tr("%1 lässt sich nicht lesen: %2").arg(path, Reason(error)));
        }
    }();
    QFile file;
    if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw MailboxError(Mailbox::tr("%1 lässt sich nicht lesen: %2").arg(path, file.errorString()));
    const QByteArray head = file.peek(5);
    if (head.isEmpty())
        return;
    if (head != "From ")
        throw MailboxError(Mailbox::tr("%1 ist weder ein Maildir noch eine mbox-Datei.").arg(path));

    // Every line that starts with "From " begins the next message (writers quote such
    // lines in a body as ">From "). Split by hand, without parsing: whatever a message
    // holds, the ones after it are still found. Lines are read in bounded pieces.
    // The blank line a writer puts before the next "From " line is not the message's:
    // held back, the message is the same bytes as the one the delivery pipe saw.
    std::optional<RawMessage::Builder> message;
    QByteArray heldBlank;
    bool lineStart = true;
    bool inSeparator = false;
    bool blank = true; // the message so far holds only line ends
    const auto finish = [&] {
        if (message && !blank)
            visit(message->Finish());
        message.reset();
        heldBlank.clear();
    };
    char buffer[65536];
    for (;;) {
        const qint64 n = file.readLine(buffer, sizeof buffer);
        if (n < 0) {
            if (file.atEnd())
                break;
            throw MailboxError(Mailbox::tr("%1 lässt sich nicht lesen: %2").arg(path, file.errorString()));
        }
        if (n == 0)
            break;
        const QByteArrayView piece(buffer, n);
        const bool endsLine = piece.back() == '\n';
        if (lineStart && piece.startsWith("From ")) {
            finish();
            message.emplace();
            blank = true;
            inSeparator = !endsLine;
        } else if (inSeparator) {
            inSeparator = !endsLine;
        } else if (message) {
            message->Add(heldBlank);
            heldBlank.clear();
            if (lineStart && (piece == "\n" || piece == "\r\n"))
                heldBlank = piece.toByteArray();
            else
                message->Add(piece);
            if (blank && !piece.trimmed().isEmpty())
                blank = false;
        }
        lineStart = endsLine;
    }
    finish();
}

} // namespace kw
