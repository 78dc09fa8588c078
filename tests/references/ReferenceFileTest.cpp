// The references file: what a sound one gives, that every malformed or hostile one is
// refused whole with one German sentence, and where a score is placed.
#include "references/ReferenceFile.h"

#include "references/ReferenceText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace kw {
namespace {

// Runs ReferenceFile::Parse on JSON built in memory and checks the data it returns, the
// EReferences it throws and the text ReferenceText makes of the result. Sound gives one acceptable
// file as a JSON object; the helpers change a copy of it in one place and serialise it, so that a
// refusal can be put down to that change. The refused and the accepted files are tables of Hostile
// rows, run by two parameterised suites. The last test carries parsed data on into the text shown
// to the user.
QJsonObject Model(const QString& name, int median, int best, int results)
{
    return QJsonObject{{"processor_model", name}, {"median_score", median}, {"best_score", best}, {"results", results}};
}

// Other tests lean on these figures: the percentile tests on the range 1000 to 20000 and the
// points between, the text test on the count of 11. A change here moves their expected values.
QJsonObject Sound()
{
    return QJsonObject{
        {"format", 2},
        {"generated_at", "2026-12-15T10:00:00Z"},
        {"entries", QJsonArray{}},
        {"models",
         QJsonArray{Model("AMD Ryzen 7 7700X 8-Core Processor", 42000, 50000, 3),
                    Model("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", 20000, 21000, 1)}},
        {"distribution",
         QJsonObject{
             {"count", 11},
             {"min_score", 1000},
             {"max_score", 20000},
             {"percentiles",
              QJsonObject{{"10", 2000}, {"25", 3500}, {"50", 6000}, {"75", 8500}, {"90", 10000}, {"99", 19000}}}}}};
}

// Compact form ends in the closing brackets without a line break, so cutting the last three bytes
// leaves incomplete JSON.
QByteArray Bytes(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

TEST(ReferenceFile, ReadsModelsDistributionAndDate)
{
    const ReferenceData data = ReferenceFile::Parse(Bytes(Sound()));
    EXPECT_EQ(data.generatedAt, QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone::utc()));
    ASSERT_EQ(data.models.size(), 2);
    EXPECT_EQ(data.models[0].median, 42000);
    EXPECT_EQ(data.count, 11);
    EXPECT_EQ(data.percentiles.size(), 6);

    // Matched as the collector cleans names: spacing and case do not matter.
    const auto found = data.ForModel("amd  ryzen 7 7700x 8-core processor\t");
    // The doubled space, the lower case and the trailing tab all vanish in the comparison.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->best, 50000);
    // The name has to match as a whole: this one is the beginning of a listed model and still
    // finds nothing.
    EXPECT_FALSE(data.ForModel("AMD Ryzen 7 7700").has_value());
    EXPECT_FALSE(data.ForModel("").has_value());
}

// The same model in two spellings: the entry with more results speaks for it, wherever it stands.
TEST(ReferenceFile, ComparesWithTheModelsEntryOfMoreResults)
{
    for (const bool largerFirst : {false, true}) {
        QJsonObject o = Sound();
        QJsonArray models = o["models"].toArray();
        // Differs from the first model in case and in a doubled space, so both count as one model;
        // its 4 results outweigh the other's 3.
        const QJsonObject larger = Model("AMD RYZEN 7 7700X 8-Core  Processor", 43000, 51000, 4);
        largerFirst ? models.prepend(larger) : models.append(larger);
        // toArray gave a copy, so the changed list has to be put back.
        o["models"] = models;
        const auto found = ReferenceFile::Parse(Bytes(o)).ForModel("AMD Ryzen 7 7700X 8-Core Processor");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->results, 4) << "larger entry first: " << largerFirst;
        EXPECT_EQ(found->best, 51000);
    }
}

