#include "platform/BoundedRead.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {

namespace {

FileDescriptor OpenRegular(int directoryFd, const char* name, int flags, mode_t mode = 0)
{
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. O_NOCTTY: a
    // terminal must not become ours by being opened.
    FileDescriptor fd(::openat(directoryFd, name, O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags, mode));
    if (fd.Get() < 0) {
        // A socket cannot be opened at all, nor a folder for writing; say what it is rather
        // than "no such device" or "is a folder".
        const int error = errno;
        struct stat info {};
        if ((error == ENXIO || error == EISDIR) && ::fstatat(directoryFd, name, &info, 0) == 0
            && !S_ISREG(info.st_mode))
            throw NotRegularFileError(NotRegularFileError::KindOf(info.st_mode));
        throw EInOutError(error);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw EInOutError(errno);
    if (!S_ISREG(info.st_mode))
        throw NotRegularFileError(NotRegularFileError::KindOf(info.st_mode));
    return fd;
}

} // namespace

NotRegularFileError::Kind NotRegularFileError::KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Other;
}

QString NotRegularFileError::Reason() const
{
    switch (kind_) {
    case Kind::Folder:
        return tr("keine gewöhnliche Datei, sondern ein Ordner");
    case Kind::Device:
        return tr("keine gewöhnliche Datei, sondern ein Gerät");
    case Kind::Pipe:
        return tr("keine gewöhnliche Datei, sondern eine benannte Pipe");
    case Kind::Socket:
        return tr("keine gewöhnliche Datei, sondern ein Socket");
    case Kind::Other:
        break;
    }
    return tr("keine gewöhnliche Datei");
}

QString ReadFailureText(const EInOutError& error)
{
    if (const auto* notRegular = dynamic_cast<const NotRegularFileError*>(&error))
        return notRegular->Reason();
    return error.Message();
}

FileDescriptor OpenRegularFileAt(int directoryFd, const QByteArray& name)
{
    return OpenRegular(directoryFd, name.constData(), O_RDONLY | O_NOFOLLOW);
}

FileDescriptor OpenRegularFile(const QString& path)
{
    return OpenRegular(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY);
}

FileDescriptor OpenRegularFileToAppend(const QString& path, mode_t mode)
{
    return OpenRegular(AT_FDCWD, QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT, mode);
}

BoundedContent ReadBounded(int fd, qsizetype limit)
{
    // One byte past the limit tells a file of exactly the limit from a longer one. The
    // buffer grows with what arrives: a limit of hundreds of megabytes costs a small file
    // nothing, and the size the file claims is never asked.
    const qsizetype wanted = limit + 1;
    BoundedContent content;
    qsizetype filled = 0;
    content.bytes.resize(std::min<qsizetype>(wanted, 64 * 1024));
    for (;;) {
        if (filled == content.bytes.size()) {
            if (filled == wanted)
                break;
            content.bytes.resize(std::min(wanted, filled * 2));
        }
        const ssize_t n = ::read(fd, content.bytes.data() + filled, size_t(content.bytes.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError(errno);
        }
        if (n == 0)
            break;
        filled += n;
    }
    content.complete = filled <= limit;
    content.bytes.truncate(std::min(filled, limit));
    return content;
}

BoundedContent ReadRegularFile(const QString& path, qsizetype limit)
{
    const FileDescriptor fd = OpenRegularFile(path);
    return ReadBounded(fd.Get(), limit);
}

} // namespace kw
