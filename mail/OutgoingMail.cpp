/*
 * Turns the mail's Qt strings into byte buffers, points MAPI descriptors at them and makes one
 * transport call, so a transport must not keep those pointers after it returns.
 */
#include "mail/OutgoingMail.h"

#include "mail/MapiMessage.h"

#include <QFile>

namespace kw {

std::uint32_t OutgoingMail::Hand(MailTransport& transport, std::uintptr_t window, std::uint32_t flags) const
{
    // The descriptors point into these; they live until the transport returns.
    const QByteArray subjectText = subject.toUtf8();
    const QByteArray noteText = note.toUtf8();
    const QByteArray fromName = from.nick.toUtf8();
    const QByteArray fromAddress = from.address.toUtf8();
    const QByteArray recipientName = toName.toUtf8();
    const QByteArray recipientAddress = toAddress.toUtf8();
    std::vector<QByteArray> paths;
    std::vector<QByteArray> names;
    for (const OutgoingMail::File& f : files) {
        paths.push_back(QFile::encodeName(f.path));
        names.push_back(f.name.toUtf8());
    }
    std::vector<MapiFileDesc> descriptors;
    // Index i pairs path, name and descriptor; MailComposer::Compose matches attachment contents
    // to descriptors by the same index.
    for (std::size_t i = 0; i < files.size(); ++i)
        descriptors.push_back({0, 0, MapiNoPosition, paths[i].constData(), names[i].constData(), nullptr});
    // An empty nick or address arrives as "", never null: constData() of an empty QByteArray still
    // points at a terminator.
    MapiRecipDesc originator{0, MAPI_ORIG, fromName.constData(), fromAddress.constData(), 0, nullptr};
    MapiRecipDesc recipient{0, MAPI_TO, recipientName.constData(), recipientAddress.constData(), 0, nullptr};
    // Without files the count is 0 and data() may be null, which SendmailTransport::ComposeMessage
    // accepts: it demands lpFiles only for a count above 0.
    const MapiMessage message{0,
                              subjectText.constData(),
                              noteText.constData(),
                              nullptr,
                              nullptr,
                              nullptr,
                              0,
                              &originator,
                              1,
                              &recipient,
                              std::uint32_t(descriptors.size()),
                              descriptors.data()};
    return transport.MAPISendMail(0, window, message, flags, 0);
}

} // namespace kw
