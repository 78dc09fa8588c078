// The build an entry names, read from every shape a history line has had and written back:
// older entries have no flags (they were optimised builds), or no build at all; an unknown
// type or compiler stays unknown (null), which is not the same as an empty one.
#include "history/HistoryEntry.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kw {
namespace {

// Runs the build member of a history line through HistoryEntry::FromJson and Line() and checks
// both directions. A case gives the member as raw JSON, the values it must be read as and the text
// it must be written back as. The test builds a whole line around the member, parses it, compares
// the values, then feeds the written line back in. The table at the end supplies the shapes.
struct BuildCase {
    const char* name;
    const char* build; // the line's "build" member as written, or nullptr for none
    std::optional<QString> type;
    std::optional<QString> compiler;
    bool optimized;
    bool sanitized;
    const char* written; // the "build" member Line() writes back
};

// gtest finds this by the argument's type and prints the case's name instead of the struct's
// bytes.
void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.name;
}

class HistoryEntryBuild : public testing::TestWithParam<BuildCase> {};

TEST_P(HistoryEntryBuild, ReadsAndWritesBackTheSame)
{
    const BuildCase& c = GetParam();
    QByteArray line = R"({"runs":[{"elapsed_ms":1000,"score":5000,"valid":true}],"source":"window",)"
                      R"("time":"2026-01-01T00:00:00.000Z")";
    // A null pointer leaves the member out altogether. The text goes in as it is, so a case can
    // also give a value that is no object, as "no_object" does with a plain string.
    if (c.build)
        line += QByteArray(",\"build\":") + c.build;
    line += '}';

    const std::optional<HistoryEntry> entry = HistoryEntry::FromJson(QJsonDocument::fromJson(line).object());
    ASSERT_TRUE(entry.has_value());
    // Qt's == takes a null QString and an empty one as equal, so QString() matches an empty string
    // that was read, but not std::nullopt.
    EXPECT_EQ(entry->conditions.buildType, c.type);
    EXPECT_EQ(entry->conditions.compiler, c.compiler);
    EXPECT_EQ(entry->optimized, c.optimized);
    EXPECT_EQ(entry->sanitized, c.sanitized);

    const QByteArray written = entry->Line();
    // The brace before and clock_mhz after pin the member whole: it must come first in its object,
    // with clock_mhz right behind it. A new member written in between breaks every case.
    EXPECT_NE(written.indexOf(QByteArray("{\"build\":") + c.written + ",\"clock_mhz\""), -1) << written.toStdString();
    // And again: what was written reads back as itself.
    const std::optional<HistoryEntry> again = HistoryEntry::FromJson(QJsonDocument::fromJson(written).object());
    ASSERT_TRUE(again.has_value());
    // Comparing whole lines also covers the members that no check above names.
    EXPECT_EQ(again->Line().toStdString(), written.toStdString());
}

const QString Gnu = QStringLiteral("GNU 12.2.0");

// Flags that are missing, null or of the wrong type fall back to optimized true and sanitized
// false: "optimized":"nein" reads as true, "sanitized":1 as false. The names become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HistoryEntryBuild,
    testing::Values(
        BuildCase{"current", R"({"compiler":"GNU 12.2.0","optimized":false,"sanitized":true,"type":"Debug"})",
                  QStringLiteral("Debug"), Gnu, false, true,
                  R"({"compiler":"GNU 12.2.0","optimized":false,"sanitized":true,"type":"Debug"})"},
        BuildCase{"without_flags_was_optimised", R"({"compiler":"GNU 12.2.0","type":"Release"})",
                  QStringLiteral("Release"), Gnu, true, false,
                  R"({"compiler":"GNU 12.2.0","optimized":true,"sanitized":false,"type":"Release"})"},
        BuildCase{"sanitized_alone", R"({"sanitized":true})", std::nullopt, std::nullopt, true, true,
                  R"({"compiler":null,"optimized":true,"sanitized":true,"type":null})"},
        BuildCase{"unknown_type_and_compiler", R"({"compiler":null,"optimized":true,"sanitized":false,"type":null})",
                  std::nullopt, std::nullopt, true, false,
                  R"({"compiler":null,"optimized":true,"sanitized":false,"type":null})"},
        BuildCase{"empty_is_not_unknown", R"({"compiler":"","optimized":true,"sanitized":false,"type":""})", QString(),
                  QString(), true, false, R"({"compiler":"","optimized":true,"sanitized":false,"type":""})"},
        BuildCase{"no_build", nullptr, std::nullopt, std::nullopt, true, false,
                  R"({"compiler":null,"optimized":true,"sanitized":false,"type":null})"},
        BuildCase{"no_object", R"("Release")", std::nullopt, std::nullopt, true, false,
                  R"({"compiler":null,"optimized":true,"sanitized":false,"type":null})"},
        BuildCase{"wrong_types", R"({"compiler":["x"],"optimized":"nein","sanitized":1,"type":5})", std::nullopt,
                  std::nullopt, true, false, R"({"compiler":null,"optimized":true,"sanitized":false,"type":null})"},
        BuildCase{"null_flags", R"({"optimized":null,"sanitized":null})", std::nullopt, std::nullopt, true, false,
                  R"({"compiler":null,"optimized":true,"sanitized":false,"type":null})"},
        BuildCase{"escaped_compiler", R"({"compiler":"Clang \"17\" \u00fc\n","type":"Release"})",
                  QStringLiteral("Release"), QString::fromUtf8("Clang \"17\" \xc3\xbc\n"), true, false,
                  "{\"compiler\":\"Clang \\\"17\\\" \xc3\xbc\\n\",\"optimized\":true,\"sanitized\":false,"
                  "\"type\":\"Release\"}"}),
    [](const testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
