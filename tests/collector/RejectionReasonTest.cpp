// Rejection reasons kept as codes: a reason's text in either language is read back into one
// code, stored the same whoever delivered it, and shown in the reader's language; a database
// from before the codes has its texts mapped by the upgrade, on both databases.
#include "CollectorTestSupport.h"

#include "collector/CollectorSchema.h"
#include "collector/DatabaseConnection.h"
#include "collector/RejectionReason.h"
#include "language/Translations.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;

struct ReasonCase {
    const char* name;
    const char* german;
    const char* english; // what an English-speaking delivery stored, and what English shows
    const char* stored;
};
void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReasonTexts : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonTexts, OneCodeForBothLanguagesAndEachShownInEither)
{
    const ReasonCase& c = GetParam();
    const RejectionReason fromGerman = RejectionReason::FromText(QString::fromUtf8(c.german));
    const RejectionReason fromEnglish = RejectionReason::FromText(QString::fromUtf8(c.english));
    EXPECT_EQ(fromGerman.Stored(), QString::fromUtf8(c.stored));
    EXPECT_EQ(fromEnglish.Stored(), QString::fromUtf8(c.stored));
    const RejectionReason read = RejectionReason::FromStored(QString::fromUtf8(c.stored));
    EXPECT_EQ(read.TextIn(Language::German), QString::fromUtf8(c.german));
    EXPECT_EQ(read.TextIn(Language::English), QString::fromUtf8(c.english));
    EXPECT_EQ(read.Text(), QString::fromUtf8(c.german)) << "the process speaks German here";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReasonTexts,
    ::testing::Values(
        ReasonCase{"Oversized",
                   "Nachricht zu groß: 300000 Bytes, erlaubt sind 262144; gespeichert sind die ersten 262144 Bytes.",
                   "Message too large: 300000 bytes, 262144 are allowed; the first 262144 bytes are stored.",
                   R"(["oversized","300000","262144"])"},
        ReasonCase{"NoAttachment", "Kein Anhang „Ergebnis.bh“ in der Nachricht.",
                   "No attachment “Ergebnis.bh” in the message.", R"(["no-attachment","Ergebnis.bh"])"},
        // The value is a stranger's text: quotes, a marker and a line end stay as they were.
        ReasonCase{"NotAnInteger", "'x\"%2\n' ist kein gültiger Integerwert", "'x\"%2\n' is not a valid integer value",
                   R"(["not-an-integer","x\"%2\n"])"},
        ReasonCase{"NegativeScore", "Unplausibler Wert: -5 Kw liegt unter 0.", "Implausible value: -5 Kw is below 0.",
                   R"(["negative-score","-5"])"},
        ReasonCase{"NotMail", "Die Nachricht ist keine lesbare Mail.", "The message is not a readable mail.",
                   R"(["not-mail"])"}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

TEST(ReasonTexts, AnUnknownTextStaysTextAndAForeignCodeIsShownAsStored)
{
    const RejectionReason unknown = RejectionReason::FromText(QStringLiteral("Etwas ganz anderes."));
    EXPECT_EQ(unknown.Stored(), QStringLiteral(R"(["text","Etwas ganz anderes."])"));
    EXPECT_EQ(RejectionReason::FromStored(unknown.Stored()).TextIn(Language::English),
              QStringLiteral("Etwas ganz anderes."));
    // A text that only looks like a known one at its start is not taken for it.
    EXPECT_EQ(RejectionReason::FromText(QStringLiteral("Die Nachricht ist keine lesbare Mail. Oder doch")).code,
              QStringLiteral("text"));
    EXPECT_EQ(RejectionReason::FromStored(QStringLiteral(R"(["from-the-future","1"])")).Text(),
              QStringLiteral(R"(["from-the-future","1"])"));
    // A row not yet upgraded is read as the text it is.
    EXPECT_EQ(RejectionReason::FromStored(QStringLiteral("Die Nachricht ist keine lesbare Mail.")).code,
              QStringLiteral("not-mail"));
}

class ReasonUpgrade : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    test::TestDatabase db_;
};

// Two rejections stored by processes of different languages, and one the collector does not
// know: after the upgrade each is a code, and all three are listed in one language.
TEST_P(ReasonUpgrade, MapsTheOldTextsOfBothLanguages)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(db_.SqliteFile()).absolutePath()));
    {
        DatabaseConnection connection(db_.Settings());
        CollectorSchema::Upgrade(connection, 6); // the schema before the codes
        int n = 0;
        for (const char* reason :
             {"'x' ist kein gültiger Integerwert", "'y' is not a valid integer value", "Von Hand abgelehnt."})
            connection.Exec(QStringLiteral("INSERT INTO submissions (message_key, received_at, accepted, nickname,"
                                           " address, mail_date, reason, raw_size) VALUES ('<r%1@x>',"
                                           " '2025-12-06T10:00:00Z', 0, 'R', 'r@example.org',"
                                           " '2025-12-06T10:00:00Z', '%2', 10)")
                                .arg(++n)
                                .arg(QString::fromUtf8(reason).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    // Read as it is before the upgrade: German for the German process either way.
    const auto before = test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("abgelehnt")});
    ASSERT_EQ(before.code, EX_OK) << before.Describe().toStdString();
    EXPECT_TRUE(before.out.contains("'y' ist kein gültiger Integerwert")) << before.Describe().toStdString();

    test::ResultMail mail;
    mail.attachment = test::ResultBytes(2000, 5600);
    ASSERT_EQ(test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("einliefern")}, mail.Compose()).code,
              EX_OK);
    {
        DatabaseConnection connection(db_.Settings());
        QSqlQuery query(connection.Handle());
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT reason FROM submissions WHERE accepted = 0 ORDER BY id")));
        QStringList stored;
        while (query.next())
            stored << query.value(0).toString();
        EXPECT_EQ(stored,
                  (QStringList{QStringLiteral(R"(["not-an-integer","x"])"), QStringLiteral(R"(["not-an-integer","y"])"),
                               QStringLiteral(R"(["text","Von Hand abgelehnt."])")}));
    }
    QStringList warnings;
    const Translations english(Language::English, Translations::Sources::Installed(),
                               [&](const QString& line) { warnings << line; });
    ASSERT_TRUE(warnings.isEmpty());
    const auto listed = test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("abgelehnt")});
    ASSERT_EQ(listed.code, EX_OK) << listed.Describe().toStdString();
    for (const char* line :
         {"'x' is not a valid integer value", "'y' is not a valid integer value", "Von Hand abgelehnt."})
        EXPECT_TRUE(listed.out.contains(line)) << line << "\n" << listed.Describe().toStdString();
    EXPECT_FALSE(listed.out.contains("ist kein gültiger")) << listed.Describe().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Both, ReasonUpgrade, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
