#include "language/Language.h"

#include <QRegularExpression>
#include <QStringList>

namespace kw {
namespace {

// language[_territory][.codeset][@modifier] as POSIX names a locale: a language of two or
// three lower-case letters, or the names of the plain C locale.
const QRegularExpression& LocaleName()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(C|POSIX)|([a-z]{2,3})(?:_[A-Za-z0-9]{2,3})?)(?:\\.[A-Za-z0-9_-]+)?(?:@[A-Za-z0-9_-]+)?$"));
    return pattern;
}

} // namespace

std::optional<Language> LanguageChoice::FromLocaleName(const QString& name)
{
    const QRegularExpressionMatch match = LocaleName().match(name);
    if (!match.hasMatch())
        return std::nullopt;
    if (!match.captured(1).isEmpty())
        return Language::German;
    return match.captured(2) == QLatin1String("de") ? Language::German : Language::English;
}

Language LanguageChoice::FromEnvironment(const QProcessEnvironment& environment)
{
    // LANGUAGE lists languages in the order the user reads them ("fr:de"): the first one the
    // program speaks wins, and a list of only other languages gets English.
    std::optional<Language> listed;
    for (const QString& entry :
         environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = LocaleName().match(entry);
        if (!match.hasMatch() || !match.captured(1).isEmpty())
            continue;
        const QString code = match.captured(2);
        if (code == QLatin1String("de"))
            return Language::German;
        if (code == QLatin1String("en"))
            return Language::English;
        listed = Language::English;
    }
    if (listed)
        return *listed;

    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::optional<Language> language = FromLocaleName(environment.value(QString::fromLatin1(variable))))
            return *language;
    }
    return Language::German;
}

namespace {

std::optional<QLocale> LocaleNamed(const QString& name)
{
    const QRegularExpressionMatch match = LocaleName().match(name);
    if (!match.hasMatch() || !match.captured(1).isEmpty())
        return std::nullopt;
    // QLocale takes language_TERRITORY without the codeset and the modifier.
    const QLocale locale(name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0));
    if (locale.language() == QLocale::C)
        return std::nullopt;
    return locale;
}

QLocale RegionFor(const QProcessEnvironment& environment, const char* category, Language language)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(variable));
        if (value.isEmpty())
            continue;
        // A set category decides even when it names C: the user asked for no region there.
        if (const std::optional<QLocale> locale = LocaleNamed(value))
            return *locale;
        if (LocaleName().match(value).hasMatch())
            break;
    }
    return Region::OfLanguage(language);
}

} // namespace

Region Region::FromEnvironment(const QProcessEnvironment& environment, Language language)
{
    return {RegionFor(environment, "LC_NUMERIC", language), RegionFor(environment, "LC_TIME", language)};
}

QLocale Region::OfLanguage(Language language)
{
    return language == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                        : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString LanguageChoice::Code(Language language)
{
    return language == Language::German ? QStringLiteral("de") : QStringLiteral("en");
}

} // namespace kw
