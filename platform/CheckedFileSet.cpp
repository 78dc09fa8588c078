#include "platform/CheckedFileSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

CheckedFileSet::~CheckedFileSet()
{
    Discard();
}

void CheckedFileSet::Discard()
{
    for (const Staged& s : std::as_const(staged_))
        QFile::remove(s.temporary);
    staged_.clear();
}

QString CheckedFileSet::Stage(const QString& path, const QByteArray& bytes)
{
    return Stage(path, [&bytes](const Writer& write) { write(bytes); });
}

QString CheckedFileSet::Stage(const QString& path, const std::function<void(const Writer&)>& produce)
{
    failedPath_ = path;
    // A device, a pipe or a folder would be replaced by a file.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return tr("keine gewöhnliche Datei");
    // Created with 0666 less the umask, as a new file of the same name would be; an existing
    // file's rights are kept.
    QString temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = path
            + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return SystemError(errno);
    }
    if (fd < 0)
        return SystemError(EEXIST);
    struct stat old {};
    if (existing.exists() && ::stat(QFile::encodeName(path).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    int error = 0;
    produce([fd, &error](QByteArrayView bytes) {
        const char* data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0 && !error) {
            const ssize_t written = ::write(fd, data, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) // a short write at a size limit reports the reason on the next one
                error = written < 0 ? errno : ENOSPC;
            else {
                data += written;
                left -= written;
            }
        }
        return !error;
    });
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (error) {
        QFile::remove(temporary);
        return SystemError(error);
    }
    staged_ << Staged{temporary, path};
    return QString();
}

QString CheckedFileSet::Commit()
{
    QStringList folders;
    for (const Staged& s : std::as_const(staged_))
        if (const QString folder = QFileInfo(s.target).absolutePath(); !folders.contains(folder))
            folders << folder;
    // Every new file on disk before the first rename: one flush of the file system rather than
    // one per file, which would cost a disk's round trip for each of thousands of pages.
    for (const QString& folder : std::as_const(folders)) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int error = fd < 0 ? errno : ::syncfs(fd) != 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        if (error) {
            failedPath_ = staged_.isEmpty() ? QString() : staged_.front().target;
            Discard();
            return SystemError(error);
        }
    }
    for (qsizetype i = 0; i < staged_.size(); ++i) {
        const Staged& s = staged_[i];
        if (::rename(QFile::encodeName(s.temporary).constData(), QFile::encodeName(s.target).constData()) != 0) {
            const int error = errno;
            failedPath_ = s.target;
            staged_.remove(0, i);
            Discard();
            return SystemError(error);
        }
    }
    staged_.clear();
    // The renames themselves on disk, so that a power cut cannot bring the old set back
    // in part.
    for (const QString& folder : std::as_const(folders)) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return QString();
}

} // namespace kw
