#include "history/HistoryFile.h"

#include "history/HistoryError.h"

#include "platform/BoundedRead.h"
#include "platform/CheckedOutput.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

// Larger than any history a person makes (10,000 entries are about 5 MB): beyond it the
// file is refused rather than read into memory.
constexpr qint64 MaxFileBytes = 512LL * 1024 * 1024;

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// An exclusive lock on the lock file beside the history, held for the object's life.
class FolderLock {
public:
    // The lock sits on its own file because Remove replaces the history by a rename: a lock on the
    // history itself would stay with the replaced file, and a later writer would lock a different
    // one. flock waits here until the other holder is done.
    explicit FolderLock(const QString& folder)
    {
        if (!QDir().mkpath(folder))
            throw HistoryError(HistoryFile::tr("Der Ordner %1 für den Verlauf ließ sich nicht anlegen.").arg(folder));
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(HistoryFile::LockName)));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            // errno is saved first, since close may overwrite it. The descriptor is closed by hand
            // because the destructor doesn't run for a constructor that throws.
            const int error = errno;
            if (fd_ >= 0)
                ::close(fd_);
            throw HistoryError(HistoryFile::tr("Der Verlauf ließ sich nicht sperren: %1.").arg(SystemText(error)));
        }
    }
    // Closing the descriptor also releases the lock; the lock file itself stays in the folder for
    // the next use.
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

enum class HeaderKind { Ours, Newer, Foreign };

// The header's first line is short; a first line longer than this is no header of ours,
// for the reader and the appender alike.
constexpr qsizetype MaxHeaderBytes = 4096;

struct Header {
    HeaderKind kind = HeaderKind::Foreign;
    QString format; // as written, for the sentence about a format this version does not know
};

// The format is a whole number from 1 up. Any other number above 1 (a fraction, one past
// every integer type) is a format this version does not know, and such a file is left as it
// is: taking it for format 1 would append to it and let a removal drop the newer entries.
Header ReadHeader(const QByteArray& line)
{
    Header header;
    if (line.size() > MaxHeaderBytes)
        return header;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    const QJsonValue value = document.object().value(QString::fromLatin1(HistoryFile::HeaderKey));
    if (error.error != QJsonParseError::NoError || !document.isObject() || !value.isDouble())
        return header;
    const double format = value.toDouble();
    if (!(format >= 1))
        return header;
    if (format == HistoryFile::Format) {
        header.kind = HeaderKind::Ours;
        return header;
    }
    header.kind = HeaderKind::Newer;
    header.format = format == std::floor(format) && format < 1e15
        ? QString::number(qint64(format))
        : QString::number(format, 'g', QLocale::FloatingPointShortest);
    return header;
}

// The first line of what a file begins with, without its line end.
QByteArray FirstLine(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    return end < 0 ? bytes : bytes.left(end);
}

QByteArray HeaderLine()
{
    return QByteArray("{\"") + HistoryFile::HeaderKey + "\":" + QByteArray::number(HistoryFile::Format) + "}\n";
}

QString NewerText(const QString& path, const QString& format)
{
    return HistoryFile::tr("Der Verlauf %1 hat das neuere Format %2; diese Version kennt nur Format %3 und lässt "
                           "ihn unverändert.")
        .arg(path, format)
        .arg(HistoryFile::Format);
}

QString TooLargeText(const QString& path)
{
    return HistoryFile::tr("Der Verlauf %1 ist größer als %2 MB und wird nicht gelesen.")
        .arg(path)
        .arg(MaxFileBytes / (1024 * 1024));
}

QString UnreadableText(const QString& path, const EInOutError& e)
{
    return HistoryFile::tr("Der Verlauf %1 ließ sich nicht lesen: %2.").arg(path, ReadFailureText(e));
}

