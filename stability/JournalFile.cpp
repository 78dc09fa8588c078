#include "stability/JournalFile.h"

#include "stability/StabilityError.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

QString SystemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

JournalFile::JournalFile(const QString& path, std::function<void(const QString&)> warn, Opening opening,
                         qint64 keepBytes, WriteFunction write, ReserveFunction reserve)
    : path_(path), warn_(std::move(warn)),
      write_(write ? std::move(write) : [](int fd, const char* data, size_t size) { return ::write(fd, data, size); }),
      reserve_(reserve ? std::move(reserve) : [](int fd, off_t offset, off_t length) {
          return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
      })
{
    const auto refuse = [&](int error) {
        if (fd_ >= 0)
            ::close(fd_);
        throw StabilityError(
            JournalFile::tr("Das Protokoll „%1“ kann nicht geschrieben werden: %2").arg(path, SystemMessage(error)));
    };
    // O_NONBLOCK: a named pipe without a reader must not stop the start.
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd_ < 0)
        refuse(errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        refuse(errno);
    if (!S_ISREG(info.st_mode))
        refuse(EINVAL);
    if (opening == Opening::New && info.st_size > 0) {
        ::close(fd_);
        fd_ = -1;
        throw JournalExistsError(JournalFile::tr("„%1“ gibt es schon, mit %n Bytes darin; ein Protokoll beginnt in "
                                                 "einer neuen oder leeren Datei",
                                                 nullptr, int(std::min<off_t>(info.st_size, INT_MAX)))
                                     .arg(path));
    }
    const off_t keep = opening == Opening::Continue ? std::min<off_t>(keepBytes, info.st_size) : 0;
    if (keep < info.st_size && ::ftruncate(fd_, keep) != 0)
        refuse(errno);
    good_ = keep;
    if (::lseek(fd_, good_, SEEK_SET) < 0)
        refuse(errno);
    // A size limit that leaves no room for the head, or a disk that is already full, is
    // found out now, not at the first picture.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && limit.rlim_cur < rlim_t(good_ + Reserve))
        refuse(EFBIG);
    if (!Reserved() && (errno == ENOSPC || errno == EDQUOT))
        refuse(errno);
}

void JournalFile::Head(const QList<QByteArray>& lines)
{
    const std::lock_guard lock(mutex_);
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + '\n';
    if (!WriteAll(bytes) || ::fdatasync(fd_) != 0) {
        const int error = errno;
        if (::ftruncate(fd_, good_) == 0)
            ::lseek(fd_, good_, SEEK_SET);
        throw StabilityError(
            JournalFile::tr("Das Protokoll „%1“ kann nicht geschrieben werden: %2").arg(path_, SystemMessage(error)));
    }
    good_ += off_t(bytes.size());
    if (reservedTo_ - good_ < Reserve && !Reserved())
        CutShort(errno);
}

bool JournalFile::Reserved()
{
    // Nothing can be written past a size limit, so no space is kept there: a tmpfs counts
    // blocks kept past the end against the limit (ext4 does not), and would refuse the whole
    // reserve near the limit although the next lines still fit.
    off_t length = Reserve * 4;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        length = off_t(
            std::min<rlim_t>(rlim_t(length), limit.rlim_cur > rlim_t(good_) ? limit.rlim_cur - rlim_t(good_) : 0));
    if (length == 0 || reserve_(fd_, good_, length) == 0) {
        reservedTo_ = good_ + Reserve * 4;
        return true;
    }
    if (errno == EOPNOTSUPP || errno == ENOSYS) { // a file system without it: no reserve, no refusal
        reservedTo_ = std::numeric_limits<off_t>::max();
        return true;
    }
    return false;
}

JournalFile::~JournalFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool JournalFile::Cut() const
{
    const std::lock_guard lock(mutex_);
    return cut_;
}

QByteArray JournalFile::CutLine(const QString& reason)
{
    return QJsonDocument(
               QJsonObject{{QStringLiteral("event"), QStringLiteral("cut")}, {QStringLiteral("reason"), reason}})
        .toJson(QJsonDocument::Compact);
}

bool JournalFile::WriteAll(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write_(fd_, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        written += n;
    }
    return true;
}

void JournalFile::CutShort(int error)
{
    cut_ = true;
    // The torn part goes, so that the journal ends with whole lines and says why. Where it
    // cannot go, nothing is written after it: a reader passes over a torn last line.
    if (::ftruncate(fd_, good_) == 0 && ::lseek(fd_, good_, SEEK_SET) == good_
        && WriteAll(CutLine(SystemMessage(error)) + '\n'))
        ::fdatasync(fd_);
    if (warn_)
        warn_(JournalFile::tr("Warnung: Das Protokoll „%1“ konnte nicht weitergeschrieben werden (%2); der Test "
                              "läuft ohne Protokoll weiter.")
                  .arg(path_, SystemMessage(error)));
}

void JournalFile::Append(const QByteArray& line)
{
    const std::lock_guard lock(mutex_);
    if (cut_)
        return;
    if (!WriteAll(line + '\n')) {
        CutShort(errno);
        return;
    }
    if (::fdatasync(fd_) != 0) {
        CutShort(errno);
        return;
    }
    good_ += off_t(line.size() + 1);
    // Blocks allocated past the end take the next lines and, once the disk is full, the cut line.
    if (reservedTo_ - good_ < Reserve && !Reserved())
        CutShort(errno);
}

} // namespace kw
