/*
 * Sets up the language of the process for as long as a Translations object lives, and undoes it in
 * the destructor. The texts in the code are German, so English needs the program's own catalogue,
 * while German needs Qt's catalogue and one for singular and plural forms. The constructor falls
 * back to German when the English file fails, then sets the locales for numbers and dates.
 * ForProcess() feeds it from the environment; Text() works apart from all this and looks up a
 * single text in a given language.
 */
#include "language/Translations.h"

#include "platform/DateLocale.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcessEnvironment>

#include <cstdio>

namespace kw {

// The paths beginning with ":/" are resources built into the program; Qt's catalogue lies in the
// folder of the Qt installation.
Translations::Sources Translations::Sources::Installed()
{
    return {QStringLiteral(":/i18n/kringelwert_en.qm"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QStringLiteral(":/i18n/kringelwert_de.qm")};
}

// The previous default locale is saved before the body replaces it, for the destructor to restore.
// language_ starts as the wanted language and may end up different.
Translations::Translations(Language wanted, const Sources& sources, const Warn& warn,
                           const std::optional<Region>& region)
    : language_(wanted), previousLocale_(QLocale())
{
    if (wanted == Language::English) {
        // A file that loads but holds nothing would leave every text German under English numbers.
        programInstalled_ = Install(program_, sources.englishFile);
        if (!programInstalled_) {
            // Changed before the next block, which tests language_ and not `wanted`, so the
            // fallback also gets the two German catalogues.
            language_ = Language::German;
            // Said in both languages: the reader asked for English and gets German.
            warn(QStringLiteral("Die englische Übersetzung %1 fehlt oder ist beschädigt; weiter auf Deutsch. "
                                "The English translation is missing or damaged; continuing in German.")
                     .arg(sources.englishFile));
        }
    }
    // Qt speaks English by itself; German needs its translation.
    if (language_ == Language::German) {
        const QString qtFile = QDir(sources.qtFolder).filePath(QStringLiteral("qtbase_de.qm"));
        qtInstalled_ = Install(qt_, qtFile);
        if (!qtInstalled_)
            //: The file named is Qt's own translation (package qt6-translations-l10n).
            warn(tr("Die Übersetzung von Qt %1 fehlt; die Standarddialoge erscheinen auf Englisch.").arg(qtFile));
        // Qt asks the translator installed last first, so these forms are searched before Qt's own
        // catalogue.
        germanFormsInstalled_ = Install(germanForms_, sources.germanFile);
        if (!germanFormsInstalled_)
            warn(tr("Die deutschen Einzahl- und Mehrzahlformen %1 fehlen; Anzahlen stehen immer in der Mehrzahl.")
                     .arg(sources.germanFile));
    }
    // Numbers follow Qt's default locale and dates DateLocale, so the two can differ. Without a
    // region both follow language_, the language in effect after a fallback.
    QLocale::setDefault(region ? region->numbers : LocaleOf(language_));
    DateLocale::Set(region ? region->dates : LocaleOf(language_));
}

Translations::~Translations()
{
    // The flags keep removal to what was really installed. The application holds only pointers to
    // these members, so they must be taken out before they are destroyed.
    if (programInstalled_)
        QCoreApplication::removeTranslator(&program_);
    if (qtInstalled_)
        QCoreApplication::removeTranslator(&qt_);
    if (germanFormsInstalled_)
        QCoreApplication::removeTranslator(&germanForms_);
    QLocale::setDefault(previousLocale_);
    DateLocale::Set(std::nullopt);
}

// Returns true only when the translator is in use; the caller keeps that answer for the
// destructor.
bool Translations::Install(QTranslator& translator, const QString& file)
{
    if (!translator.load(file) || translator.isEmpty())
        return false;
    return QCoreApplication::installTranslator(&translator);
}

QString Translations::Text(Language language, const char* context, const char* source)
{
    if (language == Language::English) {
        // Loaded at the first English request and kept for the whole run. A failed load is kept
        // too, as null, and later calls then return the source text.
        static const std::unique_ptr<QTranslator> english = [] {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(Sources::Installed().englishFile))
                translator.reset();
            return translator;
        }();
        if (english) {
            // An empty result means the catalogue has no entry, so the German source is returned
            // instead.
            if (const QString text = english->translate(context, source); !text.isEmpty())
                return text;
        }
    }
    return QString::fromUtf8(source);
}

QLocale Translations::LocaleOf(Language language)
{
    return Region::OfLanguage(language);
}

std::unique_ptr<Translations> Translations::ForProcess(const QString& programName)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const Language wanted = LanguageChoice::FromEnvironment(environment);
    // The warning function holds programName by reference, which is enough because the constructor
    // calls it only while it runs and does not store it.
    return std::make_unique<Translations>(
        wanted, Sources::Installed(),
        [&programName](const QString& line) {
            const QByteArray text = (programName + QStringLiteral(": ") + line + QLatin1Char('\n')).toLocal8Bit();
            std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
            std::fflush(stderr);
        },
        Region::FromEnvironment(environment, wanted));
}

} // namespace kw
