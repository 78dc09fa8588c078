#include "collector/Nickname.h"

#include "shared/ShownText.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>

namespace kw {
namespace {

bool CombiningMark(QChar::Category c)
{
    return ShownText::CombiningMark(c);
}

// Most names are plain: printable ASCII or Latin-1 letters and signs, single spaces between
// words, no address. Cleaning leaves such a name as it is (each of these characters is its
// own normal form), so it is taken without the full pass.
bool AlreadyClean(const QString& raw)
{
    if (raw.isEmpty() || raw.front() == QLatin1Char(' ') || raw.back() == QLatin1Char(' '))
        return false;
    char16_t before = 0;
    for (const QChar c : raw) {
        const char16_t u = c.unicode();
        const bool shown =
            (u > 0x20 && u < 0x7F && u != '@') || (u > 0xA0 && u <= 0xFF && u != 0xAD) || (u == ' ' && before != ' ');
        if (!shown)
            return false;
        before = u;
    }
    return true;
}

// The skeleton of a name of printable ASCII: case folding is lower case there, and nothing
// decomposes.
bool PlainAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

} // namespace

QString Nickname::Clean(const QString& raw)
{
    if (AlreadyClean(raw))
        return raw;
    const QString cleaned = ShownText::Clean(raw);
    return cleaned.isEmpty() ? Placeholder() : cleaned;
}

QString Nickname::Tag(const QString& address, const QByteArray& key, int length)
{
    const QByteArray mac =
        QMessageAuthenticationCode::hash(address.trimmed().toLower().toUtf8(), key, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex().left(std::clamp(length, 1, 64)));
}

// HMAC-SHA-256 (RFC 2104), the same code as QMessageAuthenticationCode gives.
Nickname::Tagger::Tagger(const QByteArray& key)
{
    constexpr qsizetype Block = 64; // SHA-256's block
    QByteArray padded = key.size() > Block ? QCryptographicHash::hash(key, QCryptographicHash::Sha256) : key;
    padded.resize(Block, '\0');
    innerPad_ = padded;
    outerPad_ = padded;
    for (qsizetype i = 0; i < Block; ++i) {
        innerPad_[i] = char(innerPad_[i] ^ 0x36);
        outerPad_[i] = char(outerPad_[i] ^ 0x5c);
    }
}

QString Nickname::Tagger::operator()(const QString& address, int length)
{
    hash_.reset();
    hash_.addData(innerPad_);
    hash_.addData(address.trimmed().toLower().toUtf8());
    const QByteArray inner = hash_.result();
    hash_.reset();
    hash_.addData(outerPad_);
    hash_.addData(inner);
    return QString::fromLatin1(hash_.result().toHex().left(std::clamp(length, 1, 64)));
}

QString Nickname::Skeleton(const QString& cleaned)
{
    if (PlainAscii(cleaned)) {
        QString folded = cleaned.toLower();
        folded.remove(QLatin1Char(' '));
        return folded;
    }
    QString folded = cleaned.normalized(QString::NormalizationForm_KD).toCaseFolded();
    folded.removeIf([](QChar c) { return CombiningMark(c.category()) || c.isSpace(); });
    return folded;
}

} // namespace kw
