// The one door for a file that someone else may have put in our way (a user, a mail, a
// server, another program): the open never blocks (a named pipe without a writer), only a
// regular file is accepted after the open, judged on the open descriptor (no device, no
// pipe, no folder, whatever a link's name says), and no more than a fixed number of bytes is
// read, counted while reading (a device's size says nothing), so neither a huge file nor an
// endless one can exhaust the memory. A new reader of such a file goes through here.
#pragma once

#include "platform/Exceptions.h"
#include "platform/FileDescriptor.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace kw {

struct BoundedContent {
    QByteArray bytes;      // the first bytes of the file, at most the limit
    bool complete = false; // false when the file holds more than the limit
};

// A name that leads to something other than a regular file. It is a denied access to a
// caller that knows only EInOutError (the window's texts stay "Dateizugriff verweigert");
// a reader that can say more names the kind through Reason().
class NotRegularFileError : public EInOutError {
    Q_DECLARE_TR_FUNCTIONS(NotRegularFileError)

public:
    enum class Kind { Folder, Device, Pipe, Socket, Other };
    explicit NotRegularFileError(Kind kind) : EInOutError(EACCES), kind_(kind) {}
    Kind FileKind() const { return kind_; }
    // "keine gewöhnliche Datei, sondern ein Ordner", for a sentence about the file.
    QString Reason() const;

    static Kind KindOf(mode_t mode);

private:
    Kind kind_;
};

// The reason an open or read failed, for a sentence: the kind of a file that is none, the
// system's text otherwise.
QString ReadFailureText(const EInOutError& error);

// Raises EInOutError: with the system's error number when opening or reading fails, and
// NotRegularFileError when the name does not lead to a regular file.
BoundedContent ReadRegularFile(const QString& path, qsizetype limit);

// Reads what is left of an open file, at most `limit` bytes, in the same way.
BoundedContent ReadBounded(int fd, qsizetype limit);

// Opens `path` as ReadRegularFile does, for a caller that reads a long file piece by
// piece with a bound of its own (a line's length, say).
FileDescriptor OpenRegularFile(const QString& path);

// Opens `name` inside the folder open as `directoryFd` without following a symbolic
// link at its end (the folder itself must have been opened the same way), for the
// caller to read with its own bound. Raises EInOutError like ReadRegularFile: ELOOP
// for a link, NotRegularFileError for anything but a regular file.
FileDescriptor OpenRegularFileAt(int directoryFd, const QByteArray& name);

// The door for writing a file of our own that grows (the history): opened for reading and
// appending, created with `mode` when missing, never blocking, and only a regular file. The
// caller recognises what is there as its own before it appends.
FileDescriptor OpenRegularFileToAppend(const QString& path, mode_t mode);

} // namespace kw
