// Text for the ranking's large files built as UTF-8 bytes: appended without a QString
// per cell, escaped for JSON on the bytes, and handed on in pieces of a bounded size,
// so that a file of a million rows never has to be held at once.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <functional>

namespace kw {

class ByteOutput {
public:
    // Takes each piece; false once a write failed, after which the rest is dropped.
    using Sink = std::function<bool(QByteArrayView)>;

    // Pieces of about `pieceBytes` go to `sink`; without a sink everything is kept for Take().
    explicit ByteOutput(Sink sink = {}, qsizetype pieceBytes = 1 << 16);

    ByteOutput& operator<<(QByteArrayView bytes)
    {
        buffer_.append(bytes);
        return *this;
    }
    ByteOutput& operator<<(char c)
    {
        buffer_.append(c);
        return *this;
    }
    // As QString::toUtf8() writes it.
    void Utf8(QStringView text);
    // The digits of a whole number.
    void Number(qint64 value);
    // Text for HTML: controls shown as U+FFFD and <, >, & and " escaped, as
    // RankingReport::Printable(text).toHtmlEscaped().toUtf8() writes it.
    void HtmlEscaped(QStringView text);
    // A JSON string's content, escaped as QJsonDocument escapes it (a lone surrogate as \uXXXX).
    void JsonEscaped(QStringView text);

    // A point between rows: the buffer goes to the sink once it holds a piece.
    // False once the sink has refused a piece.
    bool Row() { return buffer_.size() < pieceBytes_ || Flush(); }
    bool Flush();
    // Everything written, without a sink.
    QByteArray Take() { return std::move(buffer_); }

private:
    Sink sink_;
    qsizetype pieceBytes_;
    QByteArray buffer_;
    bool failed_ = false;
};

} // namespace kw
