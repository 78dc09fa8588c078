/*
 * Prepares mail content for a terminal in two independent ways: Visible rewrites raw bytes so that
 * control characters appear as printable text, while the other functions measure, shorten and
 * isolate decoded text for columns. Visible walks the bytes once and asks Utf8Length whether a
 * byte from 0x80 up starts a complete sequence. DisplayWidth and Fitted both count through
 * ForEachCluster and ClusterWidth, so they agree on widths.
 */
#include "collector/TerminalText.h"

#include <QList>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace kw {
namespace {

// Length of the well-formed UTF-8 sequence at `at`, or 0.
qsizetype Utf8Length(const QByteArray& bytes, qsizetype at)
{
    const auto b = static_cast<unsigned char>(bytes[at]);
    // The first byte only proposes a length: 0xF5 to 0xFF also land in the three-byte case and are
    // left for the decoder to refuse.
    const qsizetype length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens as the result becomes a QString, so hasError() is meaningful only after
    // this line.
    const QString text = decoder(QByteArrayView(bytes).sliced(at, length));
    return decoder.hasError() || text.contains(QChar::ReplacementCharacter) ? 0 : length;
}

bool Wide(char32_t u)
{
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0x303E) || (u >= 0x3041 && u <= 0x33FF)
        || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xA000 && u <= 0xA4CF)
        || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F)
        || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6) || (u >= 0x1F300 && u <= 0x1F64F)
        || (u >= 0x1F900 && u <= 0x1F9FF) || (u >= 0x20000 && u <= 0x3FFFD);
}

// Columns of one grapheme cluster: its first character decides.
qsizetype ClusterWidth(QStringView cluster)
{
    const QList<uint> points = cluster.toUcs4();
    if (points.isEmpty())
        return 0;
    // A family emoji joined from several characters thus takes 2 columns, not 2 for each person in
    // it.
    const char32_t first = points.front();
    const QChar::Category category = QChar::category(first);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || category == QChar::Other_Format
        || category == QChar::Other_Control)
        return 0;
    return Wide(first) ? 2 : 1;
}

template <class Visit>
void ForEachCluster(const QString& text, Visit&& visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        if (!visit(QStringView(text).sliced(start, end - start), start, end))
            return;
        start = end;
    }
}

} // namespace

qsizetype TerminalText::DisplayWidth(const QString& text)
{
    qsizetype width = 0;
    ForEachCluster(text, [&](QStringView cluster, qsizetype, qsizetype) {
        width += ClusterWidth(cluster);
        return true;
    });
    return width;
}

QString TerminalText::Fitted(const QString& text, qsizetype columns)
{
    if (DisplayWidth(text) <= columns)
        return text;
    qsizetype width = 0;
    qsizetype cut = 0;
    ForEachCluster(text, [&](QStringView cluster, qsizetype, qsizetype end) {
        width += ClusterWidth(cluster);
        // One column is held back for the ellipsis: with 4 columns, "日本語" (6 wide) stops at its
        // second character, since 4 > 3, and gives "日…".
        if (width > columns - 1)
            return false;
        cut = end;
        return true;
    });
    return text.left(cut) + QStringLiteral("…");
}

QString TerminalText::Isolated(const QString& text)
{
    // Apply this after Fitted, which could otherwise cut off the closing mark.
    return QChar(0x2068) + text + QChar(0x2069);
}

QByteArray TerminalText::Visible(const QByteArray& raw)
{
    QByteArray out;
    out.reserve(raw.size() + raw.size() / 8);
    for (qsizetype i = 0; i < raw.size();) {
        // Unsigned, because a negative char from 0x80 up would pass for a control below 0x20.
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
            out += char(c);
            ++i;
        } else if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            ++i;
        } else if (c < 0x20) {
            out += '^';
            // A CR without a line feed gets here too: 0x0D + 0x40 is 0x4D, shown as "^M".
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
            // Just one byte is used up, so reading resumes at the next: E2 82 41 becomes
            // "<E2><82>A".
            out += '<' + QByteArray::number(c, 16).toUpper() + '>';
            ++i;
        }
    }
    return out;
}

} // namespace kw
