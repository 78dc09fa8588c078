/*
 * Turns one history entry and its timeline point into a JSON object, written straight into a byte
 * array without building a QJsonObject. ObjectText writes the braces, commas and keys; its Key
 * hands back the buffer, and a Value overload, Text or Number then adds the value there. Since all
 * of them append to the same buffer, the order of the calls is the order of the output, and a
 * nested object must end before its parent gets the next key.
 */
#include "cli/HistoryJsonLine.h"

#include <QJsonDocument>

#include <QLocale>

#include <cmath>
#include <optional>

namespace kw {
namespace {

// Writes a quoted JSON string. Quotes, backslashes and control characters are escaped, the rest
// goes out as UTF-8, so the result stays on one line whatever the text holds.
void Text(QStringView text, QByteArray& out)
{
    static constexpr char Hex[] = "0123456789abcdef";
    // Four hex digits from the highest down: 0x1b gives 0, 0, 1, b.
    const auto escapeUnit = [&out](char16_t u) {
        out += "\\u";
        out += Hex[(u >> 12) & 0xf];
        out += Hex[(u >> 8) & 0xf];
        out += Hex[(u >> 4) & 0xf];
        out += Hex[u & 0xf];
    };
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x80) {
            // A surrogate pair is one character and must be converted as a whole; the extra step
            // of i skips its second half. D83D DE00 becomes four bytes of UTF-8.
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else if (QChar::isSurrogate(u)) {
                escapeUnit(u); // no valid UTF-8 for a lone surrogate
            } else {
                out += text.mid(i, 1).toUtf8();
            }
            continue;
        }
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20)
                escapeUnit(u);
            else
                out += char(u);
        }
    }
    out += '"';
}

void Number(double value, QByteArray& out)
{
    // JSON has no NaN or infinity. Whole numbers below 2^53 convert to qint64 without loss and
    // print without exponent, so 1500000.0 gives 1500000; others get the shortest digits that read
    // back as the same double.
    if (!std::isfinite(value))
        out += "null";
    else if (value == std::floor(value) && std::abs(value) < 9007199254740992.0)
        out += QByteArray::number(qint64(value));
    else
        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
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

void Value(const std::optional<bool>& flag, QByteArray& out)
{
    // Three states: the first test asks whether there is a value, the second what it is.
    out += !flag ? "null" : *flag ? "true" : "false";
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
    // -2.346 becomes -234.6, then -235, then -2.35.
    return std::round(*value * 100.0) / 100.0;
}

void Value(bool flag, QByteArray& out)
{
    out += flag ? "true" : "false";
}

// Callers cast to qint64 to reach this overload: a plain int converts equally well to bool, and
// the call would be ambiguous.
void Value(qint64 number, QByteArray& out)
{
    out += QByteArray::number(number);
}

// One object's members, in the order the caller gives them (Qt's writer sorts the keys).
class ObjectText {
public:
    explicit ObjectText(QByteArray& out) : out_(out) { out_ += '{'; }
    // The closing brace comes with the end of the scope. That is why copying is deleted: a copy
    // would write a second one.
    ~ObjectText() { out_ += '}'; }
    ObjectText(const ObjectText&) = delete;
    ObjectText& operator=(const ObjectText&) = delete;

    // Starts the member `key`; its value is written into what it returns.
    QByteArray& Key(const char* key)
    {
        // The key is not escaped, so it must be a plain literal.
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

// Appends without clearing out, so a caller can put a separator there first, and adds no line end.
// The keys are listed in alphabetical order by hand.
void HistoryJsonLine::Append(const HistoryEntry& entry, const TimelinePoint& point, QByteArray& out)
{
    const RunConditions& c = entry.conditions;
    ObjectText object(out);
    {
        // The inner block closes this object before the next key of the outer one is written.
        ObjectText build(object.Key("build"));
        Value(c.compiler, build.Key("compiler"));
        Value(entry.optimized, build.Key("optimized"));
        Value(entry.sanitized, build.Key("sanitized"));
        Value(c.buildType, build.Key("type"));
    }
    Value(Rounded(point.changeFromFirstPercent), object.Key("change_from_first_percent"));
    Value(Rounded(point.changeFromPreviousPercent), object.Key("change_from_previous_percent"));
    // Key returns out itself, so the elements and the closing bracket can go to out directly.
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
    {
        ObjectText environment(object.Key("environment"));
        Value(c.governor, environment.Key("governor"));
        Value(c.loadAverage, environment.Key("load_average_1min"));
        Value(c.onBattery, environment.Key("on_battery"));
        Value(c.onlineProcessors, environment.Key("online_processors"));
        Value(c.processorModel, environment.Key("processor_model"));
        Value(c.virtualMachine, environment.Key("virtual_machine"));
    }
    Value(c.kernel, object.Key("kernel"));
    Value(point.score, object.Key("median_score"));
    Value(qint64(point.number), object.Key("number"));
    object.Key("runs") += '[';
    for (std::size_t i = 0; i < entry.runs.size(); ++i) {
        if (i > 0)
            out += ',';
        ObjectText run(out);
        Value(qint64(entry.runs[i].elapsedMs), run.Key("elapsed_ms"));
        if (const std::optional<int>& processor = entry.runs[i].processor)
            Value(qint64(*processor), run.Key("processor"));
        else
            run.Key("processor") += "null";
        Value(qint64(entry.runs[i].score), run.Key("score"));
        Value(entry.runs[i].valid, run.Key("valid"));
    }
    out += ']';
    // An empty sent leaves the key out altogether, whereas other absent values are written as
    // null.
    if (!entry.sent.isEmpty())
        object.Key("sent") += QJsonDocument(entry.sent).toJson(QJsonDocument::Compact);
    Text(HistoryEntry::SourceKey(entry.source), object.Key("source"));
    Text(entry.time.toUTC().toString(Qt::ISODateWithMs), object.Key("time"));
    Value(c.version, object.Key("version"));
}

} // namespace kw