// Renames a file that is no history aside, next to it, under a name that says so.
QString SetAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".beschaedigt-") + stamp;
    // rename would silently replace an existing target, so a free name is sought first. A second
    // file set aside in the same second gets "-2" after the stamp, a third "-3".
    for (int i = 2; QFileInfo::exists(target); ++i)
        target = path + QStringLiteral(".beschaedigt-%1-%2").arg(stamp).arg(i);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        throw HistoryError(HistoryFile::tr("Der Verlauf %1 ist beschädigt und ließ sich nicht beiseitelegen: %2.")
                               .arg(path, SystemText(errno)));
    return target;
}

QString SetAsideText(const QString& path, const QString& target)
{
    return HistoryFile::tr("Der Verlauf %1 war beschädigt oder keine Verlaufsdatei von Kringelwert; er liegt "
                           "unverändert unter %2, und ein neuer Verlauf beginnt.")
        .arg(path, target);
}

struct RawFile {
    bool exists = false;
    QByteArray bytes;
};

// Through the one door: a link to a device, a named pipe or a folder in the history's
// place is refused at once, and the limit is counted while reading.
RawFile ReadRaw(const QString& path)
{
    RawFile raw;
    BoundedContent content;
    try {
        content = ReadRegularFile(path, MaxFileBytes);
    } catch (const EInOutError& e) {
        if (e.ErrorCode() == ENOENT)
            return raw;
        throw HistoryError(UnreadableText(path, e));
    }
    if (!content.complete)
        throw HistoryError(TooLargeText(path));
    raw.exists = true;
    raw.bytes = std::move(content.bytes);
    return raw;
}

// The lines after the header, each with whether it is an entry. A line is kept as its place
// in the file's bytes: copying 10,000 lines only to parse them cost a tenth of the reading.
struct ParsedLine {
    qsizetype from = 0;
    qsizetype size = 0;
    std::optional<HistoryEntry> entry;
};

bool Blank(const char* text, qsizetype size)
{
    // The white space QByteArray::trimmed() takes off.
    return std::all_of(text, text + size, [](char c) { return std::strchr(" \t\n\v\f\r", c) != nullptr && c != 0; });
}

// Splits at newlines and keeps offsets, so the result is of use only together with the same
// `bytes`. With `from` 10 and "ab", an empty line and "cd" up to size 16, the lines are {10, 2}
// and {14, 2}: the blank one at 13 is dropped, and the last needs no newline. Neither is JSON, so
// both stay without an entry.
std::vector<ParsedLine> ParseBody(const QByteArray& bytes, qsizetype from)
{
    std::vector<ParsedLine> lines;
    lines.reserve(std::size_t(std::count(bytes.cbegin() + from, bytes.cend(), '\n')) + 1);
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        ParsedLine line{from, end - from, std::nullopt};
        from = end + 1;
        const char* text = bytes.constData() + line.from;
        if (Blank(text, line.size))
            continue;
        QJsonParseError error{};
        // fromRawData wraps the bytes without copying them; the wrapper is needed just for this
        // parse, while `bytes` is alive.
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(text, line.size), &error);
        if (error.error == QJsonParseError::NoError && document.isObject())
            line.entry = HistoryEntry::FromJson(document.object());
        lines.push_back(std::move(line));
    }
    return lines;
}

// Reads the file under the lock: the header checked, a foreign file set aside.
struct Checked {
    QByteArray bytes;
    std::vector<ParsedLine> lines;
    QString notice;
};

Checked ReadChecked(const QString& path)
{
    Checked checked;
    RawFile raw = ReadRaw(path);
    if (!raw.exists || raw.bytes.isEmpty())
        return checked;
    const QByteArray headerLine = FirstLine(raw.bytes);
    const Header header = ReadHeader(headerLine);
    switch (header.kind) {
    case HeaderKind::Newer:
        throw HistoryNewerFormatError(NewerText(path, header.format));
    case HeaderKind::Foreign:
        checked.notice = SetAsideText(path, SetAside(path));
        return checked;
    case HeaderKind::Ours:
        break;
    }
    // A header alone, without its line end, has no body at all.
    checked.lines = ParseBody(raw.bytes, std::min(headerLine.size() + 1, raw.bytes.size()));
    checked.bytes = std::move(raw.bytes);
    return checked;
}

