// The one escaper of JSON strings, against Qt's own writer as the reference: every control,
// the quote and the backslash, characters of two, three and four bytes, and the lone
// surrogates Qt writes as \uXXXX, alone and at either end of the text.
#include "platform/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kw {
namespace {

QString Controls()
{
    QString text;
    for (char16_t u = 0; u < 0x20; ++u)
        text += QChar(u);
    return text + QStringLiteral("\x7f");
}

struct Case {
    const char* name;
    QString text;
};

class JsonTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(JsonTextTest, WritesTheBytesOfQtsWriter)
{
    const QString& text = GetParam().text;
    QByteArray ours = "[";
    JsonText::AppendString(text, ours);
    ours += "]";
    EXPECT_EQ(ours, QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextTest,
    ::testing::Values(Case{"empty", QString()}, Case{"plain", QStringLiteral("Athlon 1333 @ 1485")},
                      Case{"controls", Controls()}, Case{"quote_and_backslash", QStringLiteral("a\"b\\c/d")},
                      Case{"two_three_four_bytes", QStringLiteral("Jürgen € 𝄞 ß")},
                      Case{"lone_high_at_end", QStringLiteral("x") + QChar(char16_t(0xd834))},
                      Case{"lone_low_at_start", QChar(char16_t(0xdd1e)) + QStringLiteral("x")},
                      Case{"high_high_low",
                           QString(QChar(char16_t(0xd834))) + QChar(char16_t(0xd834)) + QChar(char16_t(0xdd1e))}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
