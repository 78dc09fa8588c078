#include "store/ResultFile.h"

#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"
#include "platform/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

[[noreturn]] void ThrowErrno()
{
    throw EInOutError(errno);
}

void WriteAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno();
        }
        p += n;
        left -= n;
    }
}

// Links followed at most, as the system does before it gives up with ELOOP.
constexpr int MaxLinkHops = 40;
// A temporary file younger than this may belong to a save of another running copy.
constexpr time_t StaleTempSeconds = 60;
constexpr int TempSuffixLength = 6; // the XXXXXX of mkostemp

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file a save replaces: where a chain of symbolic links ends, or the name itself.
// The links stay as the user made them.
QByteArray SaveTarget(QByteArray path)
{
    for (int hops = 0; hops < MaxLinkHops; ++hops) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), link.data(), size_t(link.size()));
        if (n < 0)
            ThrowErrno();
        link.truncate(n);
        path = link.startsWith('/') ? link : FolderOf(path) + '/' + link;
    }
    throw EInOutError(ELOOP);
}

// Removes what earlier saves that crashed left in the folder: regular files of our
// own naming that nobody has written to for a while. Best effort; a failure here
// must not stop the save.
void RemoveStaleTemps(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const QByteArray prefix(ResultFile::TempPrefix);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + TempSuffixLength)
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (now - info.st_mtime < StaleTempSeconds)
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The permission bits of the file being replaced, or the usual ones for a new file.
mode_t ModeFor(const QByteArray& target)
{
    struct stat info {};
    if (::stat(target.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString ResultFile::Path() const
{
    return directory_.FilePath(QString::fromLatin1(FileName));
}

bool ResultFile::Exists() const
{
    const QFileInfo info(Path());
    return info.exists() && !info.isDir();
}

QByteArray ResultFile::Record(std::int32_t clockMHz, std::int32_t score)
{
    const QByteArray clock = QByteArray::number(clockMHz);
    const QByteArray points = QByteArray::number(score);
    if (clock.size() > 9 || points.size() > 9)
        throw Exception(tr("Der Wert passt nicht in die Ergebnis-Datei."));
    return QByteArray::number(clock.size()) + clock + QByteArray::number(points.size()) + points;
}

QByteArray ResultFile::Scramble(QByteArray text)
{
    return ResultRecord::Scramble(std::move(text));
}

QByteArray ResultFile::Content(std::int32_t clockMHz, std::int32_t score)
{
    return Scramble(Record(clockMHz, score)) + "\r\n";
}

void ResultFile::SaveBestResult(std::int32_t clockMHz, std::int32_t score) const
{
    const QByteArray content = Content(clockMHz, score);
    const QByteArray target = SaveTarget(QFile::encodeName(Path()));
    const QByteArray folder = FolderOf(target);
    RemoveStaleTemps(folder);
    QByteArray temp = folder + '/' + TempPrefix + QByteArray(TempSuffixLength, 'X');

    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        ThrowErrno();
    try {
        if (::fchmod(fd.Get(), ModeFor(target)) != 0)
            ThrowErrno();
        WriteAll(fd.Get(), content);
        if (::fsync(fd.Get()) != 0)
            ThrowErrno();
        fd.Close();
        if (::rename(temp.constData(), target.constData()) != 0)
            ThrowErrno();
    } catch (...) {
        ::unlink(temp.constData());
        throw;
    }
}

QByteArray ResultFile::ReadResultLine() const
{
    return ResultRecord::FirstLine(ReadRegularFile(Path(), ReadLimit).bytes);
}

std::optional<StoredResult> ResultFile::LoadBestResult() const
{
    if (!Exists())
        return std::nullopt;
    const QByteArray line = ReadResultLine();
    if (line.isEmpty())
        return std::nullopt;

    return ResultRecord::Decode(line);
}

} // namespace kw
