#include "cli/HistoryJsonLine.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace kw {
namespace {

void Text(QStringView text, QByteArray& out)
{
    static constexpr char Hex[] = "0123456789abcdef";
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
    return std::round(*value * 100.0) / 100.0;
}

const char* Flag(bool value)
{
    return value ? "true" : "false";
}

} // namespace

void HistoryJsonLine::Append(const HistoryEntry& entry, const TimelinePoint& point, QByteArray& out)
{
    const RunConditions& c = entry.conditions;
    out += "{\"build\":{\"compiler\":";
    Value(c.compiler, out);
    out += ",\"optimized\":";
    out += Flag(entry.optimized);
    out += ",\"sanitized\":";
    out += Flag(entry.sanitized);
    out += ",\"type\":";
    Value(c.buildType, out);
    out += "},\"change_from_first_percent\":";
    Value(Rounded(point.changeFromFirstPercent), out);
    out += ",\"change_from_previous_percent\":";
    Value(Rounded(point.changeFromPreviousPercent), out);
    out += ",\"changed_conditions\":[";
    for (std::size_t i = 0; i < point.changes.size(); ++i) {
        if (i > 0)
            out += ',';
        Text(point.changes[i].key, out);
    }
    out += "],\"clock_mhz\":{\"after\":";
    Value(c.clockMHz, out);
    out += ",\"before\":";
    Value(entry.clockBeforeMHz, out);
    out += "},\"environment\":{\"governor\":";
    Value(c.governor, out);
    out += ",\"load_average_1min\":";
    Value(c.loadAverage, out);
    out += ",\"on_battery\":";
    Value(c.onBattery, out);
    out += ",\"online_processors\":";
    Value(c.onlineProcessors, out);
    out += ",\"processor_model\":";
    Value(c.processorModel, out);
    out += ",\"virtual_machine\":";
    Value(c.virtualMachine, out);
    out += "},\"kernel\":";
    Value(c.kernel, out);
    out += ",\"median_score\":";
    Value(point.score, out);
    out += ",\"number\":";
    out += QByteArray::number(point.number);
    out += ",\"runs\":[";
    for (std::size_t i = 0; i < entry.runs.size(); ++i) {
        const HistoryRun& run = entry.runs[i];
        out += i > 0 ? ",{\"elapsed_ms\":" : "{\"elapsed_ms\":";
        out += QByteArray::number(qint64(run.elapsedMs));
        out += ",\"score\":";
        out += QByteArray::number(run.score);
        out += ",\"valid\":";
        out += Flag(run.valid);
        out += '}';
    }
    out += "],\"source\":";
    Text(HistoryEntry::SourceKey(entry.source), out);
    out += ",\"time\":";
    Text(entry.time.toUTC().toString(Qt::ISODateWithMs), out);
    out += ",\"version\":";
    Value(c.version, out);
    out += '}';
}

} // namespace kw
