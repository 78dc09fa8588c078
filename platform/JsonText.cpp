/*
 * Appends JSON pieces to the end of the caller's byte buffer and leaves what is already there, so
 * the caller supplies the commas, colons and braces between calls. Strings pass through one
 * escaper that turns UTF-16 into UTF-8 in a single walk. The optional overloads write either the
 * value or null. Nothing is kept between calls.
 */
#include "platform/JsonText.h"

#include <QChar>
#include <QLocale>

#include <cmath>

namespace kw {

void JsonText::AppendEscaped(QStringView text, QByteArray& out)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const auto escapedUnit = [&out](char16_t u) {
        const char e[6] = {'\\', 'u', Hex[u >> 12], Hex[(u >> 8) & 15], Hex[(u >> 4) & 15], Hex[u & 15]};
        out.append(e, 6);
    };
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            // The common case comes first; only quotes, backslashes and controls reach the switch.
            if (u >= 0x20 && u != '"' && u != '\\') {
                out.append(char(u));
                continue;
            }
            switch (u) {
            case '"':
                out.append("\\\"", 2);
                break;
            case '\\':
                out.append("\\\\", 2);
                break;
            case '\b':
                out.append("\\b", 2);
                break;
            case '\f':
                out.append("\\f", 2);
                break;
            case '\n':
                out.append("\\n", 2);
                break;
            case '\r':
                out.append("\\r", 2);
                break;
            case '\t':
                out.append("\\t", 2);
                break;
            default:
                escapedUnit(u);
            }
        } else if (u < 0x800) {
            // Five bits, then six: U+00E9 gives C3 A9.
            const char e[2] = {char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F))};
            out.append(e, 2);
        } else if (QChar::isSurrogate(u)) {
            // The end is tested before the next unit is read, and a unit that does not complete
            // the pair stays unconsumed for the next turn.
            if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
                const char32_t c = QChar::surrogateToUcs4(u, *p++);
                // D83D DE00 joins to U+1F600, written as F0 9F 98 80.
                const char e[4] = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)),
                                   char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
                out.append(e, 4);
            } else {
                escapedUnit(u);
            }
        } else {
            const char e[3] = {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
            out.append(e, 3);
        }
    }
}

void JsonText::AppendString(QStringView text, QByteArray& out)
{
    out.append('"');
    AppendEscaped(text, out);
    out.append('"');
}

void JsonText::AppendNumber(double value, QByteArray& out)
{
    // NaN and infinities must leave first, since converting them to qint64 below would be
    // undefined.
    if (!std::isfinite(value))
        out += "null";
    else if (value == std::floor(value) && std::abs(value) < 9007199254740992.0)
        out += QByteArray::number(qint64(value));
    else
        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void JsonText::AppendOrNull(const std::optional<QString>& text, QByteArray& out)
{
    if (text)
        AppendString(*text, out);
    else
        out += "null";
}

void JsonText::AppendOrNull(const std::optional<double>& number, QByteArray& out)
{
    if (number)
        AppendNumber(*number, out);
    else
        out += "null";
}

void JsonText::AppendOrNull(const std::optional<int>& number, QByteArray& out)
{
    out += number ? QByteArray::number(*number) : QByteArray("null");
}

void JsonText::AppendOrNull(const std::optional<bool>& flag, QByteArray& out)
{
    // The empty case is tested first, so the flag is read only when there is one.
    out += !flag ? "null" : *flag ? "true" : "false";
}

} // namespace kw
