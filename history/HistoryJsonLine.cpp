/*
 * Writes one history entry, together with its figures from the timeline, as a JSON object straight
 * into a byte buffer. Keys go out in the order of the calls, which is alphabetical, as QJsonObject
 * would sort them; a new key belongs in its sorted place.
 */
#include "history/HistoryJsonLine.h"

#include "platform/JsonObjectText.h"
#include "platform/JsonText.h"
#include "report/ReportWriter.h"

#include <QJsonDocument>

#include <cmath>
#include <optional>

namespace kw {
namespace {

void Text(QStringView text, QByteArray& out)
{
    JsonText::AppendString(text, out);
}

// Percentages are shown to two places, as in the table.
std::optional<double> Rounded(const std::optional<double>& value)
{
    if (!value)
        return std::nullopt;
    // Scaled, rounded and scaled back: 3.14159 becomes 314.159, then 314, then 3.14.
    return std::round(*value * 100.0) / 100.0;
}

} // namespace

// The entry and the point must belong together, as nothing here compares them. What `out` already
// holds stays in front.
void HistoryJsonLine::Append(const HistoryEntry& entry, const TimelinePoint& point, QByteArray& out)
{
    const RunConditions& c = entry.conditions;
    JsonObjectText object(out);
    ReportWriter::AppendBuildFields(entry.Build(), object.Key("build"));
    JsonText::AppendOrNull(Rounded(point.changeFromFirstPercent), object.Key("change_from_first_percent"));
    JsonText::AppendOrNull(Rounded(point.changeFromPreviousPercent), object.Key("change_from_previous_percent"));
    object.Key("changed_conditions") += '[';
    // The comma goes before every element but the first, so no changes give an empty list.
    for (std::size_t i = 0; i < point.changes.size(); ++i) {
        if (i > 0)
            out += ',';
        Text(point.changes[i].key, out);
    }
    out += ']';
    {
        // The inner block ends this object's life before the next outer key is written.
        JsonObjectText clock(object.Key("clock_mhz"));
        JsonText::AppendOrNull(c.clockMHz, clock.Key("after"));
        JsonText::AppendOrNull(entry.clockBeforeMHz, clock.Key("before"));
    }
    ReportWriter::AppendMachine(c.Machine(), object.Key("environment"));
    JsonText::AppendOrNull(c.kernel, object.Key("kernel"));
    JsonText::AppendOrNull(point.score, object.Key("median_score"));
    object.Key("number") += QByteArray::number(qint64(point.number));
    object.Key("runs") += '[';
    for (std::size_t i = 0; i < entry.runs.size(); ++i) {
        if (i > 0)
            out += ',';
        ReportWriter::AppendRun(entry.runs[i], out);
    }
    out += ']';
    // As in the history file, the key is absent rather than null when nothing was sent.
    if (!entry.sent.isEmpty())
        object.Key("sent") += QJsonDocument(entry.sent).toJson(QJsonDocument::Compact);
    Text(HistoryEntry::SourceKey(entry.source), object.Key("source"));
    Text(entry.time.toUTC().toString(Qt::ISODateWithMs), object.Key("time"));
    JsonText::AppendOrNull(c.version, object.Key("version"));
}

} // namespace kw
