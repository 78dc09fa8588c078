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
    const auto parse = [](const QStringList& args) { return CommandLine::Parse(QStringList{"kringelwert"} + args, 4); };
    const CommandLine german = parse({"--dauertest=30s", "--einzeln", "--protokoll=j.log", "--ohne-verlauf"});
    const CommandLine english = parse({"--stability-test=30s", "--one-by-one", "--journal", "j.log", "--no-history"});
    EXPECT_EQ(english.stabilityMs, german.stabilityMs);
    EXPECT_EQ(english.oneByOne, german.oneByOne);
    EXPECT_EQ(english.journal, german.journal);
    EXPECT_EQ(english.noHistory, german.noHistory);
    EXPECT_TRUE(parse({"--history"}).showHistory);
    EXPECT_EQ(parse({"--delete-history=last:2", "--yes"}).removeHistory, QStringLiteral("last:2"));
    EXPECT_TRUE(parse({"--delete-history=last:2", "--yes"}).yes);
}

TEST(OptionNames, OnlyLongOptionsBeforeTheEndOfOptionsAreRenamed)
{
    EXPECT_EQ(OptionNames::ToGerman({"kringelwert", "--history", "--history=x", "-history", "--", "--history"}),
              (QStringList{"kringelwert", "--verlauf", "--verlauf=x", "-history", "--", "--history"}));
    EXPECT_EQ(OptionNames::ToGerman({"--history", "--historyx", "--json"}),
              (QStringList{"--history", "--historyx", "--json"}))
        << "the program's name stays, an unknown name is left for the parser to refuse";
}

TEST(OptionNames, NoEnglishNameIsAnotherOptionsGermanOne)
{
    QSet<QString> german;
    QSet<QString> english;
    for (const OptionName& row : OptionNames::All()) {
        EXPECT_FALSE(german.contains(QString::fromLatin1(row.german))) << row.german;
        EXPECT_FALSE(english.contains(QString::fromLatin1(row.english))) << row.english;
        german << QString::fromLatin1(row.german);
        english << QString::fromLatin1(row.english);
    }
    for (const QString& name : english)
        EXPECT_FALSE(german.contains(name)) << name.toStdString();
}

} // namespace
} // namespace kw
