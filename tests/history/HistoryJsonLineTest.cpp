// The entry lines of `--verlauf --json` are written by hand for speed; Qt's own JSON writer,
// given the same entry as a QJsonObject, is the reference they must match byte for byte.
#include "history/HistoryJsonLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kw {
namespace {

// Feeds HistoryJsonLine::Append the entries and timeline points made by Cases() and compares each
// line with what ByQt builds through QJsonObject. ByQt starts from the entry's own Json() and adds
// the point's keys, with the per cent figures rounded by Percent. An absent value becomes null
// there, so its key stays in the line. A case added to Cases() becomes a test of its own, named by
// its name field.
QJsonValue Percent(const std::optional<double>& value)
{
    // Two decimals, with halves going away from zero: 0.125 becomes 12.5, then 13, then 0.13. The
    // binary value counts, so 1.005 is 100.49999999999999 before rounding and ends as 1.
    return value ? QJsonValue(std::round(*value * 100.0) / 100.0) : QJsonValue();
}

QByteArray ByQt(const HistoryEntry& entry, const TimelinePoint& point)
{
    QJsonObject object = entry.Json();
    QJsonArray keys;
    for (const ConditionDifference& d : point.changes)
        keys.append(d.key);
    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the
    // output; the hand-written line has to place its keys in that sorted order.
    object.insert(QStringLiteral("number"), point.number);
    object.insert(QStringLiteral("median_score"), point.score ? QJsonValue(*point.score) : QJsonValue());
    object.insert(QStringLiteral("change_from_previous_percent"), Percent(point.changeFromPreviousPercent));
    object.insert(QStringLiteral("change_from_first_percent"), Percent(point.changeFromFirstPercent));
    object.insert(QStringLiteral("changed_conditions"), keys);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

struct Case {
    const char* name;
    HistoryEntry entry;
    TimelinePoint point;
};

HistoryEntry Full()
{
    HistoryEntry e;
    e.time = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07.089+02:00"), Qt::ISODateWithMs);
    e.source = HistoryEntry::Source::CommandLine;
    // The second run goes to the limits: 8640000000 needs more than 32 bits, and 2147483647 is the
    // largest signed 32-bit number.
    e.runs = {{25000, 10000, true, 65535}, {8640000000, 2147483647, false}};
    e.clockBeforeMHz = 3600;
    e.optimized = false;
    e.sanitized = true;
    RunConditions& c = e.conditions;
    c.processorModel = QStringLiteral("AMD Ryzen 5 5600X");
    c.onlineProcessors = 12;
    c.governor = QStringLiteral("performance");
    c.loadAverage = 0.2;
    c.onBattery = true;
    c.virtualMachine = false;
    c.clockMHz = 3700;
    c.buildType = QStringLiteral("Release");
    c.compiler = QStringLiteral("GNU 12.2.0");
    c.version = QStringLiteral("1.0.0");
    c.kernel = QStringLiteral("6.1.0-28-amd64");
    return e;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    TimelinePoint point{7,
                        10001.5,
                        0.125,
                        -99.995,
                        {{QStringLiteral("governor"), {}, {}, {}}, {QStringLiteral("processor_model"), {}, {}, {}}}};
    cases.push_back({"everything_set", Full(), point});

    HistoryEntry bare;
    bare.time = QDateTime::fromString(QStringLiteral("2026-01-01T00:00:00Z"), Qt::ISODate);
    bare.runs = {{1, 0, true}};
    cases.push_back({"nothing_known", bare, TimelinePoint{1, std::nullopt, std::nullopt, std::nullopt, {}}});

    HistoryEntry text = Full();
    text.conditions.processorModel = QString::fromUtf8("\" \\ / \t\n\r\b\f \x01\x1f\x7f ü € \xf0\x9d\x84\x9e");
    // Two surrogates, each without its partner. UTF-8 has no encoding for them, so the two writers
    // must agree on what they put instead.
    text.conditions.kernel = QString(QChar(0xd800)) + QStringLiteral(" lone ") + QChar(0xdc00);
    text.conditions.governor = QString();
    text.conditions.compiler = QString::fromUtf8("Clang \"17\" \\ \n \x01 \xc3\xbc");
    text.conditions.buildType = QString();
    cases.push_back({"escaped_text", text, TimelinePoint{2, 5.0, 0.0, 1e7, {}}});

    // One entry is changed step by step; push_back copies it, so the earlier cases keep their load
    // average.
    HistoryEntry numbers = Full();
    numbers.conditions.loadAverage = 1e-5;
    // -0.001 rounds to a negative zero in Percent, and both writers must treat its sign alike.
    cases.push_back({"tiny_number", numbers, TimelinePoint{3, 3.0, -0.001, 19999999880.0, {}}});
    numbers.conditions.loadAverage = 1e300;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: the score becomes
    // 9007199254740992.
    cases.push_back({"huge_number", numbers, TimelinePoint{4, 9007199254740993.0, 2.675, 1.005, {}}});
    numbers.conditions.loadAverage = std::numeric_limits<double>::infinity();
    cases.push_back({"infinite_number", numbers, TimelinePoint{5, 123456789.125, -0.0, 0.3, {}}});
    numbers.conditions.loadAverage = 1e15;
    cases.push_back({"round_numbers", numbers, TimelinePoint{6, 100000.0, 1e21, -1230000000.0, {}}});
    cases.push_back(
        {"beyond_exact_integers", numbers, TimelinePoint{7, 1e18, 9223372036854775808.0, 9223372036854774784.0, {}}});
    return cases;
}

class HistoryJsonLineTest : public testing::TestWithParam<Case> {};

TEST_P(HistoryJsonLineTest, SameBytesAsQtsWriter)
{
    const Case& c = GetParam();
    // Text already in the buffer must survive, since Append adds to the line and does not replace
    // it.
    QByteArray line = "prefix";
    HistoryJsonLine::Append(c.entry, c.point, line);
    EXPECT_EQ(line.toStdString(), ("prefix" + ByQt(c.entry, c.point)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Entries, HistoryJsonLineTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
