#include "collector/RawMessage.h"

#include <QCryptographicHash>

namespace kw {

RawMessage RawMessage::FromBytes(const QByteArray& all)
{
    return {all.left(SizeLimit), all.size(), QCryptographicHash::hash(all, QCryptographicHash::Sha256)};
}

bool RawMessage::Read(QIODevice& device, RawMessage& message)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    message = RawMessage();
    char buffer[65536];
    for (;;) {
        // A file or pipe read blocks until data or the end; 0 is the end.
        const qint64 n = device.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer, n));
        if (message.bytes.size() < SizeLimit)
            message.bytes.append(buffer, qsizetype(qMin<qint64>(n, SizeLimit - message.bytes.size())));
        message.size += n;
    }
    message.sha256 = hash.result();
    return true;
}

} // namespace kw
