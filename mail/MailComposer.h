// Turns a MapiMessage and the bytes of its files into the RFC 5322 text a
// sendmail program reads on its standard input. GMime does the encoding.
#pragma once

#include "mail/MapiMessage.h"

#include <QByteArray>
#include <QList>

namespace kw {

class MailComposer {
public:
    // `attachments` holds the content of message.lpFiles[i] at index i; the
    // name shown to the receiver is lpszFileName. Lines end in LF, as sendmail
    // expects on its input.
    static QByteArray Compose(const MapiMessage& message, const QList<QByteArray>& attachments);

    // The text without C0 control characters and DEL. Applied to every text that
    // ends up in a header or on sendmail's command line, so that no typed line
    // break can start a header of its own.
    static QByteArray HeaderSafe(const char* text);
};

} // namespace kw
