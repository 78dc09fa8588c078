#include "platform/BoundedRead.h"

#include "platform/Exceptions.h"
#include "platform/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {

namespace {

FileDescriptor OpenRegular(int directoryFd, const char* name, int flags)
{
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. O_NOCTTY: a
    // terminal must not become ours by being opened.
    FileDescriptor fd(::openat(directoryFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags));
    if (fd.Get() < 0)
        throw EInOutError(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw EInOutError(errno);
    if (!S_ISREG(info.st_mode))
        throw EInOutError(EACCES);
    return fd;
}

} // namespace

FileDescriptor OpenRegularFileAt(int directoryFd, const QByteArray& name)
{
    return OpenRegular(directoryFd, name.constData(), O_NOFOLLOW);
}

FileDescriptor OpenRegularFile(const QString& path)
{
    return OpenRegular(AT_FDCWD, QFile::encodeName(path).constData(), 0);
}

BoundedContent ReadRegularFile(const QString& path, qsizetype limit)
{
    const FileDescriptor fd = OpenRegularFile(path);

    // One byte past the limit tells a file of exactly the limit from a longer one.
    BoundedContent content;
    content.bytes.resize(limit + 1);
    qsizetype filled = 0;
    while (filled < content.bytes.size()) {
        const ssize_t n = ::read(fd.Get(), content.bytes.data() + filled, size_t(content.bytes.size() - filled));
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

} // namespace kw