// write may take fewer bytes than asked: if 300 of 500 go out, the next round asks for the other
// 200. An interrupted call is repeated, and a result of 0 is reported as a full disk because errno
// says nothing then.
void WriteAll(int fd, const QByteArray& bytes, const QString& path)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw HistoryError(HistoryFile::tr("Der Eintrag ließ sich nicht in den Verlauf %1 schreiben: %2.")
                                   .arg(path, SystemText(n < 0 ? errno : ENOSPC)));
        done += n;
    }
}

} // namespace

QString HistoryFile::DefaultFolder(const QProcessEnvironment& environment)
{
    QString base = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // XDG base directories: a relative path is to be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty())
            return QString();
        base = QDir(home).filePath(QStringLiteral(".local/share"));
    }
    return QDir(base).filePath(QStringLiteral("kringelwert"));
}

QString HistoryFile::Path() const
{
    return QDir(folder_).filePath(QString::fromLatin1(FileName));
}

HistoryContents HistoryFile::Load() const
{
    HistoryContents contents;
    // Tested before locking, because FolderLock creates the folder and the lock file; merely
    // looking at a history that doesn't exist leaves no trace.
    if (!QFileInfo::exists(Path()))
        return contents;
    const FolderLock lock(folder_);
    Checked checked = ReadChecked(Path());
    contents.notice = checked.notice;
    contents.entries.reserve(checked.lines.size());
    for (ParsedLine& line : checked.lines) {
        if (line.entry)
            contents.entries.push_back(std::move(*line.entry));
        else
            ++contents.unreadableLines;
    }
    // This can't overwrite the notice of a file set aside, as that case has no lines and so no
    // unreadable ones.
    if (contents.unreadableLines > 0)
        contents.notice = tr("%n Zeile(n) des Verlaufs %1 sind unlesbar und werden übergangen; die Datei bleibt, wie "
                             "sie ist.",
                             nullptr, contents.unreadableLines)
                              .arg(Path());
    return contents;
}

void HistoryFile::Append(const HistoryEntry& entry) const
{
    const FolderLock lock(folder_);
    const QString path = Path();

    // The one door for writing: only a regular file, opened without blocking, and appended
    // to only when it is recognised as ours; a foreign one goes aside and a new one begins.
    std::optional<FileDescriptor> fd;
    struct stat opened {};
    for (int attempt = 0;; ++attempt) {
        try {
            fd.emplace(OpenRegularFileToAppend(path, 0600));
        } catch (const EInOutError& e) {
            throw HistoryError(tr("Der Verlauf %1 ließ sich nicht öffnen: %2.").arg(path, ReadFailureText(e)));
        }
        if (::fstat(fd->Get(), &opened) != 0)
            throw HistoryError(tr("Der Verlauf %1 ließ sich nicht öffnen: %2.").arg(path, SystemText(errno)));
        if (opened.st_size == 0)
            break;
        // Never more written than the reader takes back: a history past its limit stays as it is.
        if (opened.st_size > MaxFileBytes)
            throw HistoryError(TooLargeText(path));
        QByteArray first(MaxHeaderBytes + 1, Qt::Uninitialized);
        const ssize_t n = ::pread(fd->Get(), first.data(), size_t(first.size()), 0);
        if (n < 0)
            throw HistoryError(tr("Der Verlauf %1 ließ sich nicht lesen: %2.").arg(path, SystemText(errno)));
        first.truncate(n);
        const Header header = ReadHeader(FirstLine(first));
        if (header.kind == HeaderKind::Ours)
            break;
        if (header.kind == HeaderKind::Newer)
            throw HistoryNewerFormatError(NewerText(path, header.format));
        if (attempt > 0)
            throw HistoryError(tr("Der Verlauf %1 ließ sich nicht neu anlegen.").arg(path));
        fd.reset();
        SetAside(path);
    }

    QByteArray bytes;
    if (opened.st_size == 0) {
        bytes = HeaderLine();
    } else {
        // A line torn by an earlier crash is ended first, so that it damages no other entry.
        char last = '\n';
        if (::pread(fd->Get(), &last, 1, opened.st_size - 1) == 1 && last != '\n')
            bytes = "\n";
    }
    bytes += entry.Line() + '\n';
    if (opened.st_size + bytes.size() > MaxFileBytes)
        throw HistoryError(tr("Der Verlauf %1 hat seine Grenze von %2 MB erreicht; der Eintrag wird nicht angehängt, "
                              "damit der Verlauf lesbar bleibt.")
                               .arg(path)
                               .arg(MaxFileBytes / (1024 * 1024)));
    try {
        WriteAll(fd->Get(), bytes, path);
        if (::fsync(fd->Get()) != 0)
            throw HistoryError(
                tr("Der Eintrag ließ sich nicht in den Verlauf %1 schreiben: %2.").arg(path, SystemText(errno)));
    } catch (...) {
        // Back to the last complete entry: the next one starts on a clean line.
        [[maybe_unused]] const int ignored = ::ftruncate(fd->Get(), opened.st_size);
        throw;
    }
}

