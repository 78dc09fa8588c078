#include "collector/DatabaseError.h"

#include <QSqlError>

namespace kw {

DatabaseError::DatabaseError(const QString& message, Kind kind) : Exception(message), kind_(kind) {}

DatabaseError::Kind DatabaseError::KindOf(bool sqlite, const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (sqlite) {
        switch (code.toInt() & 0xFF) {
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return Kind::Damaged;
        case 3:  // SQLITE_PERM
        case 8:  // SQLITE_READONLY
        case 23: // SQLITE_AUTH
            return Kind::Permission;
        case 10: // SQLITE_IOERR
        case 13: // SQLITE_FULL
        case 14: // SQLITE_CANTOPEN
            return Kind::InOut;
        case 18: // SQLITE_TOOBIG
        case 19: // SQLITE_CONSTRAINT, also a trigger's RAISE
        case 20: // SQLITE_MISMATCH
            return Kind::Refused;
        default: // busy, locked, out of memory, and whatever else may pass
            return Kind::Temporary;
        }
    }
    if (code.startsWith(QLatin1String("28")) || code == QLatin1String("42501") || code == QLatin1String("25006"))
        return Kind::Permission;
    if (code == QLatin1String("3D000"))
        return Kind::Missing;
    if (code.startsWith(QLatin1String("XX")))
        return Kind::Damaged;
    // Data exceptions, integrity constraints and a trigger's RAISE EXCEPTION: this record only.
    if (code.startsWith(QLatin1String("22")) || code.startsWith(QLatin1String("23"))
        || code.startsWith(QLatin1String("P0")))
        return Kind::Refused;
    return Kind::Temporary;
}

} // namespace kw