TEST(ReferenceFile, PlacesAScoreAmongAllResults)
{
    const ReferenceData data = ReferenceFile::Parse(Bytes(Sound()));
    // At the lowest score and below it the answer is 0, not unknown. An empty optional would not
    // equal 0.0 and would fail here.
    EXPECT_EQ(data.PercentileOf(999), 0.0);
    EXPECT_EQ(data.PercentileOf(1000), 0.0);
    EXPECT_EQ(data.PercentileOf(6000), 50.0);
    // Between two percentiles the place is interpolated: 7250 lies halfway from 6000 (50) to 8500
    // (75), which gives 62.5.
    EXPECT_DOUBLE_EQ(*data.PercentileOf(7250), 62.5);
    // Just below the highest score the place must stay under 100, which is reached at 20000
    // itself.
    EXPECT_EQ(data.PercentileOf(19999).value() < 100.0, true);
    EXPECT_EQ(data.PercentileOf(20000), 100.0);
    EXPECT_EQ(data.PercentileOf(90000), 100.0);

    QJsonObject none = Sound();
    none.remove("distribution");
    // A file without a distribution is still accepted; the place of a score is then unknown.
    EXPECT_FALSE(ReferenceFile::Parse(Bytes(none)).PercentileOf(5000).has_value());
}

struct Hostile {
    const char* name;
    // Called in the test's body, so the bytes, 16 MiB of them in one row, are made when that test
    // runs and not when the table is set up.
    std::function<QByteArray()> bytes;
    const char* why; // in the message
};
void PrintTo(const Hostile& h, std::ostream* os)
{
    *os << h.name;
}

// Hands the change a fresh sound object to alter in place, then serialises it.
QByteArray With(const std::function<void(QJsonObject&)>& change)
{
    QJsonObject o = Sound();
    change(o);
    return Bytes(o);
}

QByteArray WithModel(const QJsonValue& model)
{
    // The model becomes the sole entry of the list, so a message about it has to name "Nr. 1":
    // entries are counted from one.
    return With([&](QJsonObject& o) { o["models"] = QJsonArray{model}; });
}

// Swaps the percentiles and keeps the count and the bounds 1000 and 20000, against which the new
// values are then checked.
QByteArray WithPercentiles(const QJsonObject& percentiles)
{
    return With([&](QJsonObject& o) {
        QJsonObject d = o["distribution"].toObject();
        d["percentiles"] = percentiles;
        // d is a copy, so without this line the change would be lost.
        o["distribution"] = d;
    });
}

class ReferenceFileRefuses : public ::testing::TestWithParam<Hostile> {};

TEST_P(ReferenceFileRefuses, WithOneGermanSentence)
{
    try {
        ReferenceFile::Parse(GetParam().bytes());
        // Reached when Parse throws nothing. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "taken";
    } catch (const EReferences& e) {
        EXPECT_TRUE(e.Message().startsWith("Die Vergleichswerte sind unbrauchbar: ")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().why))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains('\n'));
    }
}

