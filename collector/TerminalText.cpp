#include "collector/TerminalText.h"

#include <QStringDecoder>

namespace kw {
namespace {

// Length of the well-formed UTF-8 sequence at `at`, or 0.
qsizetype Utf8Length(const QByteArray& bytes, qsizetype at)
{
    const auto b = static_cast<unsigned char>(bytes[at]);
    const qsizetype length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes).sliced(at, length));
    return decoder.hasError() || text.contains(QChar::ReplacementCharacter) ? 0 : length;
}

} // namespace

QByteArray TerminalText::Visible(const QByteArray& raw)
{
    QByteArray out;
    out.reserve(raw.size() + raw.size() / 8);
    for (qsizetype i = 0; i < raw.size();) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
            out += char(c);
            ++i;
        } else if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            ++i;
        } else if (c < 0x20) {
            out += '^';
            out += char(c + 0x40);
            ++i;
        } else if (c == 0x7F) {
            out += "^?";
            ++i;
        } else if (const qsizetype length = Utf8Length(raw, i); length > 0) {
            const auto second = static_cast<unsigned char>(raw[i + 1]);
            if (c == 0xC2 && second < 0xA0) // a C1 control: CSI and OSC in one character
                out += "<U+00" + QByteArray::number(second, 16).toUpper() + '>';
            else
                out += raw.mid(i, length);
            i += length;
        } else {
            out += '<' + QByteArray::number(c, 16).toUpper() + '>';
            ++i;
        }
    }
    return out;
}

} // namespace kw
