/*
 * Maps a send's result code to a translated sentence through a single switch. The German literals
 * are the lookup keys as well as the fallback, so changing one detaches its existing translation.
 */
#include "mail/MapiResultText.h"

#include "mail/MapiMessage.h"

#include <QCoreApplication>

namespace kw {

QString MapiResultText(std::uint32_t code)
{
    switch (code) {
    // SendmailTransport also returns this code when no usable mail program is found or it reports
    // a missing configuration, not just for a cancelled send.
    case MAPI_USER_ABORT:
        return QCoreApplication::translate("MapiResultText",
                                           "Benutzer hat Senden abgebrochen oder MAPI nicht installiert.");
    case MAPI_E_FAILURE:
        return QCoreApplication::translate("MapiResultText", "Unbekannter Fehler.");
    case MAPI_E_LOGON_FAILURE:
        return QCoreApplication::translate("MapiResultText", "Benutzerlogin (z.B. bei Outlook) fehlgeschlagen.");
    case MAPI_E_INSUFFICIENT_MEMORY:
        return QCoreApplication::translate("MapiResultText", "Nicht genug Speicher.");
    case MAPI_E_TOO_MANY_FILES:
        return QCoreApplication::translate("MapiResultText", "Zu viele Dateien zum Anhängen.");
    case MAPI_E_TOO_MANY_RECIPIENTS:
        return QCoreApplication::translate("MapiResultText", "Zu viele Empfänger angegeben.");
    case MAPI_E_ATTACHMENT_NOT_FOUND:
        return QCoreApplication::translate("MapiResultText", "Datei zum Anhängen nicht gefunden");
    case MAPI_E_ATTACHMENT_OPEN_FAILURE:
        return QCoreApplication::translate("MapiResultText", "Datei zum Anhängen konnte nicht geöffnet werden.");
    // SendmailTransport gives this for a recipient with an empty address and for one the mail
    // program rejects.
    case MAPI_E_UNKNOWN_RECIPIENT:
        return QCoreApplication::translate(
            "MapiResultText",
            "Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)");
    case MAPI_E_BAD_RECIPTYPE:
        return QCoreApplication::translate("MapiResultText", "Empfängertyp nicht MAPI_TO, MAPI_CC oder MAPI_BCC.");
    case MAPI_E_TEXT_TOO_LARGE:
        return QCoreApplication::translate("MapiResultText", "Text zu groß.");
    case MAPI_E_AMBIGUOUS_RECIPIENT:
        return QCoreApplication::translate(
            "MapiResultText", "Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)");
    // Failures such as MAPI_E_DISK_FULL land here together with SUCCESS_SUCCESS, so an empty text
    // does not prove success; callers must test the code itself.
    default:
        return QString();
    }
}

} // namespace kw
