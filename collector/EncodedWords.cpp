#include "collector/EncodedWords.h"

#include "mail/GMimeSupport.h"

#include <QRegularExpression>
#include <QString>

namespace kw {

QByteArray EncodedWords::DecodedOneByOne(const QByteArray& header)
{
    static const QString word = QStringLiteral(R"(=\?[^?\s]+\?[BbQq]\?[^?\s]*\?=)");
    static const QRegularExpression one(word);
    static const QRegularExpression run(QStringLiteral(R"(%1(?:\s+%1)+)").arg(word));
    // Latin-1 keeps every byte at its place, whatever 8-bit text the header holds.
    const QString text = QString::fromLatin1(header);
    QByteArray result;
    qsizetype from = 0;
    for (auto runs = run.globalMatch(text); runs.hasNext();) {
        const QRegularExpressionMatch found = runs.next();
        QByteArray joined;
        for (auto words = one.globalMatch(found.captured()); words.hasNext();) {
            // GMime's own decoding of one word alone: any charset iconv knows, B and Q.
            char* decoded = g_mime_utils_header_decode_text(nullptr, words.next().captured().toLatin1().constData());
            joined += decoded;
            g_free(decoded);
        }
        result += header.mid(from, found.capturedStart() - from) + "=?UTF-8?b?" + joined.toBase64() + "?=";
        from = found.capturedEnd();
    }
    return result + header.mid(from);
}

} // namespace kw
