// The long options' English names: each an alias of its German one, read the same way, and the
// table free of names that would clash.
#include "cli/CommandLine.h"
#include "cli/OptionNames.h"

#include <QSet>

#include <gtest/gtest.h>

namespace kw {
namespace {

TEST(OptionNames, EnglishAndGermanNamesGiveTheSameCommand)
{
    // The program's name goes in front because renaming leaves the first element alone; an option
    // in that place would stay untranslated.
    const auto parse = [](const QStringList& args) { return CommandLine::Parse(QStringList{"kringelwert"} + args, 4); };
    const auto german = std::get<StabilityTestOptions>(
        parse({"--dauertest=30s", "--einzeln", "--protokoll=j.log", "--ohne-verlauf"}).mode);
    // The journal's path is a separate argument here but follows an equals sign above, so both
    // ways of giving a value must end in the same field. std::get throws if the parser chose
    // another mode, which fails the test.
    const auto english = std::get<StabilityTestOptions>(
        parse({"--stability-test=30s", "--one-by-one", "--journal", "j.log", "--no-history"}).mode);
    EXPECT_EQ(english.durationMs, german.durationMs);
    EXPECT_EQ(english.oneByOne, german.oneByOne);
    EXPECT_EQ(english.journal, german.journal);
    EXPECT_TRUE(std::get<TimedRunOptions>(parse({"--no-history"}).mode).noHistory);
    EXPECT_TRUE(std::holds_alternative<HistoryShowOptions>(parse({"--history"}).mode));
    const auto removal = std::get<HistoryRemovalOptions>(parse({"--delete-history=last:2", "--yes"}).mode);
    EXPECT_EQ(removal.selection, QStringLiteral("last:2"));
    EXPECT_TRUE(removal.yes);
}

TEST(OptionNames, OnlyLongOptionsBeforeTheEndOfOptionsAreRenamed)
{
    // Only the part before the equals sign is replaced, so --history=x becomes --verlauf=x. A
    // single dash does not count, nor does anything after the bare --.
    EXPECT_EQ(OptionNames::ToGerman({"kringelwert", "--history", "--history=x", "-history", "--", "--history"}),
              (QStringList{"kringelwert", "--verlauf", "--verlauf=x", "-history", "--", "--history"}));
    // --historyx begins with a known name but stays, so the whole name has to match.
    EXPECT_EQ(OptionNames::ToGerman({"--history", "--historyx", "--json"}),
              (QStringList{"--history", "--historyx", "--json"}))
        << "the program's name stays, an unknown name is left for the parser to refuse";
}

TEST(OptionNames, NoEnglishNameIsAnotherOptionsGermanOne)
{
    QSet<QString> german;
    QSet<QString> english;
    for (const OptionName& row : OptionNames::All()) {
        // Looked up before the row's own names are inserted, otherwise every row would clash with
        // itself.
        EXPECT_FALSE(german.contains(QString::fromLatin1(row.german))) << row.german;
        EXPECT_FALSE(english.contains(QString::fromLatin1(row.english))) << row.english;
        german << QString::fromLatin1(row.german);
        english << QString::fromLatin1(row.english);
    }
    // Needs both sets complete, since an English name may clash with the German one of a later
    // row.
    for (const QString& name : english)
        EXPECT_FALSE(german.contains(name)) << name.toStdString();
}

} // namespace
} // namespace kw
