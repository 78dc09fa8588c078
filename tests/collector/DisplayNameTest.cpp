// Senders' display names through the real delivery into the database, stored exactly as
// RFC 2047 reads them: each encoded-word decoded by itself, adjacent ones joined after
// decoding, also where a base64 word ends in "=" padding and the next one continues it.
#include "CollectorTestSupport.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <sysexits.h>

namespace kw {
namespace {

using test::ResultMail;

struct Name {
    const char* name;
    QByteArray nick;    // given to the window's composer
    QByteArray written; // when set: the From line's display name exactly as another mailer wrote it
    QString stored;
    bool splitPadded = false; // composed: the From line holds a padded word and another one after it
    friend void PrintTo(const Name& n, std::ostream* os) { *os << n.name; }
};

const Name Names[] = {
    {"Ascii", "Anna Schmidt", {}, QStringLiteral("Anna Schmidt")},
    {"ComposedLongNonAscii", QByteArray("a\xc3\xbc").repeated(23), {}, QStringLiteral("aü").repeated(23), true},
    {"PaddedWordsOfOneCharset",
     {},
     "=?UTF-8?b?zLbMtsy2zLY=?= =?UTF-8?b?zLZi?=",
     QString(5, QChar(0x0336)) + QLatin1Char('b')},
    {"FoldedPaddedWordsAndText",
     {},
     "Herr =?ISO-8859-1?B?/A==?=\r\n =?iso-8859-1?b?/A==?= =?ISO-8859-1?Q?_M=FCller?=",
     QStringLiteral("Herr üü Müller")},
    {"QWordsWithSpaces", {}, "=?UTF-8?Q?J=C3=BCrgen_?= =?UTF-8?q?M=C3=BCller?=", QStringLiteral("Jürgen Müller")},
    {"MixedCharsets",
     {},
     "=?ISO-8859-15?b?pA==?= =?UTF-8?b?w7w=?= =?KOI8-R?B?8NLJ18XU?= =?UTF-8?Q?!?= =?X-UNBEKANNT?Q?_Kw?=",
     QStringLiteral("€üПривет! Kw")},
    // Typed as a nick, an encoded-word is text like any other: it arrives as typed.
    {"TypedEncodedWord", "=?utf-8?B?SGFsbG8=?=", {}, QStringLiteral("=?utf-8?B?SGFsbG8=?=")},
    {"TypedEncodedWordAmongText",
     "Herr =?ISO-8859-1?Q?M=FCller?= Kw",
     {},
     QStringLiteral("Herr =?ISO-8859-1?Q?M=FCller?= Kw")},
    {"TypedEncodedWordLongAndNonAscii",
     "=?x?= " + QByteArray("\xc3\xbc").repeated(40),
     {},
     QStringLiteral("=?x?= ") + QStringLiteral("ü").repeated(40),
     true},
    {"AddressLikeText",
     {},
     "=?UTF-8?Q?=3Cfalsch=40example=2Eorg=3E?= =?UTF-8?b?w7w=?=",
     QStringLiteral("<falsch@example.org>ü")},
};

class DisplayName : public ::testing::TestWithParam<Name> {
protected:
    void SetUp() override { ASSERT_TRUE(db_.Prepare(test::Backend::SQLite).isEmpty()); }

    test::TestDatabase db_;
};

TEST_P(DisplayName, IsStoredAsWritten)
{
    const Name& n = GetParam();
    ResultMail mail;
    mail.nick = n.written.isEmpty() ? n.nick : QByteArray("Platzhalter");
    QByteArray message = mail.Compose();
    if (!n.written.isEmpty()) {
        ASSERT_TRUE(message.contains("\nFrom: Platzhalter <")) << message.toStdString();
        message.replace("\nFrom: Platzhalter <", "\nFrom: " + n.written + " <");
    } else {
        // The window's own mail: a long non-ASCII nick splits into words, the first one padded.
        static const QRegularExpression padded(QStringLiteral(R"(\nFrom:(?:[^\n]|\n[ \t])*=\?=\s+=\?)"));
        EXPECT_EQ(padded.match(QString::fromLatin1(message)).hasMatch(), n.splitPadded) << message.toStdString();
    }

    const auto delivered = test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("einliefern")}, message);
    ASSERT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();
    ASSERT_TRUE(db_.Connect(QStringLiteral("look")));
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("look")));
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT nickname, address, accepted FROM submissions")) && query.next());
        EXPECT_EQ(query.value(0).toString(), n.stored);
        EXPECT_EQ(query.value(1).toString(), QStringLiteral("juergen@example.com"));
        EXPECT_EQ(query.value(2).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
}

INSTANTIATE_TEST_SUITE_P(Names, DisplayName, ::testing::ValuesIn(Names),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
