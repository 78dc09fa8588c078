/*
 * Appends text and numbers to one byte buffer as UTF-8, with escaping for HTML or JSON where
 * asked. Writers fill the buffer and call Row between rows, which calls Flush once a piece is
 * full; a last Flush is needed for the remainder. After the sink has refused a piece, later ones
 * are dropped and Flush keeps returning false.
 */
#include "collector/ByteOutput.h"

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
    static constexpr char Hex[] = "0123456789abcdef";
    const auto escapedUnit = [this](char16_t u) {
        const char e[6] = {'\\', 'u', Hex[u >> 12], Hex[(u >> 8) & 15], Hex[(u >> 4) & 15], Hex[u & 15]};
        buffer_.append(e, 6);
    };
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                buffer_.append(char(u));
                continue;
            }
            switch (u) {
            case '"':
                buffer_.append("\\\"", 2);
                break;
            case '\\':
                buffer_.append("\\\\", 2);
                break;
            case '\b':
                buffer_.append("\\b", 2);
                break;
            case '\f':
                buffer_.append("\\f", 2);
                break;
            case '\n':
                buffer_.append("\\n", 2);
                break;
            case '\r':
                buffer_.append("\\r", 2);
                break;
            case '\t':
                buffer_.append("\\t", 2);
                break;
            default:
                escapedUnit(u);
            }
        } else if (u < 0x800) {
            // Two bytes: U+00F6 becomes C3 B6.
            const char e[2] = {char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F))};
            buffer_.append(e, 2);
        } else if (QChar::isSurrogate(u)) {
            // A pair counts as one character, so the low half is consumed here too: D83D DE00 is
            // U+1F600, written F0 9F 98 80.
            if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
                const char32_t c = QChar::surrogateToUcs4(u, *p++);
                const char e[4] = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)),
                                   char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
                buffer_.append(e, 4);
            } else {
                escapedUnit(u); // no character of its own: kept readable instead of lost
            }
        } else {
            const char e[3] = {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
            buffer_.append(e, 3);
        }
    }
}

} // namespace kw
