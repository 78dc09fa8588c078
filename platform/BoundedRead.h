// Reading a small file that someone else may have put in our way: the open never
// blocks (a named pipe without a writer), only a regular file is accepted (no device,
// no pipe, no folder), and no more than a fixed number of bytes is read, so neither a
// huge file nor an endless one can exhaust the memory.
#pragma once

#include "platform/FileDescriptor.h"

#include <QByteArray>
#include <QString>

namespace kw {

struct BoundedContent {
    QByteArray bytes;      // the first bytes of the file, at most the limit
    bool complete = false; // false when the file holds more than the limit
};

// Raises EInOutError: with the system's error number when opening or reading fails,
// and as a denied access when the name does not lead to a regular file.
BoundedContent ReadRegularFile(const QString& path, qsizetype limit);

// Opens `path` as ReadRegularFile does, for a caller that reads a long file piece by
// piece with a bound of its own (a line's length, say).
FileDescriptor OpenRegularFile(const QString& path);

// Opens `name` inside the folder open as `directoryFd` without following a symbolic
// link at its end (the folder itself must have been opened the same way), for the
// caller to read with its own bound. Raises EInOutError like ReadRegularFile: ELOOP
// for a link, EACCES for anything but a regular file.
FileDescriptor OpenRegularFileAt(int directoryFd, const QByteArray& name);

} // namespace kw
