// The stability test's journal on disk: one line per event, appended and forced to
// disk (fdatasync) before the call returns, so that a crash or a reset a moment later
// leaves every line before it readable. A write that fails (a full disk, a size limit)
// does not stop the test: the torn part is cut off again, one last line says why the
// journal ends there, and the warning is given once.
#pragma once

#include <QCoreApplication>
#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <sys/types.h>

namespace kw {

class JournalFile {
    Q_DECLARE_TR_FUNCTIONS(JournalFile)

public:
    using WriteFunction = std::function<ssize_t(int fd, const char* data, size_t size)>;

    // Opens `path` for appending, creating it. Throws StabilityError when it cannot be
    // written; `keepBytes` cuts an existing file to that length first (a torn last line).
    JournalFile(const QString& path, std::function<void(const QString&)> warn, qint64 keepBytes = -1,
                WriteFunction write = {});
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // One line without its newline; from any thread.
    void Append(const QByteArray& line);
    // Whether a write failed and the journal ends early.
    bool Cut() const;

    // The last line of a journal cut short: `reason` is the system's message.
    static QByteArray CutLine(const QString& reason);
    // Space kept in reserve past the end, so that the cut line fits on a full disk.
    static constexpr off_t Reserve = 4096;

private:
    bool WriteAll(const QByteArray& bytes);
    void CutShort(int error);
    bool Reserved(); // false with errno set when no space could be kept in reserve

    QString path_;
    std::function<void(const QString&)> warn_;
    WriteFunction write_;
    int fd_ = -1;
    off_t good_ = 0; // the length through the last whole line
    off_t reservedTo_ = 0;
    bool cut_ = false;
    mutable std::mutex mutex_;
};

} // namespace kw
