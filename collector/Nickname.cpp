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

Nickname::Tagger::Tagger(const QByteArray& key) : mac_(QCryptographicHash::Sha256, key) {}

QString Nickname::Tagger::operator()(const QString& address, int length)
{
    mac_.reset();
    mac_.addData(address.trimmed().toLower().toUtf8());
    return QString::fromLatin1(mac_.result().toHex().left(std::clamp(length, 1, 64)));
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
