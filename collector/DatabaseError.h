// A failure of the collector's database: unreachable, locked, refused, damaged, missing,
// or a schema of a later program version. The kind tells a passing trouble (try again
// later) from one that needs the operator; the command turns it into an exit code.
#pragma once

#include "platform/Exceptions.h"

class QSqlError;

namespace kw {

class DatabaseError : public Exception {
public:
    enum class Kind {
        Temporary,  // locked, busy, unreachable, timed out
        Missing,    // a reading command found no database
        Damaged,    // no database of ours, or a corrupt one
        InOut,      // the file cannot be read or written (disk full, I/O error, a folder)
        Permission, // no right to read or write it, or refused by the server
        Config,     // a later schema, a missing driver
        Usage,      // a connection text that must not be used (a password in it)
        Refused,    // this one record broke a rule of the database (a constraint, a trigger)
    };
    explicit DatabaseError(const QString& message, Kind kind = Kind::Temporary);
    Kind ErrorKind() const { return kind_; }

    // SQLite's result codes and PostgreSQL's SQLSTATE classes, as the operator must act on them.
    static Kind KindOf(bool sqlite, const QSqlError& error);

private:
    Kind kind_;
};

} // namespace kw
