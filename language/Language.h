// The language the program speaks to people, chosen from the locale the way desktop programs
// choose it. German is the program's own language: the source of every text, and what a
// session without a stated preference gets.
#pragma once

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace kw {

enum class Language { German, English };

class LanguageChoice {
public:
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first one set to a well-formed value decides.
    // German for de*, C and POSIX and when none is set; English for any other language.
    static Language FromEnvironment(const QProcessEnvironment& environment);

    // The language one locale name (de_DE.UTF-8, en, C, POSIX) asks for; nothing when the
    // name is malformed.
    static std::optional<Language> FromLocaleName(const QString& name);

    // The two-letter code: "de", "en". Used in file names and <html lang>.
    static QString Code(Language language);
};

// The region numbers and dates are written for, which may differ from the language: an English
// text for a British reader writes 03/01/2027, a German one for a Swiss reader 30’099.
struct Region {
    QLocale numbers;
    QLocale dates;

    // LC_ALL over all; else LC_NUMERIC for numbers and LC_TIME for dates; else LANG. A name that
    // is unset, malformed, C or POSIX, or that Qt does not know, leaves the language's own
    // region (Germany for German, the United States for English).
    static Region FromEnvironment(const QProcessEnvironment& environment, Language language);
    // The region a language has by itself.
    static QLocale OfLanguage(Language language);
};

} // namespace kw
