#include "history/HistoryFile.h"

#include "history/HistoryError.h"

#include "platform/CheckedOutput.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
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
    explicit FolderLock(const QString& folder)
    {
        if (!QDir().mkpath(folder))
            throw HistoryError(HistoryFile::tr("Der Ordner %1 für den Verlauf ließ sich nicht anlegen.").arg(folder));
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(HistoryFile::LockName)));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            const int error = errno;
            if (fd_ >= 0)
                ::close(fd_);
            throw HistoryError(HistoryFile::tr("Der Verlauf ließ sich nicht sperren: %1.").arg(SystemText(error)));
        }
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

enum class HeaderKind { Ours, Newer, Foreign };

HeaderKind ReadHeader(const QByteArray& line, int* format)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    const QJsonValue value = document.object().value(QString::fromLatin1(HistoryFile::HeaderKey));
    if (error.error != QJsonParseError::NoError || !document.isObject() || !value.isDouble() || value.toDouble() < 1)
        return HeaderKind::Foreign;
    *format = value.toInt();
    return *format > HistoryFile::Format ? HeaderKind::Newer : HeaderKind::Ours;
}

QByteArray HeaderLine()
{
    return QByteArray("{\"") + HistoryFile::HeaderKey + "\":" + QByteArray::number(HistoryFile::Format) + "}\n";
}

QString NewerText(const QString& path, int format)
{
    return HistoryFile::tr("Der Verlauf %1 hat das neuere Format %2; diese Version kennt nur Format %3 und lässt "
                           "ihn unverändert.")
        .arg(path)
        .arg(format)
        .arg(HistoryFile::Format);
}

// Renames a file that is no history aside, next to it, under a name that says so.
QString SetAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".beschaedigt-") + stamp;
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

RawFile ReadRaw(const QString& path)
{
    RawFile raw;
    QFile file(path);
    if (!file.exists())
        return raw;
    raw.exists = true;
    if (!file.open(QIODevice::ReadOnly))
        throw HistoryError(HistoryFile::tr("Der Verlauf %1 ließ sich nicht lesen: %2.").arg(path, file.errorString()));
    if (file.size() > MaxFileBytes)
        throw HistoryError(HistoryFile::tr("Der Verlauf %1 ist größer als %2 MB und wird nicht gelesen.")
                               .arg(path)
                               .arg(MaxFileBytes / (1024 * 1024)));
    raw.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw HistoryError(HistoryFile::tr("Der Verlauf %1 ließ sich nicht lesen: %2.").arg(path, file.errorString()));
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
    qsizetype headerEnd = raw.bytes.indexOf('\n');
    if (headerEnd < 0)
        headerEnd = raw.bytes.size();
    int format = 0;
    switch (ReadHeader(raw.bytes.left(headerEnd), &format)) {
    case HeaderKind::Newer:
        throw HistoryNewerFormatError(NewerText(path, format));
    case HeaderKind::Foreign:
        checked.notice = SetAsideText(path, SetAside(path));
        return checked;
    case HeaderKind::Ours:
        break;
    }
    checked.lines = ParseBody(raw.bytes, headerEnd + 1);
    checked.bytes = std::move(raw.bytes);
    return checked;
}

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
    const QByteArray name = QFile::encodeName(path);

    // Checks the header of a file already there; a foreign one goes aside first.
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && status.st_size > 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw HistoryError(tr("Der Verlauf %1 ließ sich nicht lesen: %2.").arg(path, file.errorString()));
        int format = 0;
        switch (ReadHeader(file.readLine(4096).trimmed(), &format)) {
        case HeaderKind::Newer:
            throw HistoryNewerFormatError(NewerText(path, format));
        case HeaderKind::Foreign:
            file.close();
            SetAside(path);
            break;
        case HeaderKind::Ours:
            break;
        }
    }

    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw HistoryError(tr("Der Verlauf %1 ließ sich nicht öffnen: %2.").arg(path, SystemText(errno)));
    const auto closeFd = [fd] { ::close(fd); };
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        closeFd();
        throw HistoryError(tr("Der Verlauf %1 ließ sich nicht öffnen: %2.").arg(path, SystemText(error)));
    }

    QByteArray bytes;
    if (opened.st_size == 0) {
        bytes = HeaderLine();
    } else {
        // A line torn by an earlier crash is ended first, so that it damages no other entry.
        char last = '\n';
        if (::pread(fd, &last, 1, opened.st_size - 1) == 1 && last != '\n')
            bytes = "\n";
    }
    bytes += entry.Line() + '\n';
    try {
        WriteAll(fd, bytes, path);
        if (::fsync(fd) != 0)
            throw HistoryError(
                tr("Der Eintrag ließ sich nicht in den Verlauf %1 schreiben: %2.").arg(path, SystemText(errno)));
    } catch (...) {
        // Back to the last complete entry: the next one starts on a clean line.
        [[maybe_unused]] const int ignored = ::ftruncate(fd, opened.st_size);
        closeFd();
        throw;
    }
    closeFd();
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
    const std::set<int> chosen(numbers.begin(), numbers.end());

    QByteArray kept = HeaderLine();
    int number = 0;
    int removed = 0;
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
    if (removed == 0)
        return 0;

    // Checked whole: a buffered write that fails only at the commit would go unnoticed.
    const QString failure = CheckedOutput::WriteFile(path, kept);
    if (!failure.isEmpty())
        throw HistoryError(
            tr("Der Verlauf %1 ließ sich nicht neu schreiben: %2; er bleibt, wie er war.").arg(path, failure));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return removed;
}

} // namespace kw
