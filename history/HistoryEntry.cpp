/*
 * Turns a history entry into the JSON object of one file line and back, and draws its scores from
 * its runs. Json() builds the object and Line() adds the collector's answer when there is one;
 * FromJson() reads the same keys. It refuses the whole entry when the time, the source or a run is
 * unusable, but lets a bad clock rate, version or kernel pass as unknown.
 */
#include "history/HistoryEntry.h"

#include "report/ReportReader.h"
#include "report/ReportWriter.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace kw {
namespace {

// A JSON number without a fraction whose magnitude is at most `limit`, the limit itself included:
// 3600 gives 3600, while 3600.5, "3600" and a missing key give nothing.
std::optional<std::int64_t> Whole(const QJsonValue& value, double limit)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Checked before the cast, since converting a double outside the integer's range is undefined.
    if (!std::isfinite(number) || number != std::floor(number) || std::abs(number) > limit)
        return std::nullopt;
    return std::int64_t(number);
}

// A null or missing value gives nothing, but an empty string stays a present, empty text.
std::optional<QString> OptionalText(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Nothing becomes JSON null, so the key stays in the line and reads back as nothing.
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

// The first valid run is taken whatever its score, so zero or negative scores count too: an
// invalid 700, then valid 650 and 690, give 690.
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
    // Without runs there is no picture to vouch for, so an empty entry is not exact.
    return !runs.empty();
}

ReportBuild HistoryEntry::Build() const
{
    return ReportBuild{conditions.buildType, conditions.compiler, optimized, sanitized};
}

// Writing and reading both go through these names; changing one would make FromJson refuse the
// lines already in a file.
QString HistoryEntry::SourceKey(Source source)
{
    return source == Source::Window ? QStringLiteral("window") : QStringLiteral("command_line");
}

QJsonObject HistoryEntry::Json() const
{
    QJsonArray runArray;
    for (const HistoryRun& run : runs)
        runArray.append(ReportWriter::RunJson(run));
    return QJsonObject{
        {QStringLiteral("time"), time.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("source"), SourceKey(source)},
        {QStringLiteral("runs"), runArray},
        {QStringLiteral("clock_mhz"),
         QJsonObject{{QStringLiteral("before"), OrNull(clockBeforeMHz)},
                     {QStringLiteral("after"), OrNull(conditions.clockMHz)}}},
        {QStringLiteral("environment"), conditions.EnvironmentJson()},
        {QStringLiteral("build"), ReportWriter::BuildFieldsJson(Build())},
        {QStringLiteral("version"), OrNull(conditions.version)},
        {QStringLiteral("kernel"), OrNull(conditions.kernel)},
    };
}

QByteArray HistoryEntry::Line() const
{
    // The answer is added here and not in Json(), so a caller of Json() gets the entry without it.
    QJsonObject object = Json();
    if (!sent.isEmpty())
        object.insert(QStringLiteral("sent"), sent);
    // Compact output holds no line break, which the file needs because it splits entries at each
    // newline.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HistoryEntry> HistoryEntry::FromJson(const QJsonObject& object)
{
    HistoryEntry entry;
    // A missing or non-text time becomes an empty string here, which parses to an invalid time.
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
    const QJsonValue runs = object.value(QStringLiteral("runs"));
    // The count is checked before any run is parsed.
    if (!runs.isArray() || runs.toArray().isEmpty() || runs.toArray().size() > MaxRuns)
        return std::nullopt;
    for (const QJsonValue& value : runs.toArray()) {
        // A list element that is no object is read as an empty one. One refused run drops the
        // whole entry, so its scores are never quietly incomplete.
        const std::optional<MeasuredRun> run = ReportReader::RunOf(value.toObject()).Measured();
        // No time runs backwards: a negative one is damage. The score's bound is as wide
        // either way. Older entries have no processor.
        if (!run || run->elapsedMs < 0 || run->elapsedMs > MaxElapsedMs
            || run->score == std::numeric_limits<std::int32_t>::min())
            return std::nullopt;
        entry.runs.push_back(*run);
    }
    const QJsonObject clock = object.value(QStringLiteral("clock_mhz")).toObject();
    // A clock rate as the report reader takes one: from 0 to under 10 GHz.
    if (const auto before = Whole(clock.value(QStringLiteral("before")), 1e7); before && *before >= 0 && *before < 1e7)
        entry.clockBeforeMHz = int(*before);
    // Whole() lets exactly 1e7 through, so the strict comparison is still needed: 9999999 is kept,
    // 10000000 leaves the rate unknown.
    if (const auto after = Whole(clock.value(QStringLiteral("after")), 1e7); after && *after >= 0 && *after < 1e7)
        entry.conditions.clockMHz = int(*after);
    entry.conditions.ReadEnvironment(object.value(QStringLiteral("environment")).toObject());
    const ReportBuild build = ReportReader::BuildOf(object.value(QStringLiteral("build")).toObject());
    entry.conditions.buildType = build.type;
    entry.conditions.compiler = build.compiler;
    // Entries from before the flags were written came from optimised builds without sanitizers.
    entry.optimized = build.optimized.value_or(true);
    entry.sanitized = build.sanitized.value_or(false);
    entry.conditions.version = OptionalText(object.value(QStringLiteral("version")));
    entry.conditions.kernel = OptionalText(object.value(QStringLiteral("kernel")));
    // A missing or mistyped answer gives an empty object, which Line() leaves out again.
    entry.sent = object.value(QStringLiteral("sent")).toObject();
    return entry;
}

} // namespace kw
