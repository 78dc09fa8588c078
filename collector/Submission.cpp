/*
 * Turns one raw message into a Submission that is either accepted with its result or rejected with
 * a reason and the message bytes. FromMessage sets the key, lets the guard look at the bytes, and
 * only then parses them with GMime. Examine then takes the sender, searches the MIME parts for the
 * two attachments and checks the record. A failed check goes through Reject and ends the
 * examination, so the order of the checks decides which reason is recorded.
 */
#include "collector/Submission.h"

#include "collector/EncodedWords.h"
#include "collector/MessageGuard.h"
#include "collector/ReportCheck.h"
#include "report/ReportFormat.h"
#include "mail/GMimeSupport.h"
#include "platform/Exceptions.h"
#include "platform/Version.h"
#include "store/ResultRecord.h"

#include <optional>

namespace kw {
namespace {

QString Text(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}

// Writes the part's content, with its transfer encoding undone, into a memory stream and copies it
// out. A part without content gives an empty array.
QByteArray Decoded(GMimePart* part)
{
    QByteArray result;
    GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
    if (!wrapper)
        return result;
    GPtr<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(wrapper, out.get());
    // The byte array belongs to the stream, so it has to be copied before `out` goes out of scope.
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    result = QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
    return result;
}

// An unset optional means no such attachment was found; an attachment that is present but empty
// still sets it, and so is not reported as missing.
struct AttachmentSearch {
    std::optional<QByteArray> content;
    std::optional<QByteArray> report; // the command line's Bericht.json
};

void FindAttachment(GMimeObject* parent, GMimeObject* part, gpointer data)
{
    (void)parent;
    auto* search = static_cast<AttachmentSearch*>(data);
    // Multiparts and embedded messages are visited too, but have no content of their own to
    // decode.
    if (!GMIME_IS_PART(part))
        return;
    const QString name = Text(g_mime_part_get_filename(GMIME_PART(part)));
    // The first attachment of each name wins; later ones with the same name are ignored.
    if (!search->content && name == QLatin1String(ReportFormat::RecordAttachment))
        search->content = Decoded(GMIME_PART(part));
    else if (!search->report && name == QLatin1String(ReportFormat::ReportAttachment))
        search->report = Decoded(GMIME_PART(part));
}

// The From headers read again for the names only, their encoded-words decoded one by one;
// GMime's list stays the source of the addresses.
GPtr<InternetAddressList> SenderNames(GMimeMessage* message)
{
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(message));
    QByteArray raw;
    for (int i = 0; i < g_mime_header_list_get_count(headers); ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
        if (g_ascii_strcasecmp(g_mime_header_get_name(header), "From") == 0 && g_mime_header_get_raw_value(header))
            raw += (raw.isEmpty() ? "" : ",") + EncodedWords::DecodedOneByOne(g_mime_header_get_raw_value(header));
    }
    // Several From headers are joined with a comma, so "A <a@x>" and "B <b@x>" are parsed as one
    // list of two.
    return GPtr<InternetAddressList>(internet_address_list_parse(nullptr, raw.constData()));
}

// Takes the first mailbox and skips groups. Without a mailbox the address stays empty, which
// Examine rejects as "no_sender".
void TakeSender(GMimeMessage* message, Submission& submission)
{
    InternetAddressList* from = g_mime_message_get_from(message);
    const GPtr<InternetAddressList> names = SenderNames(message);
    // Names are matched to addresses by index, which only makes sense when both lists are equally
    // long; otherwise the name comes from GMime's list as well.
    const bool sameList =
        from && names && internet_address_list_length(names.get()) == internet_address_list_length(from);
    for (int i = 0; from && i < internet_address_list_length(from); ++i) {
        InternetAddress* address = internet_address_list_get_address(from, i);
        if (!INTERNET_ADDRESS_IS_MAILBOX(address))
            continue;
        submission.nickname =
            Text(internet_address_get_name(sameList ? internet_address_list_get_address(names.get(), i) : address));
        submission.address = Text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
        return;
    }
}

// Keeps the bytes at hand, but the size of the whole message, which is larger when the message was
// cut.
QString Reject(Submission& submission, const RawMessage& message, const char* code, QString reason)
{
    submission.accepted = false;
    submission.reasonCode = QLatin1String(code);
    submission.raw = message.bytes;
    submission.rawSize = message.size;
    submission.reason = std::move(reason);
    return submission.reason;
}

// Reads the result out of the parsed message; fills `submission` as accepted or rejected.
QString TooLarge(const RawMessage& raw)
{
    return QStringLiteral("Nachricht zu groß: %1 Bytes, erlaubt sind %2; gespeichert sind die ersten %2 Bytes.")
        .arg(raw.size)
        .arg(RawMessage::SizeLimit);
}

void Examine(GMimeMessage* message, const RawMessage& raw, Submission& submission)
{
    // Comes before every check, so that a rejected submission names its sender too.
    TakeSender(message, submission);
    // Checked before the sender and the attachment, since a cut message may lack either merely
    // because of the cut.
    if (raw.Oversized()) {
        Reject(submission, raw, "too_large", TooLarge(raw));
        return;
    }
    if (submission.address.isEmpty()) {
        Reject(submission, raw, "no_sender", QStringLiteral("Kein Absender mit Adresse (From) in der Nachricht."));
        return;
    }
    AttachmentSearch search;
    g_mime_message_foreach(message, FindAttachment, &search);
    if (!search.content) {
        Reject(submission, raw, "no_result",
               QStringLiteral("Kein Anhang \u201e%1\u201c in der Nachricht.")
                   .arg(QLatin1String(ReportFormat::RecordAttachment)));
        return;
    }
    std::optional<StoredResult> result;
    try {
        result = ResultRecord::FromBytes(*search.content);
    } catch (const Exception& error) {
        Reject(submission, raw, "bad_result", error.Message());
        return;
    }
    if (!result) {
        Reject(submission, raw, "bad_result", QStringLiteral("Die Ergebnis-Datei im Anhang ist leer."));
        return;
    }
    // A score of 0 is still accepted, whereas a clock rate of 0 is not.
    if (result->score < 0) {
        Reject(submission, raw, "bad_result",
               QStringLiteral("Unplausibler Wert: %1 Kw liegt unter 0.").arg(result->score));
        return;
    }
    if (result->clockMHz <= 0) {
        Reject(submission, raw, "bad_result",
               QStringLiteral("Unplausibler Wert: Taktrate %1 MHz.").arg(result->clockMHz));
        return;
    }
    // Reached only when every check has passed; `raw` stays empty from here on.
    submission.accepted = true;
    submission.clockMHz = result->clockMHz;
    submission.score = result->score;
    submission.attachment = *search.content;
    submission.rawSize = search.content->size();
    if (search.report) {
        // The report never decides acceptance: an unreadable one leaves its outcome in `check`,
        // but its bytes are not kept.
        submission.check = ReportCheck::Of(*search.report, *result, QStringLiteral(KW_VERSION));
        if (submission.check.readable)
            submission.report = *search.report;
    }
}

} // namespace

