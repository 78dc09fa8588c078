// An open file descriptor that is closed on every path out of a scope. Close()
// closes it early where the result of close() matters (a save), and reports a
// failure as the platform's input/output error.
#pragma once

#include "platform/Exceptions.h"

#include <cerrno>
#include <unistd.h>

namespace kw {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    int Get() const { return fd_; }
    void Close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throw EInOutError(errno);
    }

private:
    int fd_;
};

} // namespace kw
