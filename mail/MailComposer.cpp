#include "mail/MailComposer.h"

#include "mail/GMimeSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace kw {
namespace {

// GMime would choose ISO-8859-1 for a name like "Jürgen"; collectors read UTF-8.
constexpr const char* Charset = "utf-8";

// A name that holds "=?" would be read back as encoded-words where it only looks like
// them; GMime encodes a name for its eight-bit characters alone, so such a name is
// encoded here, whole, as RFC 2047 words of UTF-8 in base64 (each at most 75 characters,
// split between characters), which GMime then writes as they are.
QByteArray EncodedName(const QByteArray& name)
{
    if (!name.contains("=?"))
        return name;
    constexpr qsizetype MaxBytes = 45; // 60 characters of base64 in a word of 72
    QList<QByteArray> words;
    for (qsizetype at = 0; at < name.size();) {
        qsizetype end = std::min(at + MaxBytes, name.size());
        while (end < name.size() && end > at + 1 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end; // not inside a character
        words << "=?utf-8?b?" + name.mid(at, end - at).toBase64() + "?=";
        at = end;
    }
    return words.join(' ');
}

void AddMailbox(GMimeMessage* message, GMimeAddressType type, const MapiRecipDesc& recipient)
{
    const QByteArray name = EncodedName(MailComposer::HeaderSafe(recipient.lpszName));
    const QByteArray address = MailComposer::HeaderSafe(recipient.lpszAddress);
    InternetAddress* mailbox = internet_address_mailbox_new(name.constData(), address.constData());
    internet_address_set_charset(mailbox, Charset);
    internet_address_list_add(g_mime_message_get_addresses(message, type), mailbox);
    g_object_unref(mailbox);
}

// The memory stream copies the buffer, so the bytes may go away after the call. The wrapper keeps
// the stream alive once the local pointer releases it.
GMimeDataWrapper* Content(const QByteArray& bytes)
{
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    return g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT);
}

GMimeObject* TextPart(const char* text)
{
    GMimeTextPart* part = g_mime_text_part_new_with_subtype("plain");
    g_mime_text_part_set_charset(part, Charset);
    const QByteArray body(text ? text : "");
    GPtr<GMimeDataWrapper> content(Content(body));
    g_mime_part_set_content(GMIME_PART(part), content.get());
    // GMime scans the content to pick the encoding, so the content must already be set. Plain
    // ASCII with short lines can stay as it is, while "Jürgen" needs an encoding that fits into 7
    // bits.
    g_mime_part_set_content_encoding(
        GMIME_PART(part), g_mime_part_get_best_content_encoding(GMIME_PART(part), GMIME_ENCODING_CONSTRAINT_7BIT));
    return GMIME_OBJECT(part);
}

GMimeObject* FilePart(const MapiFileDesc& file, const QByteArray& bytes)
{
    // Without a display name the last component of the path is used: "/tmp/x/a.json" gives
    // "a.json".
    QByteArray name = MailComposer::HeaderSafe(file.lpszFileName);
    if (name.isEmpty())
        name = QFileInfo(QString::fromUtf8(file.lpszPathName ? file.lpszPathName : "")).fileName().toUtf8();
    // The command line's report goes along as JSON; every other file, the result file
    // among them, stays an octet stream as it always was.
    const bool json = name.toLower().endsWith(".json");
    GMimePart* part = g_mime_part_new_with_type("application", json ? "json" : "octet-stream");
    GPtr<GMimeDataWrapper> content(Content(bytes));
    g_mime_part_set_content(part, content.get());
    // Base64 carries arbitrary bytes, so zero bytes and line ends in a file arrive unchanged.
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
    if (!name.isEmpty())
        g_mime_part_set_filename(part, name.constData());
    return GMIME_OBJECT(part);
}

// The sender address's domain: the mail says nothing of the machine it was written on
// (GMime's own choice would be the host name). Without a usable address, "localhost".
QByteArray MessageIdDomain(const MapiRecipDesc* originator)
{
    const QByteArray address = MailComposer::HeaderSafe(originator ? originator->lpszAddress : nullptr);
    // The last "@" counts because a quoted local part may hold one too: "a@b"@example.com gives
    // example.com.
    const qsizetype at = address.lastIndexOf('@');
    const QByteArray domain = at < 0 ? QByteArray() : address.mid(at + 1);
    // One character outside letters, digits, dot and hyphen rejects the whole domain, so a domain
    // with an umlaut ends as localhost too.
    for (char c : domain) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!allowed)
            return "localhost";
    }
    return domain.isEmpty() ? QByteArray("localhost") : domain;
}

} // namespace

QByteArray MailComposer::HeaderSafe(const char* text)
{
    QByteArray result;
    if (!text)
        return result;
    for (const char* p = text; *p; ++p) {
        // Compared as unsigned, because the bytes of a UTF-8 "ü" would be negative in a signed
        // char and get dropped. "A\r\nBcc: x" becomes "ABcc: x", a single line.
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != 0x7F)
            result.append(char(c));
    }
    return result;
}

QByteArray MailComposer::Compose(const MapiMessage& message, const QList<QByteArray>& attachments)
{
    InitGMime();
    GPtr<GMimeMessage> mail(g_mime_message_new(TRUE));

    if (message.lpOriginator)
        AddMailbox(mail.get(), GMIME_ADDRESS_TYPE_FROM, *message.lpOriginator);
    // Every recipient is written as To; ulRecipClass is not looked at here, so the caller has to
    // check it.
    for (std::uint32_t i = 0; i < message.nRecipCount; ++i)
        AddMailbox(mail.get(), GMIME_ADDRESS_TYPE_TO, message.lpRecips[i]);
    g_mime_message_set_subject(mail.get(), HeaderSafe(message.lpszSubject).constData(), Charset);

    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(mail.get(), now);
    g_date_time_unref(now);
    char* messageId = g_mime_utils_generate_message_id(MessageIdDomain(message.lpOriginator).constData());
    g_mime_message_set_message_id(mail.get(), messageId);
    g_free(messageId);

    GPtr<GMimeObject> text(TextPart(message.lpszNoteText));
    if (message.nFileCount == 0) {
        g_mime_message_set_mime_part(mail.get(), text.get());
    } else {
        GPtr<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(mixed.get(), text.get());
        for (std::uint32_t i = 0; i < message.nFileCount; ++i) {
            // value() gives an empty array for an index past the end, so a list shorter than
            // nFileCount yields an empty attachment instead of an invalid access.
            GPtr<GMimeObject> file(FilePart(message.lpFiles[i], attachments.value(qsizetype(i))));
            g_mime_multipart_add(mixed.get(), file.get());
        }
        g_mime_message_set_mime_part(mail.get(), GMIME_OBJECT(mixed.get()));
    }

    GPtr<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(mail.get()), g_mime_format_options_get_default(), out.get());
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    // The stream owns the byte array, so the result is a deep copy made before the stream is
    // released on return.
    return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
}

} // namespace kw
