// Puts the program's translation and Qt's own (for the standard dialogs and the command-line
// parser) for one language into the running application, and makes numbers shown to people
// follow that language. Held for as long as the texts are to be translated: the destructor
// takes the translations out again and restores the locale.
#pragma once

#include "language/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <functional>
#include <memory>
#include <optional>

namespace kw {

class Translations {
    Q_DECLARE_TR_FUNCTIONS(Translations)

public:
    struct Sources {
        // The program's English translation (built into the program).
        QString englishFile;
        // The folder of Qt's own translations (qtbase_de.qm and the like).
        QString qtFolder;
        // The German singular and plural of the texts with a count: the source texts are
        // German, but a source has only one form ("%n Einträge"), so German needs its own
        // small translation too (built into the program).
        QString germanFile;

        static Sources Installed();
    };
    // Receives one line for stderr, without the program's name or a line end.
    using Warn = std::function<void(const QString&)>;

    // English falls back to German, with one warning, when the English translation cannot be
    // loaded. Qt's translation or the German forms missing is told as well; the program's
    // texts stay translated.
    // `region`: the locales of numbers and dates; nothing: the language's own region.
    Translations(Language wanted, const Sources& sources, const Warn& warn,
                 const std::optional<Region>& region = std::nullopt);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language in force: the wanted one, or German after a fallback.
    Language InForce() const { return language_; }

    // One text in a language other than the process's, for a document written in a chosen
    // language (the collector's page): the English translation when it has one, else the
    // German source. Mark the source with QT_TRANSLATE_NOOP(context, …) so lupdate finds it.
    static QString Text(Language language, const char* context, const char* source);

    // The locale numbers are shown in for a language.
    static QLocale LocaleOf(Language language);

    // The whole choice for this process: the language from its environment, installed
    // translations, warnings on stderr under the program's name.
    static std::unique_ptr<Translations> ForProcess(const QString& programName);

private:
    bool Install(QTranslator& translator, const QString& file);

    Language language_ = Language::German;
    QLocale previousLocale_;
    QTranslator program_;
    QTranslator qt_;
    QTranslator germanForms_;
    bool programInstalled_ = false;
    bool qtInstalled_ = false;
    bool germanFormsInstalled_ = false;
};

} // namespace kw
