#include "collector/Nickname.h"

#include "shared/ShownText.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace kw {
namespace {

bool CombiningMark(QChar::Category c)
{
    return ShownText::CombiningMark(c);
}

} // namespace

QString Nickname::Clean(const QString& raw)
{
    const QString cleaned = ShownText::Clean(raw);
    return cleaned.isEmpty() ? Placeholder() : cleaned;
}

QString Nickname::Tag(const QString& address, const QByteArray& key, int length)
{
    const QByteArray mac =
        QMessageAuthenticationCode::hash(address.trimmed().toLower().toUtf8(), key, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex().left(std::clamp(length, 1, 64)));
}

QString Nickname::Skeleton(const QString& cleaned)
{
    QString folded = cleaned.normalized(QString::NormalizationForm_KD).toCaseFolded();
    folded.removeIf([](QChar c) { return CombiningMark(c.category()) || c.isSpace(); });
    return folded;
}

} // namespace kw
