/*
 * Drives everything done with sensor values from one table: writing and reading JSON, merging
 * neighbouring samples, and drawing lines and ranges. Each row holds a pointer to a member of
 * SensorSample, and std::visit hands it to a generic lambda with its real type. From there
 * overloads and `if constexpr` choose the handling for a map by chip, a map by processor or a
 * single optional value. A row of an existing member type therefore needs no further code here,
 * while a new member type needs matching helpers.
 */
#include "stability/SensorField.h"

#include "stability/StabilityJson.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kw {
namespace {

// Written to the JSON at the field's precision, so that a journal does not carry noise.
QJsonValue Rounded(double value, int decimals)
{
    // With one decimal, 45.678 becomes 456.78, then 457, then 45.7.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QJsonValue ToJson(double value, int decimals)
{
    return Rounded(value, decimals);
}

// Counters ignore the decimals; the parameter is there so that the map version can call both
// overloads alike.
QJsonValue ToJson(std::int64_t value, int)
{
    return qint64(value);
}

// The second argument carries no value: its type alone selects the overload, since a return type
// cannot.
std::optional<double> NumberFrom(const QJsonValue& value, double)
{
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// An empty result makes the map reader skip the entry.
std::optional<std::int64_t> NumberFrom(const QJsonValue& value, std::int64_t)
{
    return StabilityJson::CountFrom(value);
}

QString KeyText(const QString& chip)
{
    return chip;
}

QString KeyText(int processor)
{
    return QString::number(processor);
}

// The key type has to be named by the caller, because the text alone does not tell which one is
// wanted.
template <class Key>
Key KeyFrom(const QString& text)
{
    if constexpr (std::is_same_v<Key, int>)
        return text.toInt();
    else
        return text;
}

QString LineName(const QString& chip)
{
    return chip;
}

QString LineName(int processor)
{
    return QStringLiteral("CPU %1").arg(processor);
}

template <class Value>
Value Combined(SensorMerge merge, Value a, double wa, Value b, double wb)
{
    switch (merge) {
    case SensorMerge::Average:
        // The weights must not add up to zero. 40 with weight 3 and 60 with weight 1 average to
        // 45. Whole numbers are rounded to the nearest instead of being cut off by the conversion.
        if constexpr (std::is_integral_v<Value>)
            return Value(std::llround((double(a) * wa + double(b) * wb) / (wa + wb)));
        else
            return (a * wa + b * wb) / (wa + wb);
    case SensorMerge::Last:
        return b;
    case SensorMerge::Lowest:
        return std::min(a, b);
    case SensorMerge::Highest:
        return std::max(a, b);
    }
    return b;
}

template <class Key, class Value>
std::map<Key, Value> Combined(SensorMerge merge, const std::map<Key, Value>& a, double wa,
                              const std::map<Key, Value>& b, double wb)
{
    // Starting from a copy of `a` keeps the keys that only `a` has; those only in `b` are taken
    // over unweighted. With equal weights, {0: 40} and {0: 60, 1: 50} give {0: 50, 1: 50}.
    std::map<Key, Value> result = a;
    for (const auto& [key, value] : b) {
        const auto it = result.find(key);
        result[key] = it == result.end() ? value : Combined(merge, it->second, wa, value, wb);
    }
    return result;
}

std::optional<double> Combined(SensorMerge merge, const std::optional<double>& a, double wa,
                               const std::optional<double>& b, double wb)
{
    if (a && b)
        return Combined(merge, *a, wa, *b, wb);
    // At most one side is known here, and it is kept whole, whatever the merge kind; if neither
    // is, the result stays unknown.
    return b ? b : a;
}

// The scalar overloads have to be declared above this template: double and std::int64_t belong to
// no namespace, so a later overload in kw would not be found when the template is instantiated.
template <class Key, class Value>
QJsonValue ToJson(const std::map<Key, Value>& values, int decimals)
{
    QJsonObject object;
    for (const auto& [key, value] : values)
        object[KeyText(key)] = ToJson(value, decimals);
    return object;
}

QJsonValue ToJson(const std::optional<double>& value, int decimals)
{
    // An unknown value is written as null, which is no number and so reads back as unknown.
    return value ? Rounded(*value, decimals) : QJsonValue();
}

template <class Key, class Value>
void FromJson(const QJsonValue& json, std::map<Key, Value>& values)
{
    // A missing field or one of another type gives an empty object, so nothing is read. Entries
    // are added to what `values` already holds and nothing is cleared, unlike the optional below,
    // which is overwritten even by an unknown value.
    const QJsonObject object = json.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (const auto value = NumberFrom(it.value(), Value()))
            values[KeyFrom<Key>(it.key())] = *value;
}

void FromJson(const QJsonValue& json, std::optional<double>& value)
{
    value = NumberFrom(json, 0.0);
}

} // namespace

const std::vector<SensorField>& SensorField::All()
{
    // Built once, at the first call. The initialisers follow the order of the class's data
    // members. QT_TRANSLATE_NOOP only marks a text for the translators; the lookup happens in
    // PanelTitle and Label, so the context given here must be the one used there.
    static const std::vector<SensorField> fields{
        {"temperatures_celsius", &SensorSample::temperatures, SensorMerge::Average, 1, "°C",
         QT_TRANSLATE_NOOP("StabilityDiagram", "Temperatur (°C), heißester Fühler je Chip"), nullptr},
        {"clock_mhz", &SensorSample::clockMHz, SensorMerge::Average, 0, "MHz",
         QT_TRANSLATE_NOOP("StabilityDiagram", "Takt (MHz) je Prozessor"), nullptr},
        {"pictures_per_minute", &SensorSample::picturesPerMinute, SensorMerge::Average, 3, "",
         QT_TRANSLATE_NOOP("StabilityDiagram", "Bilder je Minute je Prozessor"), nullptr},
        {"throttle_count", &SensorSample::throttleCount, SensorMerge::Last, 0, "", nullptr, nullptr},
        {"package_watts", &SensorSample::packageWatts, SensorMerge::Average, 1, "W", nullptr, nullptr},
        // The tightest limit of the span: a limit lowered for a moment is what the clock felt.
        {"package_power_limit_watts", &SensorSample::packageLimitWatts, SensorMerge::Lowest, 1, "W", nullptr,
         QT_TRANSLATE_NOOP("SensorField", "Dauerleistungsgrenze der Pakete")},
    };
    return fields;
}

void SensorField::ToJson(const SensorSample& sample, QJsonObject& object)
{
    // The `kw::` is needed because inside the class the name ToJson finds the static member and
    // hides the helpers above. The same holds for FromJson.
    for (const SensorField& field : All())
        std::visit(
            [&](auto member) { object.insert(QLatin1String(field.key), kw::ToJson(sample.*member, field.decimals)); },
            field.member);
}

void SensorField::FromJson(const QJsonObject& object, SensorSample& sample)
{
    for (const SensorField& field : All())
        std::visit([&](auto member) { kw::FromJson(object[QLatin1String(field.key)], sample.*member); }, field.member);
}

void SensorField::Merge(SensorSample& merged, const SensorSample& earlier, double earlierWeight,
                        const SensorSample& later, double laterWeight) const
{
    std::visit(
        [&](auto member) {
            // The same member pointer serves all three samples, so their types agree. The combined
            // value is complete before it is assigned, so `merged` may be one of the two
            // neighbours. Other fields are left untouched; a whole sample needs one call per
            // field.
            merged.*member = Combined(merge, earlier.*member, earlierWeight, later.*member, laterWeight);
        },
        member);
}

std::vector<DiagramLine> SensorField::Lines(const std::vector<SensorSample>& samples) const
{
    std::vector<DiagramLine> result;
    // samples.front() below stands only inside decltype and is never evaluated, so an empty series
    // is allowed and gives no lines.
    std::visit(
        [&](auto member) {
            using Values = std::decay_t<decltype(samples.front().*member)>;
            if constexpr (std::is_same_v<Values, std::optional<double>>) {
                DiagramLine line{Label(), std::vector<std::optional<double>>(samples.size())};
                bool known = false;
                for (std::size_t i = 0; i < samples.size(); ++i) {
                    line.values[i] = samples[i].*member;
                    known = known || line.values[i];
                }
                // A value that no sample knows gives no line at all, rather than an empty one.
                if (known)
                    result.push_back(std::move(line));
            } else {
                // The map keeps the lines sorted by key, so processors come in rising number
                // whatever sample they first appear in.
                std::map<typename Values::key_type, DiagramLine> lines;
                for (std::size_t i = 0; i < samples.size(); ++i)
                    for (const auto& [key, value] : samples[i].*member) {
                        DiagramLine& line = lines[key];
                        line.name = LineName(key);
                        // Sizing to the whole series fills the gaps with unknown values, so index
                        // i means the same sample in every line. A processor seen only in the
                        // second of three samples gets none, value, none.
                        line.values.resize(samples.size());
                        line.values[i] = double(value);
                    }
                for (auto& [key, line] : lines) {
                    line.values.resize(samples.size());
                    result.push_back(std::move(line));
                }
            }
        },
        member);
    return result;
}

std::optional<std::pair<double, double>> SensorField::Range(const std::vector<SensorSample>& samples) const
{
    // Stays empty until the first value, which then becomes both ends; no made-up starting limit
    // can leak into the result. 50, 40, 60 give (40, 60), taken over all chips or processors
    // together.
    std::optional<std::pair<double, double>> range;
    const auto add = [&](double value) {
        range =
            range ? std::pair(std::min(range->first, value), std::max(range->second, value)) : std::pair(value, value);
    };
    std::visit(
        [&](auto member) {
            for (const SensorSample& s : samples) {
                if constexpr (std::is_same_v<std::decay_t<decltype(s.*member)>, std::optional<double>>) {
                    if (s.*member)
                        add(*(s.*member));
                } else {
                    for (const auto& [key, value] : s.*member)
                        add(double(value));
                }
            }
        },
        member);
    return range;
}

QString SensorField::PanelTitle() const
{
    // Translated at each call, so the text follows the translators installed at that moment.
    return panel ? QCoreApplication::translate("StabilityDiagram", panel) : QString();
}

QString SensorField::Label() const
{
    return label ? SensorField::tr(label) : QString();
}

} // namespace kw
