// One message as the collector takes it in: its bytes up to the size limit, its
// full size and a digest of all of it, so that an oversized message is still
// recorded (cut) and recognised when it comes again.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace kw {

struct RawMessage {
    // A result mail is about 1 KiB; anything over 1 MiB is no submission.
    static constexpr qint64 SizeLimit = 1024 * 1024;

    QByteArray bytes;  // at most SizeLimit
    qint64 size = 0;   // of the whole message
    QByteArray sha256; // of the whole message, without the line ends at its very end

    bool Oversized() const { return size > SizeLimit; }

    // Takes a message in pieces, keeping only the first SizeLimit bytes.
    class Builder;

    static RawMessage FromBytes(const QByteArray& all);
    // Reads the device to its end, keeping only the first SizeLimit bytes. False
    // on a read error.
    static bool Read(QIODevice& device, RawMessage& message);
};

class RawMessage::Builder {
public:
    Builder();
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    void Add(QByteArrayView bytes);
    qint64 Size() const;
    RawMessage Finish();

private:
    struct Digest;
    RawMessage message_;
    Digest* digest_;
};

} // namespace kw
