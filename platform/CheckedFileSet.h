// Several files that are replaced together, as far as a file system allows: every new
// file is written completely beside its target first, and only when all of them are on
// disk are they renamed over their targets, in the order they were staged. A write that
// fails (a full disk, a file size limit, no right) leaves every old file as it was and no
// temporary file behind. A reader who follows a link from a file staged later to one
// staged earlier therefore never finds it missing.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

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
    // The same for a file too large to hold at once: `produce` hands its content piece by
    // piece to the writer it is given, which answers false once a write has failed (the
    // rest is then dropped, and `produce` may stop early).
    using Writer = std::function<bool(QByteArrayView)>;
    QString Stage(const QString& path, const std::function<void(const Writer&)>& produce);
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
