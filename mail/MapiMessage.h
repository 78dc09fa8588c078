// The Simple MAPI message as the program hands it to a mail transport: the
// descriptor layouts, the send flags and the result codes. Texts are
// zero-terminated UTF-8; an empty text is "", never a null pointer.
// The mail panel is written against this Simple MAPI shape because the design it follows
// sends that way; SendmailTransport turns the call into a message for sendmail, so the
// window's code and its result texts stay as designed while Linux does the delivery.
#pragma once

#include <cstdint>

namespace kw {

inline constexpr std::uint32_t MAPI_ORIG = 0;
inline constexpr std::uint32_t MAPI_TO = 1;

inline constexpr std::uint32_t MAPI_LOGON_UI = 0x00000001;
inline constexpr std::uint32_t MAPI_DIALOG = 0x00000008;

// A file has no place in the note text.
inline constexpr std::uint32_t MapiNoPosition = 0xFFFFFFFF;

inline constexpr std::uint32_t SUCCESS_SUCCESS = 0;
inline constexpr std::uint32_t MAPI_USER_ABORT = 1;
inline constexpr std::uint32_t MAPI_E_FAILURE = 2;
inline constexpr std::uint32_t MAPI_E_LOGON_FAILURE = 3;
inline constexpr std::uint32_t MAPI_E_DISK_FULL = 4;
inline constexpr std::uint32_t MAPI_E_INSUFFICIENT_MEMORY = 5;
inline constexpr std::uint32_t MAPI_E_ACCESS_DENIED = 6;
inline constexpr std::uint32_t MAPI_E_TOO_MANY_SESSIONS = 8;
inline constexpr std::uint32_t MAPI_E_TOO_MANY_FILES = 9;
inline constexpr std::uint32_t MAPI_E_TOO_MANY_RECIPIENTS = 10;
inline constexpr std::uint32_t MAPI_E_ATTACHMENT_NOT_FOUND = 11;
inline constexpr std::uint32_t MAPI_E_ATTACHMENT_OPEN_FAILURE = 12;
inline constexpr std::uint32_t MAPI_E_ATTACHMENT_WRITE_FAILURE = 13;
inline constexpr std::uint32_t MAPI_E_UNKNOWN_RECIPIENT = 14;
inline constexpr std::uint32_t MAPI_E_BAD_RECIPTYPE = 15;
inline constexpr std::uint32_t MAPI_E_NO_MESSAGES = 16;
inline constexpr std::uint32_t MAPI_E_INVALID_MESSAGE = 17;
inline constexpr std::uint32_t MAPI_E_TEXT_TOO_LARGE = 18;
inline constexpr std::uint32_t MAPI_E_INVALID_SESSION = 19;
inline constexpr std::uint32_t MAPI_E_TYPE_NOT_SUPPORTED = 20;
inline constexpr std::uint32_t MAPI_E_AMBIGUOUS_RECIPIENT = 21;

struct MapiRecipDesc {
    std::uint32_t ulReserved;
    std::uint32_t ulRecipClass;
    const char* lpszName;
    const char* lpszAddress;
    std::uint32_t ulEIDSize;
    void* lpEntryID;
};

struct MapiFileDesc {
    std::uint32_t ulReserved;
    std::uint32_t flFlags;
    std::uint32_t nPosition;
    const char* lpszPathName;
    const char* lpszFileName;
    void* lpFileType;
};

struct MapiMessage {
    std::uint32_t ulReserved;
    const char* lpszSubject;
    const char* lpszNoteText;
    const char* lpszMessageType;
    const char* lpszDateReceived;
    const char* lpszConversationID;
    std::uint32_t flFlags;
    MapiRecipDesc* lpOriginator;
    std::uint32_t nRecipCount;
    MapiRecipDesc* lpRecips;
    std::uint32_t nFileCount;
    MapiFileDesc* lpFiles;
};

} // namespace kw
