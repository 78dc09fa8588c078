/*
 * Builds the German texts of the run-time errors and stores them in the base class, once as a
 * QString and once as UTF-8 for what().
 */
#include "platform/Exceptions.h"

#include <cerrno>

namespace kw {

// message_ is declared before utf8_ and so is initialised first; utf8_ must be made from the
// member, since the parameter has been moved from.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

EInOutError::EInOutError(int errorCode) : Exception(TextFor(errorCode)), errorCode_(errorCode) {}

QString EInOutError::TextFor(int errorCode)
{
    switch (errorCode) {
    case ENOENT:
        return Exception::tr("Datei nicht gefunden");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: // replacing a folder by a file is refused like a denied access
        return Exception::tr("Dateizugriff verweigert");
    // Other errors show their bare number, 28 as "E/A-Fehler 28".
    default:
        return Exception::tr("E/A-Fehler %1").arg(errorCode);
    }
}

EConvertError EConvertError::InvalidInteger(const QString& text)
{
    return EConvertError(Exception::tr("'%1' ist kein gültiger Integerwert").arg(text));
}

EZeroDivide::EZeroDivide() : Exception(Exception::tr("Gleitkommadivision durch Null")) {}

EFCreateError::EFCreateError(const QString& fileName)
    : Exception(Exception::tr("Datei %1 kann nicht erstellt werden").arg(fileName))
{}

EWriteError::EWriteError(const QString& fileName)
    : Exception(Exception::tr("Fehler beim Schreiben der Datei %1").arg(fileName))
{}

} // namespace kw
