/*
 * Parses the bytes of a mail with GMime and copies what the tests compare into a plain MimeMail.
 * ReadMime takes the headers, address lists and top content type from the parsed message itself,
 * then has GMime walk the parts and call Visit, which fills in the body and the attachments
 * through the MimeMail pointer it is handed. The small helpers turn GMime's strings and streams
 * into Qt values, so nothing in the result points into GMime objects once those are released.
 */
#include "MimeReader.h"

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace kw::test {
namespace {

QString Text(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}

// For the strings GMime hands over to the caller.
QString OwnedText(char* text)
{
    // The copy must exist before g_free releases the source.
    const QString result = Text(text);
    g_free(text);
    return result;
}

QByteArray Decoded(GMimePart* part)
{
    GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
    // A part without content has no wrapper and gives empty bytes.
    if (!wrapper)
        return QByteArray();
    GMimeStream* out = g_mime_stream_mem_new();
    // This undoes the transfer encoding, so a base64 part comes out as the bytes that were
    // attached.
    g_mime_data_wrapper_write_to_stream(wrapper, out);
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
    // The byte array belongs to the stream, so it is copied before the stream is released.
    QByteArray result(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
    g_object_unref(out);
    return result;
}

void Addresses(InternetAddressList* list, QStringList& names, QStringList& addresses)
{
    for (int i = 0; list && i < internet_address_list_length(list); ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        // Both lists grow together, so index i names the same entry in each; a group has no
        // address and takes a placeholder.
        names << Text(internet_address_get_name(address));
        addresses << (INTERNET_ADDRESS_IS_MAILBOX(address)
                          ? Text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))
                          : QStringLiteral("<group>"));
    }
}

void Visit(GMimeObject* parent, GMimeObject* part, gpointer data)
{
    (void)parent;
    auto* mail = static_cast<MimeMail*>(data);
    // The walk also reaches containers such as multipart/mixed, which carry no content of their
    // own.
    if (!GMIME_IS_PART(part))
        return;
    GMimePart* leaf = GMIME_PART(part);
    GMimeContentType* type = g_mime_object_get_content_type(part);
    const QString mimeType = OwnedText(g_mime_content_type_get_mime_type(type)).toLower();
    if (g_mime_part_is_attachment(leaf)) {
        mail->attachments << MimeAttachment{
            Text(g_mime_part_get_filename(leaf)), mimeType,
            Text(g_mime_content_encoding_to_string(g_mime_part_get_content_encoding(leaf))), Decoded(leaf)};
    } else if (mimeType == QLatin1String("text/plain") && mail->body.isEmpty()) {
        // Decoded as UTF-8 whatever the part declares; the declared charset is kept separately for
        // the test to check.
        mail->body = QString::fromUtf8(Decoded(leaf));
        mail->bodyCharset = Text(g_mime_object_get_content_type_parameter(part, "charset")).toLower();
    }
}

} // namespace

MimeMail ReadMime(const QByteArray& message)
{
    g_mime_init();
    MimeMail mail;
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(message.constData(), size_t(message.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* parsed = g_mime_parser_construct_message(parser, nullptr);
    // The message is a reference of its own, so parser and stream can go before the null check and
    // neither return path leaks them.
    g_object_unref(parser);
    g_object_unref(stream);
    if (!parsed)
        return mail;
    mail.parsed = true;

    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(parsed));
    for (int i = 0; i < g_mime_header_list_get_count(headers); ++i)
        mail.headerNames << Text(g_mime_header_get_name(g_mime_header_list_get_header_at(headers, i)));
    Addresses(g_mime_message_get_from(parsed), mail.fromNames, mail.fromAddresses);
    Addresses(g_mime_message_get_to(parsed), mail.toNames, mail.toAddresses);
    mail.ccCount = internet_address_list_length(g_mime_message_get_cc(parsed));
    mail.bccCount = internet_address_list_length(g_mime_message_get_bcc(parsed));
    mail.subject = Text(g_mime_message_get_subject(parsed));
    if (GMimeObject* body = g_mime_message_get_mime_part(parsed))
        mail.topType = OwnedText(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(body))).toLower();
    g_mime_message_foreach(parsed, Visit, &mail);
    g_object_unref(parsed);
    return mail;
}

} // namespace kw::test
