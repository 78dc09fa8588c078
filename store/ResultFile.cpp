#include "store/ResultFile.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

[[noreturn]] void ThrowErrno()
{
    throw EInOutError(errno);
}

// Closes a descriptor on every path out; close errors are checked where they matter.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    void Close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            ThrowErrno();
    }

private:
    int fd_;
};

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
        throw Exception(QStringLiteral("Der Wert passt nicht in die Ergebnis-Datei."));
    return QByteArray::number(clock.size()) + clock + QByteArray::number(points.size()) + points;
}

QByteArray ResultFile::Scramble(QByteArray text)
{
    return ResultRecord::Scramble(std::move(text));
}

void ResultFile::SaveBestResult(std::int32_t clockMHz, std::int32_t score) const
{
    const QByteArray content = Scramble(Record(clockMHz, score)) + "\r\n";
    const QByteArray target = QFile::encodeName(Path());
    QByteArray temp = target + ".XXXXXX";

    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        ThrowErrno();
    try {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.Get(), 0666 & ~mask);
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
    FileDescriptor fd(::open(QFile::encodeName(Path()).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        ThrowErrno();

    QByteArray line;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno();
        }
        if (n == 0)
            break;
        const char* end = buffer + n;
        const char* stop = ResultRecord::LineStop(buffer, end);
        line.append(buffer, stop - buffer);
        if (stop != end)
            break;
    }
    fd.Close();
    return Scramble(line);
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
