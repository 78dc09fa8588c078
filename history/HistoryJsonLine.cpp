#include "history/HistoryJsonLine.h"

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

void Number(double value, QByteArray& out)
{
    JsonText::AppendNumber(value, out);
}

void Value(const std::optional<QString>& text, QByteArray& out)
{
    if (text)
        Text(*text, out);
    else
        out += "null";
}

void Value(const std::optional<int>& number, QByteArray& out)
{
    out += number ? QByteArray::number(*number) : QByteArray("null");
}

void Value(const std::optional<double>& number, QByteArray& out)
{
    if (number)
        Number(*number, out);
    else
        out += "null";
}

// Percentages are shown to two places, as in the table.
std::optional<double> Rounded(const std::optional<double>& value)
{
    if (!value)
        return std::nullopt;
    return std::round(*value * 100.0) / 100.0;
}

void Value(qint64 number, QByteArray& out)
{
    out += QByteArray::number(number);
}

// One object's members, in the order the caller gives them (Qt's writer sorts the keys).
class ObjectText {
public:
    explicit ObjectText(QByteArray& out) : out_(out) { out_ += '{'; }
    ~ObjectText() { out_ += '}'; }
    ObjectText(const ObjectText&) = delete;
    ObjectText& operator=(const ObjectText&) = delete;

    // Starts the member `key`; its value is written into what it returns.
    QByteArray& Key(const char* key)
    {
        out_ += first_ ? "\"" : ",\"";
        first_ = false;
        out_ += key;
        out_ += "\":";
        return out_;
    }

private:
    QByteArray& out_;
    bool first_ = true;
};

} // namespace

void HistoryJsonLine::Append(const HistoryEntry& entry, const TimelinePoint& point, QByteArray& out)
{
    const RunConditions& c = entry.conditions;
    ObjectText object(out);
    ReportWriter::AppendBuildFields(entry.Build(), object.Key("build"));
    Value(Rounded(point.changeFromFirstPercent), object.Key("change_from_first_percent"));
    Value(Rounded(point.changeFromPreviousPercent), object.Key("change_from_previous_percent"));
    object.Key("changed_conditions") += '[';
    for (std::size_t i = 0; i < point.changes.size(); ++i) {
        if (i > 0)
            out += ',';
        Text(point.changes[i].key, out);
    }
    out += ']';
    {
        ObjectText clock(object.Key("clock_mhz"));
        Value(c.clockMHz, clock.Key("after"));
        Value(entry.clockBeforeMHz, clock.Key("before"));
    }
    ReportWriter::AppendMachine(c.Machine(), object.Key("environment"));
    Value(c.kernel, object.Key("kernel"));
    Value(point.score, object.Key("median_score"));
    Value(qint64(point.number), object.Key("number"));
    object.Key("runs") += '[';
    for (std::size_t i = 0; i < entry.runs.size(); ++i) {
        if (i > 0)
            out += ',';
        ReportWriter::AppendRun(entry.runs[i], out);
    }
    out += ']';
    if (!entry.sent.isEmpty())
        object.Key("sent") += QJsonDocument(entry.sent).toJson(QJsonDocument::Compact);
    Text(HistoryEntry::SourceKey(entry.source), object.Key("source"));
    Text(entry.time.toUTC().toString(Qt::ISODateWithMs), object.Key("time"));
    Value(c.version, object.Key("version"));
}

} // namespace kw