Submission Submission::FromMessage(const RawMessage& raw, const QDateTime& receivedAt)
{
    InitGMime();
    Submission submission;
    submission.receivedAt = receivedAt.toUTC();
    // The digest serves as key until a Message-ID replaces it, so messages refused or unparsable
    // below have one too.
    submission.key = QStringLiteral("sha256:") + QString::fromLatin1(raw.sha256.toHex());

    // Must run before the parser sees the bytes; a message refused here is recorded without sender
    // or mail date.
    if (const QString refusal = MessageGuard::Refusal(raw.bytes); !refusal.isEmpty()) {
        Reject(submission, raw, "hostile", refusal);
        return submission;
    }
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.bytes.constData(), size_t(raw.bytes.size())));
    GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message) {
        // A cut message may lose its end, but the size is the reason.
        Reject(submission, raw, raw.Oversized() ? "too_large" : "not_mail",
               raw.Oversized() ? TooLarge(raw) : QStringLiteral("Die Nachricht ist keine lesbare Mail."));
        return submission;
    }
    // An empty Message-ID counts as none and leaves the digest in place; "a@b" becomes "<a@b>".
    if (const char* id = g_mime_message_get_message_id(message.get()); id && *id)
        submission.key = QStringLiteral("<%1>").arg(Text(id));
    if (GDateTime* date = g_mime_message_get_date(message.get()))
        submission.mailDate = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date)).toUTC();
    Examine(message.get(), raw, submission);
    return submission;
}

} // namespace kw
