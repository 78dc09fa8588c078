#include "platform/CheckedOutput.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

namespace kw {

QString CheckedOutput::WriteFile(const QString& path, const QByteArray& bytes)
{
    // A device, a pipe or a folder would be replaced by a file, or written to without the
    // rename that keeps a reader from a half-written copy.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return tr("keine gewöhnliche Datei");
    QSaveFile file(path);
    // Unbuffered, so that a failed write is seen at the write: commit() does not notice a
    // write that fails only when a buffer is flushed on closing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 written = file.write(bytes);
    // A short write (the size limit or the disk reached part-way) sets no error by itself.
    if (written != bytes.size() || !file.flush()) {
        const QString why = file.error() != QFileDevice::NoError
            ? file.errorString()
            : tr("nur %1 von %2 Bytes geschrieben").arg(std::max<qint64>(written, 0)).arg(bytes.size());
        file.cancelWriting();
        file.commit(); // refuses, and removes the temporary file
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

bool CheckedOutput::Write(QIODevice& device, const QByteArray& bytes)
{
    if (device.write(bytes) != bytes.size())
        return false;
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush() && file->error() == QFileDevice::NoError;
    return true;
}

} // namespace kw
