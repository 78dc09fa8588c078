// The working directory, in which the best-result file lives. Passed in rather than
// reached globally, so that tests can give each window a folder of its own.
#pragma once

#include <QString>

namespace kw {

class WorkingDirectory {
public:
    virtual ~WorkingDirectory() = default;
    virtual QString Current() const = 0;
    // Returns false when the folder cannot be entered; the old one stays.
    virtual bool SetCurrent(const QString& path) = 0;

    // A name relative to the working directory as an absolute path.
    QString FilePath(const QString& relativeName) const;
};

// The process's own working directory.
class ProcessWorkingDirectory : public WorkingDirectory {
public:
    QString Current() const override;
    bool SetCurrent(const QString& path) override;
};

// A working directory of its own that leaves the process's alone.
class DetachedWorkingDirectory : public WorkingDirectory {
public:
    explicit DetachedWorkingDirectory(QString path) : path_(std::move(path)) {}
    QString Current() const override { return path_; }
    bool SetCurrent(const QString& path) override;

private:
    QString path_;
};

} // namespace kw
