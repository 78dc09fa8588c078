// The stability test's journal on disk: one line per event, appended and forced to
// disk (fdatasync) before the call returns, so that a crash or a reset a moment later
// leaves every line before it readable. A journal holds one test: it begins in a new or
// empty file (or one the user asked to replace), never after a stranger's lines or an
// earlier run's, which would read back as one test. Its head must fit, or the test does
// not start; a write that fails later (a full disk, a size limit) does not stop the test:
// the torn part is cut off again, one last line says why the journal ends there, and the
// warning is given once.
#pragma once

#include "stability/StabilityError.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>
#include <sys/types.h>

namespace kw {

// The file named for a new journal holds something already.
class JournalExistsError : public StabilityError {
public:
    using StabilityError::StabilityError;
};

class JournalFile {
    Q_DECLARE_TR_FUNCTIONS(JournalFile)

public:
    using WriteFunction = std::function<ssize_t(int fd, const char* data, size_t size)>;
    // Keeps `length` bytes from `offset` on disk without growing the file: fallocate's
    // return value and errno.
    using ReserveFunction = std::function<int(int fd, off_t offset, off_t length)>;

    enum class Opening {
        New,      // a new or empty file; anything else is refused with JournalExistsError
        Replace,  // a regular file's content goes
        Continue, // a journal read back, cut to `keepBytes` (a torn last line goes)
    };

    // Opens `path`, creating it. Throws StabilityError when it cannot be written, also
    // when the size limit of the process (ulimit -f) or the disk leaves no room for a head.
    JournalFile(const QString& path, std::function<void(const QString&)> warn, Opening opening = Opening::New,
                qint64 keepBytes = 0, WriteFunction write = {}, ReserveFunction reserve = {});
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // The first lines of a run (the start, or a crash and a resume), before the test
    // begins: throws StabilityError and leaves the file as it was when they do not fit.
    void Head(const QList<QByteArray>& lines);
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
    ReserveFunction reserve_;
    int fd_ = -1;
    off_t good_ = 0; // the length through the last whole line
    off_t reservedTo_ = 0;
    bool cut_ = false;
    mutable std::mutex mutex_;
};

} // namespace kw