bool HistoryFile::SetSent(const QDateTime& time, const QJsonObject& answer) const
{
    const FolderLock lock(folder_);
    const QString path = Path();
    Checked checked = ReadChecked(path);
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < checked.lines.size(); ++i)
        if (checked.lines[i].entry && checked.lines[i].entry->time == time.toUTC())
            chosen = i;
    if (!chosen)
        return false;

    QByteArray bytes = HeaderLine();
    for (std::size_t i = 0; i < checked.lines.size(); ++i) {
        const ParsedLine& line = checked.lines[i];
        if (i == *chosen) {
            HistoryEntry entry = *line.entry;
            entry.sent = answer;
            bytes.append(entry.Line()).append('\n');
        } else {
            bytes.append(checked.bytes.constData() + line.from, line.size).append('\n');
        }
    }
    const QString failure = CheckedOutput::WriteFile(path, bytes);
    if (!failure.isEmpty())
        throw HistoryError(
            tr("Der Verlauf %1 ließ sich nicht neu schreiben: %2; er bleibt, wie er war.").arg(path, failure));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

int HistoryFile::Remove(const std::vector<int>& numbers, bool all) const
{
    const FolderLock lock(folder_);
    const QString path = Path();
    Checked checked = ReadChecked(path);
    // As a set, a number given twice counts once.
    const std::set<int> chosen(numbers.begin(), numbers.end());

    QByteArray kept = HeaderLine();
    int number = 0;
    int removed = 0;
    // Only readable entries are numbered, as in Load. With entry A, an unreadable line and entry
    // B, removing 2 drops B and keeps A and the unreadable line byte for byte; `all` drops
    // unreadable lines as well.
    for (const ParsedLine& line : checked.lines) {
        if (line.entry) {
            ++number;
            if (all || chosen.count(number)) {
                ++removed;
                continue;
            }
        } else if (all) {
            continue;
        }
        kept.append(checked.bytes.constData() + line.from, line.size).append('\n');
    }
    // With no entry removed, the file isn't rewritten.
    if (removed == 0)
        return 0;

    // Checked whole: a buffered write that fails only at the commit would go unnoticed.
    const QString failure = CheckedOutput::WriteFile(path, kept);
    if (!failure.isEmpty())
        throw HistoryError(
            tr("Der Verlauf %1 ließ sich nicht neu schreiben: %2; er bleibt, wie er war.").arg(path, failure));
    // The rewritten file gets the same owner-only access that Append creates with.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return removed;
}

} // namespace kw
