/*
 * Turns the bytes of a ranking into ReferenceData, or throws EReferences at the first fault, so a
 * caller never receives a half-filled result. Parse checks from the outside in: size, JSON,
 * format, date, models and last the distribution. Every score and count goes through Whole, whose
 * empty answer makes Parse refuse. ForModel and PercentileOf later rely on what is settled here:
 * keys made from cleaned names, and percentiles sorted with scores that never fall.
 */
#include "references/ReferenceFile.h"

#include "shared/ProcessorModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

constexpr std::int32_t MinScore = -2000; // the score of an endless drawing
// Below the largest 32-bit int, so the casts of results and count to int lose nothing.
constexpr int MaxResults = 1'000'000'000;

// A whole number from JSON within the bounds, or nothing (a fraction, a text, a huge number).
std::optional<std::int64_t> Whole(const QJsonValue& value, std::int64_t low, std::int64_t high)
{
    // A missing member reads as undefined, which is no number either, so it also ends here.
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The range is tested before the cast, since casting a double too large for the integer type
    // is undefined. The cast drops a fraction: 2.5 becomes 2, differs from 2.5 and is refused,
    // while 3.0 passes as 3.
    if (!(d >= double(low) && d <= double(high)) || d != double(std::int64_t(d)))
        return std::nullopt;
    return std::int64_t(d);
}

} // namespace

ReferenceData ReferenceFile::Parse(const QByteArray& bytes)
{
    // Only builds the exception; each place that calls it has to throw the result.
    const auto refuse = [](const QString& why) {
        return EReferences(tr("Die Vergleichswerte sind unbrauchbar: %1.").arg(why));
    };
    // Checked before parsing, so that an oversized file costs no parsing time or memory.
    if (bytes.size() > MaxBytes)
        throw refuse(tr("die Datei ist größer als %1").arg(QLocale().formattedDataSize(MaxBytes, 0)));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw refuse(tr("kein gültiges JSON (Fehler bei Byte %1)").arg(error.offset));
    // Gives an empty object when the document is, say, an array; the isObject test below tells the
    // two apart.
    const QJsonObject root = document.object();
    // Any number from 1 up is a format: one this version does not know (a fraction, one past
    // every integer type) is told as written, not taken for no ranking at all.
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!document.isObject() || !format.isDouble() || !(format.toDouble() >= 1)
        || !root.value(QStringLiteral("entries")).isArray())
        throw refuse(tr("keine Rangliste eines Kringelwert-Sammlers"));
    if (format.toDouble() != Format) {
        const double number = format.toDouble();
        // Below 1e15 the cast to qint64 is exact, so 3 is written "3"; 2.5 and 1e300 take the
        // other branch and keep their fraction or exponent.
        const QString written = number == std::trunc(number) && number < 1e15
            ? QString::number(qint64(number))
            : QString::number(number, 'g', QLocale::FloatingPointShortest);
        throw refuse(tr("Format %1 statt %2; ein neueres Kringelwert liest es vielleicht").arg(written).arg(Format));
    }

    ReferenceData data;
    data.generatedAt = QDateTime::fromString(root.value(QStringLiteral("generated_at")).toString(), Qt::ISODate);
    if (!data.generatedAt.isValid())
        throw refuse(tr("ohne gültiges Datum"));
    // A stamp with an offset is brought to UTC, as the field promises: 12:00+02:00 becomes 10:00.
    data.generatedAt = data.generatedAt.toUTC();

    const QJsonValue modelsValue = root.value(QStringLiteral("models"));
    // A missing list means no models and is accepted; a JSON null is present but no array, and is
    // refused.
    if (!modelsValue.isUndefined() && !modelsValue.isArray())
        throw refuse(tr("die Prozessormodelle sind keine Liste"));
    const QJsonArray models = modelsValue.toArray();
    if (models.size() > MaxModels)
        throw refuse(tr("mehr als %1 Prozessormodelle").arg(MaxModels));
    data.models.reserve(models.size());
    for (qsizetype i = 0; i < models.size(); ++i) {
        const QJsonObject m = models[i].toObject();
        ModelFigures figures;
        figures.model = ProcessorModel::Clean(m.value(QStringLiteral("processor_model")).toString());
        const auto median = Whole(m.value(QStringLiteral("median_score")), MinScore, MaxScore);
        const auto best = Whole(m.value(QStringLiteral("best_score")), MinScore, MaxScore);
        const auto results = Whole(m.value(QStringLiteral("results")), 1, MaxResults);
        // The optionals are tested before they are dereferenced, so the comparison of best and
        // median must stay last.
        if (!models[i].isObject() || figures.model.isEmpty() || !median || !best || !results || *best < *median)
            throw refuse(tr("Prozessormodell Nr. %1 ist fehlerhaft").arg(i + 1));
        figures.median = std::int32_t(*median);
        figures.best = std::int32_t(*best);
        figures.results = int(*results);
        figures.key = ProcessorModel::KeyOfCleaned(figures.model);
        data.models << figures;
    }

    const QJsonValue distributionValue = root.value(QStringLiteral("distribution"));
    if (distributionValue.isUndefined())
        return data; // a collector from before the distribution: no percentile
    const QJsonObject distribution = distributionValue.toObject();
    const auto count = Whole(distribution.value(QStringLiteral("count")), 0, MaxResults);
    if (!distributionValue.isObject() || !count)
        throw refuse(tr("die Verteilung der Punkte ist fehlerhaft"));
    data.count = int(*count);
    // Without ranked entries the bounds and percentiles are not even read; PercentileOf answers
    // nothing for a count of 0.
    if (data.count == 0)
        return data;
    const auto min = Whole(distribution.value(QStringLiteral("min_score")), MinScore, MaxScore);
    const auto max = Whole(distribution.value(QStringLiteral("max_score")), MinScore, MaxScore);
    // If absent, this is empty and no fault: PercentileOf then interpolates between min and max
    // alone.
    const QJsonObject percentiles = distribution.value(QStringLiteral("percentiles")).toObject();
    if (!min || !max || *min > *max)
        throw refuse(tr("die Verteilung der Punkte ist fehlerhaft"));
    data.min = std::int32_t(*min);
    data.max = std::int32_t(*max);
    for (auto it = percentiles.begin(); it != percentiles.end(); ++it) {
        bool ok = false;
        const int percent = it.key().toInt(&ok);
        const auto value = Whole(it.value(), *min, *max);
        // Percents 0 and 100 are left out because PercentileOf adds them itself from min and max.
        // Comparing the key with its number written back refuses "05", which toInt would take as
        // 5, so no percent can occur twice.
        if (!ok || percent < 1 || percent > 99 || it.key() != QString::number(percent) || !value)
            throw refuse(tr("die Verteilung der Punkte ist fehlerhaft"));
        data.percentiles.append({percent, std::int32_t(*value)});
    }
    // The object hands out its keys in text order, "10" before "5"; the pairs sort by percent
    // first.
    std::sort(data.percentiles.begin(), data.percentiles.end());
    // Equal neighbours are allowed, as many senders may share a score; a falling score would break
    // the interpolation.
    for (qsizetype i = 1; i < data.percentiles.size(); ++i)
        if (data.percentiles[i].second < data.percentiles[i - 1].second)
            throw refuse(tr("die Verteilung der Punkte ist fehlerhaft"));
    return data;
}

} // namespace kw
