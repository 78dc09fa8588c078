// Nicknames: the quick way for plain names must give what the full cleaning gives, for
// plain and hostile names alike, and the tags made for many addresses under one key must
// be the tags made one at a time.
#include "collector/Nickname.h"

#include "shared/ShownText.h"

#include <QList>

#include <gtest/gtest.h>

namespace kw {
namespace {

// Puts one raw UTF-16 unit into the text, so a test can hold a lone surrogate, which a string
// literal may not spell. "lone" with 0xD800 at 2 becomes l, o, 0xD800, n, e. At 4, the text's
// length, the unit is appended.
QString WithUnit(QString text, qsizetype at, char16_t unit)
{
    text.insert(at, QChar(unit));
    return text;
}

TEST(NicknameClean, PlainAndHostileNamesAsTheFullCleaningGivesThem)
{
    const QList<QString> names{
        QString(),
        QStringLiteral("Anna"),
        QStringLiteral("Anna Lena Maier"),
        QStringLiteral(" Anna"),
        QStringLiteral("Anna "),
        QStringLiteral("Anna  Lena"),
        QStringLiteral("   "),
        QStringLiteral("a\tb"),
        QStringLiteral("a\x7f"),
        QStringLiteral("anna@example.org"),
        QStringLiteral("x <a@b.c>"),
        QString::fromUtf16(u"Jörg Müßig ÿ ¡¿ «»"),
        QString::fromUtf16(u"soft\u00adhyphen"),
        QString::fromUtf16(u"no\u00a0break"),
        QString::fromUtf16(u"\u0085next line"),
        QString::fromUtf16(u"e\u0301"),
        QString::fromUtf16(u"\u0301lead"),
        QString::fromUtf16(u"a\u0300\u0301\u0302\u0303\u0304\u0305"),
        QString::fromUtf16(u"\u202eevil\u202c"),
        QString::fromUtf16(u"zero\u200bwidth"),
        QString::fromUtf16(u"\u3164"),
        QString::fromUtf16(u"ｆｕｌｌ"),
        QString::fromUtf16(u"\U0001F600 smile"),
        WithUnit(QStringLiteral("lone"), 2, 0xD800),
        WithUnit(QStringLiteral("lone"), 4, 0xDC00),
        QString::fromUtf16(u"\ufffd"),
    };
    for (const QString& name : names) {
        // The full cleaning is the yardstick. Where it leaves nothing, the nickname must be the
        // placeholder and not an empty text.
        const QString full = ShownText::Clean(name);
        EXPECT_EQ(Nickname::Clean(name), full.isEmpty() ? Nickname::Placeholder() : full) << name.toStdString();
    }
}

TEST(NicknameSkeleton, FoldsCaseSpacesAndAccentsAlike)
{
    // The lower-case ASCII spelling is the reference. The spellings below are cleaned first and
    // must fold to this same skeleton, full-width letters included.
    const QString anna = Nickname::Skeleton(QStringLiteral("anna"));
    for (const char16_t* same : {u"Anna", u"A N N A", u"ÄNNA", u"ａｎｎａ", u"Ａnna"})
        EXPECT_EQ(Nickname::Skeleton(Nickname::Clean(QString::fromUtf16(same))), anna);
    // Folding must not go too far: a changed, missing or added letter, digit or hyphen keeps names
    // apart.
    for (const char16_t* other : {u"Anne", u"Ann", u"Anna1", u"Anna-"})
        EXPECT_NE(Nickname::Skeleton(QString::fromUtf16(other)), anna);
}

// Keys at the edges of the hash's block: shorter, exactly one block, longer (hashed first).
TEST(NicknameTagger, GivesTheTagsMadeOneAtATime)
{
    for (const QByteArray& key : {QByteArray("a key of the collector"), QByteArray(32, '\x9c'), QByteArray(64, 'k'),
                                  QByteArray(65, 'k'), QByteArray(200, '\0')}) {
        // One tagger serves all addresses and lengths of its key, so anything a call left behind
        // in it would spoil a later comparison with Nickname::Tag, which is given the key anew
        // each time.
        Nickname::Tagger tagger(key);
        for (const QString& address :
             {QStringLiteral("anna@example.org"), QStringLiteral(" ANNA@Example.org "),
              QStringLiteral("bob@example.org"), QString::fromUtf16(u"jörg@beispiel.de"), QString()}) {
            // 65 goes one past 64, so both ways must also agree on a length beyond that edge.
            for (const int length : {1, 4, 12, 64, 65})
                EXPECT_EQ(tagger(address, length), Nickname::Tag(address, key, length))
                    << address.toStdString() << " with a key of " << key.size();
        }
        // Agreement alone would also hold for a constant tag, so case must not matter and
        // different addresses must differ.
        EXPECT_EQ(tagger(QStringLiteral("anna@example.org"), 12), tagger(QStringLiteral("Anna@Example.org"), 12));
        EXPECT_NE(tagger(QStringLiteral("anna@example.org"), 12), tagger(QStringLiteral("bob@example.org"), 12));
    }
}

} // namespace
} // namespace kw
