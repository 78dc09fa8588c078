// The language the program speaks to people, chosen from the locale the way desktop programs
// choose it. German is the program's own language: the source of every text, and what a
// session without a stated preference gets.
#pragma once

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

} // namespace kw
