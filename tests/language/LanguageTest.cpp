// The language from the locale, and what installing it does: the program's and Qt's texts,
// the numbers, the singular and plural of counts, and the fallback to German when the English
// translation cannot be loaded.
#include "language/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

// One row of the table. The pairs hold just the variables the row sets, so a variable that is not
// listed counts as unset, which differs from one set to "".
struct LocaleCase {
    const char* name;
    QList<std::pair<const char*, const char*>> environment;
    Language expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class LocaleTable : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTable, ChoosesTheLanguage)
{
    // Starts empty and not as a copy of the process environment, so the LANG of the machine
    // running the test cannot decide a row.
    QProcessEnvironment environment;
    for (const auto& [variable, value] : GetParam().environment)
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
    EXPECT_EQ(LanguageChoice::FromEnvironment(environment), GetParam().expected);
}

constexpr Language De = Language::German;
constexpr Language En = Language::English;

// A well-formed locale that is neither German nor C or POSIX expects English, even the unknown
// xx_YY. In a LANGUAGE list the unspoken entries are passed over: "fr:de" skips fr and gives
// German, while "fr:it" has nothing the program speaks and gives English, although LANG asks for
// German.
INSTANTIATE_TEST_SUITE_P(
    Language, LocaleTable,
    ::testing::Values(
        LocaleCase{"unset", {}, De}, LocaleCase{"empty", {{"LANG", ""}}, De},
        LocaleCase{"german", {{"LANG", "de_DE.UTF-8"}}, De}, LocaleCase{"austrian", {{"LANG", "de_AT@euro"}}, De},
        LocaleCase{"plain_de", {{"LANG", "de"}}, De}, LocaleCase{"c", {{"LANG", "C"}}, De},
        LocaleCase{"c_utf8", {{"LANG", "C.UTF-8"}}, De}, LocaleCase{"posix", {{"LANG", "POSIX"}}, De},
        LocaleCase{"english", {{"LANG", "en_US.UTF-8"}}, En}, LocaleCase{"french", {{"LANG", "fr_FR.UTF-8"}}, En},
        LocaleCase{"unknown", {{"LANG", "xx_YY"}}, En},
        // Malformed counts as unset: the next variable decides, and nothing at all is German.
        LocaleCase{"malformed", {{"LANG", "Deutsch!"}}, De}, LocaleCase{"bcp47", {{"LANG", "en-US"}}, De},
        LocaleCase{"too_long", {{"LANG", "engl_US"}}, De},
        LocaleCase{"malformed_over_lang", {{"LC_ALL", "%%"}, {"LANG", "en_GB.UTF-8"}}, En},
        // The order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
        LocaleCase{"lc_messages_over_lang", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, En},
        LocaleCase{"lc_all_over_lc_messages", {{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, De},
        LocaleCase{"c_in_lc_all_wins", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, De},
        LocaleCase{"language_over_lc_all", {{"LANGUAGE", "en"}, {"LC_ALL", "de_DE.UTF-8"}}, En},
        // LANGUAGE is a list in the order the user reads: the first language the program speaks.
        LocaleCase{"language_list_german_second", {{"LANGUAGE", "fr:de"}, {"LANG", "fr_FR.UTF-8"}}, De},
        LocaleCase{"language_list_english_first", {{"LANGUAGE", "en_GB:de"}}, En},
        LocaleCase{"language_list_others", {{"LANGUAGE", "fr:it"}, {"LANG", "de_DE.UTF-8"}}, En},
        LocaleCase{"language_list_malformed", {{"LANGUAGE", "::!!:"}, {"LANG", "en_US.UTF-8"}}, En}));

// The program's texts, Qt's and the numbers for one language, as a user meets them.
struct Shown {
    // Three separate sources: the program's translation, Qt's translation and the default locale.
    // Kept apart, a failed check tells which of them was not switched.
    QString program, qt, number;
};
Shown ShownNow()
{
    // The lookup goes by context and exact source text, so this literal must match the program's
    // own word for word; otherwise the German source comes back and the English check fails.
    // Sixteen characters are enough to tell the languages apart: "Kein Bildschirm " with its
    // trailing blank, and "No display found".
    return {QCoreApplication::translate("LaunchMode",
                                        "Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
                                        "ist gesetzt): ohne Bildschirm misst „kringelwert --runs 5“, "
                                        "das Fenster öffnet sich unter „xvfb-run -a kringelwert“.")
                .left(16),
            QCoreApplication::translate("QPlatformTheme", "Cancel"), QLocale().toString(1234.5, 'f', 1)};
}

// German throughout: the program's source texts, Qt's German and German numbers.
void ExpectGerman(const Shown& shown)
{
    EXPECT_EQ(shown.program, QStringLiteral("Kein Bildschirm "));
    // The check that proves a German translation was loaded for Qt: without one, the English
    // source "Cancel" comes back. The program's text would be German even with no translation at
    // all.
    EXPECT_EQ(shown.qt, QStringLiteral("Abbrechen"));
    EXPECT_EQ(shown.number, QStringLiteral("1.234,5"));
}

TEST(Translations, EnglishTranslatesTheProgramKeepsQtEnglishAndFormatsNumbers)
{
    const QLocale original;
    // A known German default makes the restoring visible. On a machine with an English locale the
    // number would read 1,234.5 before, during and after, and the last check could not hold.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QStringList warnings;
    {
        // The inner block ends this object's life, and with it the installed language. The
        // warnings list is declared outside because the callback refers to it for as long as the
        // object lives.
        Translations english(Language::English, Translations::Sources::Installed(),
                             [&](const QString& line) { warnings << line; });
        EXPECT_EQ(english.InForce(), Language::English);
        const Shown shown = ShownNow();
        EXPECT_EQ(shown.program, QStringLiteral("No display found"));
        EXPECT_EQ(shown.qt, QStringLiteral("Cancel"));
        EXPECT_EQ(shown.number, QStringLiteral("1,234.5"));
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    // Taken out again: the German source and the locale from before.
    EXPECT_EQ(ShownNow().program, QStringLiteral("Kein Bildschirm "));
    EXPECT_EQ(ShownNow().number, QStringLiteral("1.234,5"));
    // Also reached after a failed EXPECT, which records the failure without leaving the test, so
    // later tests get the locale they would have had.
    QLocale::setDefault(original);
}

TEST(Translations, GermanLoadsQtsOwnTranslation)
{
    // Declared before the translations and therefore destroyed after them, so the reference in the
    // callback stays valid to the end.
    QStringList warnings;
    Translations german(Language::German, Translations::Sources::Installed(),
                        [&](const QString& line) { warnings << line; });
    ExpectGerman(ShownNow());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// A missing or damaged English translation: German, Qt's German dialogs, one line on stderr.
class BrokenTranslation : public ::testing::TestWithParam<QByteArray> {};

TEST_P(BrokenTranslation, FallsBackToGermanWithOneWarning)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("kringelwert_en.qm"));
    // Null and empty differ here: the null QByteArray() leaves the file out altogether, the
    // missing case, while an empty but non-null value would create a file of zero bytes.
    if (!GetParam().isNull()) {
        // Leaving this block closes the file and flushes its buffer, so the bytes are on disk
        // before the translations try to load them.
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        ASSERT_EQ(damaged.write(GetParam()), GetParam().size());
    }
    QStringList warnings;
    Translations::Sources sources = Translations::Sources::Installed();
    // Just the English file is replaced. Qt's folder stays the installed one, so the fallback can
    // still find "Abbrechen" and the single warning can be about nothing else.
    sources.englishFile = file;
    Translations translations(Language::English, sources, [&](const QString& line) { warnings << line; });
    EXPECT_EQ(translations.InForce(), Language::German);
    ExpectGerman(ShownNow());
    // An ASSERT, since first() on an empty list is not allowed; the test has to stop here when no
    // warning came.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(file)) << warnings.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Language, BrokenTranslation,
                         ::testing::Values(QByteArray(), QByteArray("not a translation"),
                                           QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd"),
                                           QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd4200000010")));

TEST(Translations, MissingQtTranslationIsToldOnce)
{
    QTemporaryDir empty;
    QStringList warnings;
    Translations::Sources sources = Translations::Sources::Installed();
    // The folder exists but holds no file. German stays in force all the same, because the
    // program's source texts need no Qt translation.
    sources.qtFolder = empty.path();
    Translations german(Language::German, sources, [&](const QString& line) { warnings << line; });
    EXPECT_EQ(german.InForce(), Language::German);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("qtbase_de.qm"))) << warnings.first().toStdString();
}

// A count in each language: German 0 and 2 take the plural and only 1 the singular, although
// the German source text has a single form.
struct CountCase {
    Language language;
    int count;
    const char* expected;
};
// Needed in this namespace for the same reason as the one for LocaleCase; a failing row reads "de
// 0" or "en 2".
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << (c.language == Language::German ? "de " : "en ") << c.count;
}

class CountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTable, TakesTheSingularOrPluralOfTheLanguage)
{
    QStringList warnings;
    // Must be a named object: a temporary would be destroyed at the end of its statement, before
    // the text below is looked up.
    const Translations translations(GetParam().language, Translations::Sources::Installed(),
                                    [&](const QString& line) { warnings << line; });
    // The last argument fills in %n and also picks the form. A bare "Eintrag" for 1 can come only
    // from a loaded translation, since the source text holds both words with a slash.
    EXPECT_EQ(QCoreApplication::translate("HistoryCommand", "%n Eintrag/Einträge gelöscht.", nullptr, GetParam().count),
              QString::fromUtf8(GetParam().expected));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Language, CountTable,
                         ::testing::Values(CountCase{Language::German, 0, "0 Einträge gelöscht."},
                                           CountCase{Language::German, 1, "1 Eintrag gelöscht."},
                                           CountCase{Language::German, 2, "2 Einträge gelöscht."},
                                           CountCase{Language::English, 1, "1 entry deleted."},
                                           CountCase{Language::English, 2, "2 entries deleted."}));

TEST(Translations, MissingGermanFormsAreToldOnceAndTheSourceStays)
{
    QTemporaryDir empty;
    Translations::Sources sources = Translations::Sources::Installed();
    // A path in an empty folder, so loading must fail, while Qt's German is still found and adds
    // no second warning.
    sources.germanFile = empty.filePath(QStringLiteral("kringelwert_de.qm"));
    QStringList warnings;
    const Translations german(Language::German, sources, [&](const QString& line) { warnings << line; });
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(sources.germanFile)) << warnings.first().toStdString();
    // Even without a translation Qt replaces %n by the count, so the number is right and just the
    // double form remains.
    EXPECT_EQ(QCoreApplication::translate("HistoryCommand", "%n Eintrag/Einträge gelöscht.", nullptr, 1),
              QStringLiteral("1 Eintrag/Einträge gelöscht."));
}

} // namespace
} // namespace kw

int main(int argc, char** argv)
{
    // Qt installs translators into the application object, so it must exist before the first test
    // and outlive the last, which is why the program has its own main. No screen is needed: Qt's
    // "Cancel" is looked up by its context name alone.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
