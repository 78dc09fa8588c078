/*
 * Supplies what a send over HTTPS starts from, that is its limits, the collector's address and the
 * answer's language, and judges whether an address may be used.
 */
#include "submission/SubmissionSettings.h"

#include <QLocale>
#include <QUrl>

namespace kw {

HttpLimits SubmissionSettings::DefaultLimits()
{
    HttpLimits limits;
    limits.maxBytes = MaxAnswerBytes;
    limits.stallTimeout = std::chrono::seconds(30);
    limits.totalTimeout = std::chrono::seconds(60);
    limits.maxRedirects = 3;
    return limits;
}

QString SubmissionSettings::BuiltIn()
{
    return QStringLiteral(KW_SUBMISSION_URL);
}

QString SubmissionSettings::Default(const QProcessEnvironment& environment)
{
    const QString named = environment.value(QString::fromLatin1(AddressVariable)).trimmed();
    // The value is trimmed first, so a variable holding only blanks counts as unset.
    return named.isEmpty() ? BuiltIn() : named;
}

QString SubmissionSettings::AddressProblem(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return tr("die Adresse des Sammlers muss mit https:// beginnen");
    // A fragment is refused as well.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasFragment())
        return tr("die Adresse des Sammlers ist ungültig");
    return QString();
}

QString SubmissionSettings::ProcessLanguage()
{
    return QLocale().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
}

} // namespace kw
