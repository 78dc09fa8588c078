// A MapiMessage filled the way the main window fills it, owning its texts,
// for the mail tests to change one field at a time.
#pragma once

#include "mail/ResultRecipient.h"
#include "mail/MapiMessage.h"

#include <QByteArray>

namespace kw::test {

struct TestMessage {
    QByteArray subject = "Kringelwert-Ergebnis";
    QByteArray noteText = "Kringelwert-Ergebnis";
    QByteArray nick = "Jürgen";
    QByteArray address = "juergen@example.com";
    QByteArray recipientName = ResultRecipientName;
    QByteArray recipientAddress = ResultRecipientAddress;
    QByteArray path;
    QByteArray fileName = "Ergebnis.bh";

    // Points the descriptors at the texts above; call again after changing one.
    const MapiMessage& Build()
    {
        originator_ = {0, MAPI_ORIG, nick.constData(), address.constData(), 0, nullptr};
        recipient_ = {0, MAPI_TO, recipientName.constData(), recipientAddress.constData(), 0, nullptr};
        file_ = {0, 0, MapiNoPosition, path.constData(), fileName.constData(), nullptr};
        message_ = {0,
                    subject.constData(),
                    noteText.constData(),
                    nullptr,
                    nullptr,
                    nullptr,
                    0,
                    &originator_,
                    1,
                    &recipient_,
                    1,
                    &file_};
        return message_;
    }

private:
    MapiRecipDesc originator_{};
    MapiRecipDesc recipient_{};
    MapiFileDesc file_{};
    MapiMessage message_{};
};

// Bytes a careless text path would change: NUL, CR, LF, ^Z, 8-bit.
inline QByteArray AwkwardBytes()
{
    QByteArray bytes("\x00\x0D\x0A\x1A\xFF\x0D", 6);
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes + QByteArray("\r\n.\r\n", 5);
}

} // namespace kw::test