// Rows on models, percentiles and size keep the rest of the file sound, so the expected words
// point to the one rule that was broken. A format of 1 or 3 is named in the message, while 0
// counts as no ranking at all. The score of 2000000000 still fits an int, so it is a bound that
// refuses it and not an overflow. Spaces after the JSON are valid, which leaves the size as the
// fault of the oversized row.
INSTANTIATE_TEST_SUITE_P(
    Files, ReferenceFileRefuses,
    ::testing::Values(
        Hostile{"Empty", [] { return QByteArray(); }, "kein gültiges JSON"},
        Hostile{"Truncated", [] { return Bytes(Sound()).chopped(3); }, "kein gültiges JSON"},
        Hostile{"HtmlPage", [] { return QByteArray("<html><body>Not here</body></html>"); }, "kein gültiges JSON"},
        Hostile{"Array", [] { return QByteArray("[1,2]"); }, "keine Rangliste"},
        Hostile{"Statistics", [] { return QByteArray(R"({"format":2,"accepted":3})"); }, "keine Rangliste"},
        Hostile{"NewerFormat", [] { return With([](QJsonObject& o) { o["format"] = 3; }); }, "Format 3 statt 2"},
        Hostile{"OlderFormat", [] { return With([](QJsonObject& o) { o["format"] = 1; }); }, "Format 1 statt 2"},
        Hostile{"FormatZero", [] { return With([](QJsonObject& o) { o["format"] = 0; }); }, "keine Rangliste"},
        Hostile{"NoDate", [] { return With([](QJsonObject& o) { o.remove("generated_at"); }); }, "Datum"},
        Hostile{"ModelsNoList", [] { return With([](QJsonObject& o) { o["models"] = "x"; }); }, "keine Liste"},
        Hostile{"BlankModelName", [] { return WithModel(Model("\u202e\u200b ", 1, 2, 1)); }, "Nr. 1"},
        Hostile{"FractionalScore",
                [] {
                    QJsonObject m = Model("A", 1, 2, 1);
                    // 1.5 still lies below the best score of 2, so the fraction is the sole reason
                    // to refuse it.
                    m["median_score"] = 1.5;
                    return WithModel(m);
                },
                "Nr. 1"},
        Hostile{"NoSenders", [] { return WithModel(Model("A", 1, 2, 0)); }, "Nr. 1"},
        Hostile{"BestBelowMedian", [] { return WithModel(Model("A", 3, 2, 1)); }, "Nr. 1"},
        Hostile{"HugeScore", [] { return WithModel(Model("A", 1, 2000000000, 1)); }, "Nr. 1"},
        Hostile{"PercentilesFalling",
                [] {
                    // Both values lie within 1000 to 20000; what is wrong is that the 50th
                    // percentile is below the 10th.
                    return WithPercentiles({{"10", 5000}, {"50", 4000}});
                },
                "Verteilung"},
        Hostile{"PercentileOutsideRange",
                [] {
                    // Above the highest score of 20000 that the distribution itself states.
                    return WithPercentiles({{"50", 30000}});
                },
                "Verteilung"},
        Hostile{"PercentileKeyNotANumber",
                [] {
                    return WithPercentiles({{"median", 5000}});
                },
                "Verteilung"},
        Hostile{"PercentileKey100",
                [] {
                    // The value is in range, but the key is not: 99 is accepted as a percentile,
                    // 100 is refused.
                    return WithPercentiles({{"100", 5000}});
                },
                "Verteilung"},
        Hostile{"Oversized", [] { return Bytes(Sound()) + QByteArray(ReferenceFile::MaxBytes, ' '); },
                "größer als 16 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// The edges the rows above refuse just past: a model of one sender (best equal to median),
// percentiles that stay level (few results), the lowest and highest percentile at the bounds,
// percentiles of one figure and of two.
class ReferenceFileTakes : public ::testing::TestWithParam<Hostile> {};

// Shares the row type with the refusals; the expected words stay empty and are not looked at.
TEST_P(ReferenceFileTakes, TheEdgesOfItsBounds)
{
    EXPECT_NO_THROW(ReferenceFile::Parse(GetParam().bytes()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReferenceFileTakes,
    ::testing::Values(Hostile{"OneSenderBestIsMedian", [] { return WithModel(Model("A", 3, 3, 1)); }, ""},
                      Hostile{"LevelPercentiles",
                              [] {
                                  return WithPercentiles({{"10", 2000}, {"25", 2000}, {"50", 2000}});
                              },
                              ""},
                      Hostile{"PercentilesAtTheBounds",
                              [] {
                                  return WithPercentiles({{"1", 1000}, {"99", 20000}});
                              },
                              ""},
                      // Ranked by their number, not by the key's text ("10" before "9").
                      Hostile{"PercentilesOfOneAndTwoFigures",
                              [] {
                                  // Sorted as text the keys would run 10, 9, 90 and their values
                                  // 2000, 1500, 10000, which falls and would be refused. By number
                                  // the values rise.
                                  return WithPercentiles({{"9", 1500}, {"10", 2000}, {"90", 10000}});
                              },
                              ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Just at the limit a file is still read: the bound is on the size, not a guess.
TEST(ReferenceFile, TakesAFileOfExactlyTheLimit)
{
    QByteArray bytes = Bytes(Sound());
    // Spaces after the JSON are valid, so they bring the file to exactly MaxBytes without changing
    // what it says.
    bytes += QByteArray(ReferenceFile::MaxBytes - bytes.size(), ' ');
    EXPECT_NO_THROW(ReferenceFile::Parse(bytes));
}

// Markup and controls in a model name stay plain text: cleaned of controls, never
// interpreted, and the figures still match the machine's own name.
TEST(ReferenceText, ShowsNamesAsTextAndThePlacement)
{
    QJsonObject o = Sound();
    // Cleaning takes out the direction override and the escape character but leaves the printable
    // "[31m" and the tags, so the name becomes "<b>Evil</b> CPU[31m", as asked for below.
    o["models"] = QJsonArray{Model("<b>Evil</b> \u202eCPU\u001b[31m", 40000, 50000, 2)};
    ReferenceOutcome outcome;
    outcome.source = "https://kringelwert.example.org/rangliste.json";
    outcome.data = ReferenceFile::Parse(Bytes(o));
    const QString text =
        ReferenceText::Describe(outcome, "<b>Evil</b> CPU[31m", {{"Bestwert (result.bh)", 20000}, {"Lauf", 6000}});

    EXPECT_TRUE(text.contains(QStringLiteral("Prozessor „<b>Evil</b> CPU[31m“"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x202e)));
    EXPECT_FALSE(text.contains(QChar(0x1b)));
    EXPECT_TRUE(text.contains("Absender: 2")) << text.toStdString();
    // 20000 against the median of 40000 and the best score of 50000.
    EXPECT_TRUE(text.contains(QStringLiteral("50 % des Medians und 40 % des Bestwerts"))) << text.toStdString();
    // 20000 is the highest score of the distribution, hence 100; the second score, 6000, is its
    // 50th percentile.
    EXPECT_TRUE(text.contains(QStringLiteral("besser als etwa 100 % aller 11 Ergebnisse"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("besser als etwa 50 % aller 11 Ergebnisse"))) << text.toStdString();
    EXPECT_TRUE(text.contains(outcome.source));

    // A distribution of a single result is one still.
    QJsonObject single = Sound();
    // Lowest, highest and all percentiles coincide, so there is no span to spread the scores over.
    single["distribution"] = QJsonObject{{"count", 1},
                                         {"min_score", 5000},
                                         {"max_score", 5000},
                                         {"percentiles", QJsonObject{{"10", 5000}, {"50", 5000}, {"90", 5000}}}};
    ReferenceOutcome one = outcome;
    one.data = ReferenceFile::Parse(Bytes(single));
    // "Other CPU" is not among the models and no scores are given, so the sender count of 1 has to
    // come from the distribution.
    const QString ofOne = ReferenceText::Describe(one, "Other CPU", {});
    EXPECT_TRUE(ofOne.contains(QStringLiteral("Alle Ergebnisse: "))
                && ofOne.contains(QStringLiteral(" Kw; Absender: 1")))
        << ofOne.toStdString();

    // The first outcome again, now marked as the kept copy: the text must give the copy's date and
    // still say that the processor has no figures.
    outcome.fromCache = true;
    const QString offline = ReferenceText::Describe(outcome, "Other CPU", {});
    EXPECT_TRUE(offline.contains(QStringLiteral("letzte gute Kopie, Stand"))) << offline.toStdString();
    EXPECT_TRUE(offline.contains(QStringLiteral("Für den Prozessor „Other CPU“ gibt es noch keine Vergleichswerte")))
        << offline.toStdString();
}

} // namespace
} // namespace kw
