#include "history/HistoryEntry.h"

#include "report/ReportFormat.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace kw {
namespace {

// The objects an entry shares with the report, under the report's keys.
namespace K = ReportKey;

std::optional<std::int64_t> Whole(const QJsonValue& value, double limit)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number) || std::abs(number) > limit)
        return std::nullopt;
    return std::int64_t(number);
}

std::optional<QString> OptionalText(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QJsonValue OrNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}

QJsonValue OrNull(const std::optional<int>& number)
{
    return number ? QJsonValue(*number) : QJsonValue();
}

// The longest run an entry may name, 100 days: anything beyond is damage.
constexpr double MaxElapsedMs = 100.0 * 86400 * 1000;
// More runs than a person waits for in one command; a longer list is damage.
constexpr int MaxRuns = 100000;

} // namespace

std::vector<std::int32_t> HistoryEntry::ValidScores() const
{
    std::vector<std::int32_t> scores;
    for (const HistoryRun& run : runs)
        if (run.valid)
            scores.push_back(run.score);
    return scores;
}

std::optional<std::int32_t> HistoryEntry::BestScore() const
{
    std::optional<std::int32_t> best;
    for (const HistoryRun& run : runs)
        if (run.valid && (!best || run.score > *best))
            best = run.score;
    return best;
}

bool HistoryEntry::Exact() const
{
    for (const HistoryRun& run : runs)
        if (!run.valid)
            return false;
    return !runs.empty();
}

QString HistoryEntry::SourceKey(Source source)
{
    return source == Source::Window ? QStringLiteral("window") : QStringLiteral("command_line");
}

QJsonObject HistoryEntry::Json() const
{
    QJsonArray runArray;
    for (const HistoryRun& run : runs)
        runArray.append(QJsonObject{{K::ElapsedMs, qint64(run.elapsedMs)},
                                    {K::Score, run.score},
                                    {K::Valid, run.valid},
                                    {K::Processor, run.processor ? QJsonValue(*run.processor) : QJsonValue()}});
    return QJsonObject{
        {QStringLiteral("time"), time.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("source"), SourceKey(source)},
        {K::Runs, runArray},
        {K::ClockMHz, QJsonObject{{K::Before, OrNull(clockBeforeMHz)}, {K::After, OrNull(conditions.clockMHz)}}},
        {K::Environment, conditions.EnvironmentJson()},
        {K::Build,
         QJsonObject{{K::Type, OrNull(conditions.buildType)},
                     {K::Compiler, OrNull(conditions.compiler)},
                     {K::Optimized, optimized},
                     {K::Sanitized, sanitized}}},
        {K::Version, OrNull(conditions.version)},
        {QStringLiteral("kernel"), OrNull(conditions.kernel)},
    };
}

QByteArray HistoryEntry::Line() const
{
    return QJsonDocument(Json()).toJson(QJsonDocument::Compact);
}

std::optional<HistoryEntry> HistoryEntry::FromJson(const QJsonObject& object)
{
    HistoryEntry entry;
    entry.time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    if (!entry.time.isValid())
        return std::nullopt;
    entry.time = entry.time.toUTC();
    const QString source = object.value(QStringLiteral("source")).toString();
    if (source == SourceKey(Source::Window))
        entry.source = Source::Window;
    else if (source == SourceKey(Source::CommandLine))
        entry.source = Source::CommandLine;
    else
        return std::nullopt;
    const QJsonValue runs = object.value(K::Runs);
    if (!runs.isArray() || runs.toArray().isEmpty() || runs.toArray().size() > MaxRuns)
        return std::nullopt;
    for (const QJsonValue& value : runs.toArray()) {
        const QJsonObject run = value.toObject();
        const auto elapsed = Whole(run.value(K::ElapsedMs), MaxElapsedMs);
        const auto score = Whole(run.value(K::Score), 2147483647.0);
        const QJsonValue valid = run.value(K::Valid);
        if (!elapsed || !score || !valid.isBool())
            return std::nullopt;
        // Older entries have no processor; a number no kernel gives is no processor either.
        const auto processor = Whole(run.value(K::Processor), 65535.0);
        entry.runs.push_back({*elapsed, std::int32_t(*score), valid.toBool(),
                              processor && *processor >= 0 ? std::optional<int>(int(*processor)) : std::nullopt});
    }
    const QJsonObject clock = object.value(K::ClockMHz).toObject();
    if (const auto before = Whole(clock.value(K::Before), 1e7))
        entry.clockBeforeMHz = int(*before);
    if (const auto after = Whole(clock.value(K::After), 1e7))
        entry.conditions.clockMHz = int(*after);
    entry.conditions.ReadEnvironment(object.value(K::Environment).toObject());
    const QJsonObject build = object.value(K::Build).toObject();
    entry.conditions.buildType = OptionalText(build.value(K::Type));
    entry.conditions.compiler = OptionalText(build.value(K::Compiler));
    entry.optimized = build.value(K::Optimized).toBool(true);
    entry.sanitized = build.value(K::Sanitized).toBool(false);
    entry.conditions.version = OptionalText(object.value(K::Version));
    entry.conditions.kernel = OptionalText(object.value(QStringLiteral("kernel")));
    return entry;
}

} // namespace kw
