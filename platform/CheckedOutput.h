// Output that counts only when every byte arrived. A whole file is written aside and
// renamed over the old one only when it is complete and on disk; a stream is written
// with every write and the final flush checked. A full disk, a file size limit or a
// closed pipe is a failure, never a short file reported as written.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>
#include <QString>

namespace kw {

class CheckedOutput {
    Q_DECLARE_TR_FUNCTIONS(CheckedOutput)

public:
    // Replaces the file at `path` with `bytes`. On failure the old file stays as it was,
    // the temporary file is removed, and the answer says why; empty on success.
    static QString WriteFile(const QString& path, const QByteArray& bytes);
    // All of `bytes` to `device`, then flushed; false when any of it did not arrive.
    static bool Write(QIODevice& device, const QByteArray& bytes);
};

} // namespace kw
