#include "collector/ByteOutput.h"

#include "platform/JsonText.h"

#include <QString>

namespace kw {

ByteOutput::ByteOutput(Sink sink, qsizetype pieceBytes) : sink_(std::move(sink)), pieceBytes_(pieceBytes)
{
    // The size is checked between rows, so the last row may run over the piece. The extra quarter,
    // 16384 bytes on 65536, takes that up without a new allocation.
    buffer_.reserve(sink_ ? pieceBytes_ + pieceBytes_ / 4 : pieceBytes_);
}

// Without a sink this leaves the buffer alone, because Take still has to return it.
bool ByteOutput::Flush()
{
    if (!sink_)
        return true;
    if (!failed_ && !buffer_.isEmpty())
        failed_ = !sink_(buffer_);
    // Keeps the reserved memory for the next piece. It also runs after a failure, so dropped
    // output does not pile up.
    buffer_.resize(0);
    return !failed_;
}

void ByteOutput::Utf8(QStringView text)
{
    // Names and figures are mostly ASCII: byte by byte; any other text the way Qt encodes it.
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype ascii = 0;
    while (ascii < n && p[ascii] < 0x80)
        ++ascii;
    const qsizetype at = buffer_.size();
    buffer_.resize(at + ascii);
    char* out = buffer_.data() + at;
    for (qsizetype i = 0; i < ascii; ++i)
        out[i] = char(p[i]);
    // From the first other character on, Qt encodes the whole remainder: "Köln" is one copied
    // byte, then "öln".
    if (ascii < n)
        buffer_.append(text.sliced(ascii).toUtf8());
}

void ByteOutput::Number(qint64 value)
{
    // The longest value, -9223372036854775808, takes 20 characters.
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    // Counted on the negative side: the smallest number has no positive counterpart.
    qint64 rest = value < 0 ? value : -value;
    // Digits are written from the back. The remainder is zero or negative: -42 % 10 is -2, and '0'
    // + 2 gives '2'. Testing at the end makes 0 come out as one digit.
    do {
        *--p = char('0' - rest % 10);
        rest /= 10;
    } while (rest);
    if (value < 0)
        *--p = '-';
    buffer_.append(p, end - p);
}

void ByteOutput::HtmlEscaped(QStringView text)
{
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = p[i];
        if (u >= 0xA0) {
            // Every other character as QString::toUtf8() writes it; a run keeps a surrogate pair whole.
            qsizetype end = i + 1;
            while (end < n && p[end] >= 0xA0)
                ++end;
            buffer_.append(text.sliced(i, end - i).toUtf8());
            i = end;
            continue;
        }
        ++i;
        // Covers tab and line breaks as well as 0x7F to 0x9F.
        if (u < 0x20 || u >= 0x7F)
            buffer_.append("\xEF\xBF\xBD", 3); // U+FFFD
        else if (u == '<')
            buffer_.append("&lt;", 4);
        else if (u == '>')
            buffer_.append("&gt;", 4);
        else if (u == '&')
            buffer_.append("&amp;", 5);
        else if (u == '"')
            buffer_.append("&quot;", 6);
        else
            buffer_.append(char(u));
    }
}

void ByteOutput::JsonEscaped(QStringView text)
{
    JsonText::AppendEscaped(text, buffer_);
}

} // namespace kw
