#include "mail/MapiResultText.h"

#include "mail/MapiMessage.h"

namespace kw {

QString MapiResultText(std::uint32_t code)
{
    switch (code) {
    case MAPI_USER_ABORT:
        return QStringLiteral("Benutzer hat Senden abgebrochen oder MAPI nicht installiert.");
    case MAPI_E_FAILURE:
        return QStringLiteral("Unbekannter Fehler.");
    case MAPI_E_LOGON_FAILURE:
        return QStringLiteral("Benutzerlogin (z.B. bei Outlook) fehlgeschlagen.");
    case MAPI_E_INSUFFICIENT_MEMORY:
        return QStringLiteral("Nicht genug Speicher.");
    case MAPI_E_TOO_MANY_FILES:
        return QStringLiteral("Zu viele Dateien zum Anhängen.");
    case MAPI_E_TOO_MANY_RECIPIENTS:
        return QStringLiteral("Zu viele Empfänger angegeben.");
    case MAPI_E_ATTACHMENT_NOT_FOUND:
        return QStringLiteral("Datei zum Anhängen nicht gefunden");
    case MAPI_E_ATTACHMENT_OPEN_FAILURE:
        return QStringLiteral("Datei zum Anhängen konnte nicht geöffnet werden.");
    case MAPI_E_UNKNOWN_RECIPIENT:
        return QStringLiteral(
            "Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)");
    case MAPI_E_BAD_RECIPTYPE:
        return QStringLiteral("Empfängertyp nicht MAPI_TO, MAPI_CC oder MAPI_BCC.");
    case MAPI_E_TEXT_TOO_LARGE:
        return QStringLiteral("Text zu groß.");
    case MAPI_E_AMBIGUOUS_RECIPIENT:
        return QStringLiteral("Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)");
    default:
        return QString();
    }
}

} // namespace kw
