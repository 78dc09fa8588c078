#include "collector/RawMessage.h"

#include <QCryptographicHash>

namespace kw {
namespace {

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

// The digest leaves out the line ends at the very end: an mbox adds a blank line
// after each message, a pipe does not, and both copies are the same message.
struct RawMessage::Builder::Digest {
    void Add(QByteArrayView bytes)
    {
        qsizetype last = bytes.size() - 1;
        while (last >= 0 && IsLineEnd(bytes[last]))
            --last;
        if (last < 0) {
            pending.append(bytes);
            if (pending.size() > 65536) // a flood of blank lines is no trailing line end
                Flush();
            return;
        }
        Flush();
        hash.addData(bytes.first(last + 1));
        pending = bytes.sliced(last + 1).toByteArray();
    }
    void Flush()
    {
        hash.addData(pending);
        pending.clear();
    }

    QCryptographicHash hash{QCryptographicHash::Sha256};
    QByteArray pending;
};

RawMessage::Builder::Builder() : digest_(new Digest) {}

RawMessage::Builder::~Builder()
{
    delete digest_;
}

void RawMessage::Builder::Add(QByteArrayView bytes)
{
    digest_->Add(bytes);
    if (message_.bytes.size() < SizeLimit)
        message_.bytes.append(bytes.first(qMin<qint64>(bytes.size(), SizeLimit - message_.bytes.size())));
    message_.size += bytes.size();
}

qint64 RawMessage::Builder::Size() const
{
    return message_.size;
}

RawMessage RawMessage::Builder::Finish()
{
    message_.sha256 = digest_->hash.result();
    return std::move(message_);
}

RawMessage RawMessage::FromBytes(const QByteArray& all)
{
    Builder builder;
    builder.Add(all);
    return builder.Finish();
}

bool RawMessage::Read(QIODevice& device, RawMessage& message)
{
    Builder builder;
    char buffer[65536];
    for (;;) {
        // A file or pipe read blocks until data or the end; 0 is the end.
        const qint64 n = device.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        builder.Add(QByteArrayView(buffer, n));
    }
    message = builder.Finish();
    return true;
}

} // namespace kw
