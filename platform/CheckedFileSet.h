// Several files that are replaced together, as far as a file system allows: every new
// file is written completely beside its target first, and only when all of them are on
// disk are they renamed over their targets, in the order they were staged. A write that
// fails (a full disk, a file size limit, no right) leaves every old file as it was and no
// temporary file behind. A reader who follows a link from a file staged later to one
// staged earlier therefore never finds it missing.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

namespace kw {

class CheckedFileSet {
    Q_DECLARE_TR_FUNCTIONS(CheckedFileSet)

public:
    CheckedFileSet() = default;
    ~CheckedFileSet();
    CheckedFileSet(const CheckedFileSet&) = delete;
    CheckedFileSet& operator=(const CheckedFileSet&) = delete;

    // Writes `bytes` into a new file beside `path`. On failure nothing of it is
    // left, and the answer says why; empty on success.
    QString Stage(const QString& path, const QByteArray& bytes);
    // Brings every staged file to disk, then renames each over its target, in the order
    // staged; empty on success.
    // On a failure the files renamed so far stay new and the rest are removed.
    QString Commit();
    // The target that the last failure concerned.
    const QString& FailedPath() const { return failedPath_; }

private:
    void Discard();

    struct Staged {
        QString temporary;
        QString target;
    };
    QList<Staged> staged_;
    QString failedPath_;
};

} // namespace kw
