/*
 * Resolves names against a current folder that is either the process's own or a path held in the
 * object.
 */
#include "platform/WorkingDirectory.h"

#include <QDir>
#include <QFileInfo>

namespace kw {

QString WorkingDirectory::FilePath(const QString& relativeName) const
{
    return QDir(Current()).filePath(relativeName);
}

QString ProcessWorkingDirectory::Current() const
{
    return QDir::currentPath();
}

bool ProcessWorkingDirectory::SetCurrent(const QString& path)
{
    return QDir::setCurrent(path);
}

bool DetachedWorkingDirectory::SetCurrent(const QString& path)
{
    // A relative path starts from the held folder, while an absolute one replaces it.
    const QFileInfo info(QDir(path_).filePath(path));
    if (!info.isDir())
        return false;
    // Stored as absolute, so later changes of the process's folder cannot shift it.
    path_ = info.absoluteFilePath();
    return true;
}

} // namespace kw
