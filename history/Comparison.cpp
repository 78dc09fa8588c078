/*
 * Sets two samples of scores against each other and renders the outcome as German text or as JSON.
 * Comparison::Of does all the computing: statistics of each side, differing conditions, difference
 * of the medians and, with enough runs and positive medians, a bootstrap interval from which the
 * verdict follows. Text, VerdictText and Json only format the stored results, so they belong after
 * Of. VerdictText relies on the interval being set whenever the verdict is drawn from it.
 */
#include "history/Comparison.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <random>

namespace kw {
namespace {

// Needs at least one value and reorders the vector it is given, which is why callers pass a
// scratch copy and not the scores themselves.
double Median(std::vector<std::int32_t>& values)
{
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2)
        return upper;
    // After nth_element everything before the middle is no larger than it, so the greatest of that
    // part is the other middle value. For 4, 1, 3, 2 the upper is 3, the lower 2 and the median
    // 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
    return (lower + upper) / 2.0;
}

// The percentile bootstrap of the median ratio: each side resampled with replacement,
// its median taken, B's over A's. The engine and the index draw are fully specified, so
// that every machine gives the same interval.
std::pair<double, double> BootstrapInterval(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    // A fresh engine per call keeps the result independent of earlier comparisons. The order of
    // draws, A before B in each round, is part of what makes the interval repeatable.
    std::mt19937_64 engine(Comparison::Seed);
    std::vector<double> ratios;
    ratios.reserve(Comparison::Resamples);
    std::vector<std::int32_t> drawA(a.size());
    std::vector<std::int32_t> drawB(b.size());
    for (int i = 0; i < Comparison::Resamples; ++i) {
        for (std::int32_t& value : drawA)
            value = a[engine() % a.size()];
        for (std::int32_t& value : drawB)
            value = b[engine() % b.size()];
        const double medianA = Median(drawA);
        // A resample may consist mostly of zero or negative scores even though A's own median is
        // positive. Its ratio would mean nothing, so the round is dropped and ratios can end up
        // shorter than Resamples.
        if (medianA > 0)
            ratios.push_back(Median(drawB) / medianA);
    }
    std::sort(ratios.begin(), ratios.end());
    const double tail = (1.0 - Comparison::Confidence) / 2.0;
    const auto at = [&ratios](double share) {
        // Rounds to the nearest rank, counted from 0. With 4000 ratios the tail of 0.025 gives
        // 99.975, so index 100, and 0.975 gives 3899.025, so index 3899.
        const std::size_t index =
            std::min(ratios.size() - 1, std::size_t(std::floor(share * double(ratios.size() - 1) + 0.5)));
        return ratios[index];
    };
    return {at(tail), at(1.0 - tail)};
}

QString Percent(double value)
{
    return QLocale().toString(value, 'f', 1) + QStringLiteral(" %");
}

// A negative number brings its own minus and zero stays unsigned, so only the plus has to be
// added.
QString SignedPercent(double value)
{
    return (value > 0 ? QStringLiteral("+") : QString()) + Percent(value);
}

// The median of whole scores is whole or ends in .5, so one decimal is exact: 1234 is shown
// without decimals, 1234.5 with one.
QString Figure(double value)
{
    return value == std::floor(value) ? QLocale().toString(std::int64_t(value)) : QLocale().toString(value, 'f', 1);
}

// Rounds to two decimals, 3.14159 to 3.14, and turns an absent value into JSON null, so that the
// key stays in the document.
QJsonValue OrNull(const std::optional<double>& value)
{
    return value ? QJsonValue(std::round(*value * 100.0) / 100.0) : QJsonValue();
}

// Without statistics the side still has all its keys: runs is 0 and the figures are null, while
// wrong_pictures tells how many runs were left out.
QJsonObject SideJson(const ComparisonSample& sample, const std::optional<RunStatistics>& stats)
{
    QJsonObject side{
        {QStringLiteral("source"), sample.label},
        {QStringLiteral("runs"), stats ? stats->count : 0},
        {QStringLiteral("wrong_pictures"), sample.wrongPictures},
        {QStringLiteral("median_score"), stats ? QJsonValue(stats->median) : QJsonValue()},
        {QStringLiteral("min_score"), stats ? QJsonValue(stats->minimum) : QJsonValue()},
        {QStringLiteral("max_score"), stats ? QJsonValue(stats->maximum) : QJsonValue()},
        {QStringLiteral("spread_percent"), stats ? OrNull(stats->spreadPercent) : QJsonValue()},
    };
    return side;
}

// Negative widths align to the left and pad on the right. A text longer than its column is not cut
// but pushes the rest of the row along.
QString Row(const QString& label, const QString& a, const QString& b)
{
    return QStringLiteral("%1 %2 %3\n").arg(label, -22).arg(a, -30).arg(b);
}

} // namespace

Comparison Comparison::Of(ComparisonSample a, ComparisonSample b)
{
    Comparison c;
    c.statsA = RunStatistics::Of(a.scores);
    c.statsB = RunStatistics::Of(b.scores);
    c.differences = ConditionDiff::Of(a.conditions, b.conditions, true);
    // Computed before the number of runs is checked, so the difference can be reported even when
    // no verdict is possible. Medians of 2000 and 2100 give 5 percent.
    if (c.statsA && c.statsB && c.statsA->median > 0)
        c.differencePercent = (c.statsB->median / c.statsA->median - 1.0) * 100.0;
    // This test comes first because the branches after it dereference both statistics.
    if (!c.statsA || !c.statsB || c.statsA->count < MinRuns || c.statsB->count < MinRuns) {
        c.verdict = Verdict::NotEnoughRuns;
    } else if (c.statsA->median <= 0 || c.statsB->median <= 0) {
        // With a zero or negative median the ratio has no sensible reading as faster or slower.
        c.verdict = Verdict::NotComparable;
    } else {
        const auto [low, high] = BootstrapInterval(a.scores, b.scores);
        c.lowPercent = (low - 1.0) * 100.0;
        c.highPercent = (high - 1.0) * 100.0;
        // The verdict needs the whole interval on one side of zero: 1.2 to 4.0 is Faster, -3.0 to
        // -0.5 is Slower, -1.0 to 2.0 is WithinNoise. A bound of exactly 0 counts as noise.
        c.verdict = *c.lowPercent > 0 ? Verdict::Faster : *c.highPercent < 0 ? Verdict::Slower : Verdict::WithinNoise;
    }
    // The samples are moved only now, since the statistics, the condition differences and the
    // bootstrap all read them above.
    c.a = std::move(a);
    c.b = std::move(b);
    return c;
}

QString Comparison::VerdictKey(Verdict verdict)
{
    switch (verdict) {
    case Verdict::NotEnoughRuns:
        return QStringLiteral("not_enough_runs");
    case Verdict::NotComparable:
        return QStringLiteral("not_comparable");
    case Verdict::WithinNoise:
        return QStringLiteral("within_noise");
    case Verdict::Faster:
        return QStringLiteral("faster");
    case Verdict::Slower:
        return QStringLiteral("slower");
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when a
    // new verdict is not handled here.
    return QString();
}

QString Comparison::VerdictText() const
{
    switch (verdict) {
    case Verdict::NotEnoughRuns:
        return tr("Zu wenige Läufe für ein Urteil: jede Seite braucht mindestens %1 gültige Läufe, um das Rauschen "
                  "zu schätzen.")
            .arg(MinRuns);
    case Verdict::NotComparable:
        return tr("Nicht vergleichbar: ein Median liegt bei 0 Kw oder darunter.");
    // For this verdict and the two below, Of has set both bounds, so they are dereferenced
    // unchecked. Code that sets the verdict by hand must set the bounds too.
    case Verdict::WithinNoise:
        return tr("Der Unterschied liegt im Rauschen der Läufe (95-%-Intervall %1 bis %2).")
            .arg(SignedPercent(*lowPercent), SignedPercent(*highPercent));
    case Verdict::Faster:
        return tr("B ist schneller als A, über dem Rauschen der Läufe (95-%-Intervall %1 bis %2).")
            .arg(SignedPercent(*lowPercent), SignedPercent(*highPercent));
    case Verdict::Slower:
        return tr("B ist langsamer als A, über dem Rauschen der Läufe (95-%-Intervall %1 bis %2).")
            .arg(SignedPercent(*lowPercent), SignedPercent(*highPercent));
    }
    return QString();
}

QString Comparison::Text() const
{
    const auto median = [](const std::optional<RunStatistics>& s) {
        return s ? tr("%1 Kw").arg(Figure(s->median)) : tr("kein gültiger Lauf");
    };
    // The spread can be missing although there are statistics, so both levels are checked before
    // it is formatted.
    const auto spread = [](const std::optional<RunStatistics>& s) {
        return s && s->spreadPercent ? Percent(*s->spreadPercent) : tr("– (erst ab zwei Läufen)");
    };
    const auto count = [](const std::optional<RunStatistics>& s, const ComparisonSample& sample) {
        QString text = QLocale().toString(s ? s->count : 0);
        if (sample.wrongPictures > 0)
            text += tr(" (%n mit falschem Bild nicht gezählt)", nullptr, sample.wrongPictures);
        return text;
    };
    QString out = tr("Vergleich zweier Ergebnisse\n\n");
    out += Row(QString(), tr("A: %1").arg(a.label), tr("B: %1").arg(b.label));
    out += Row(tr("Läufe:"), count(statsA, a), count(statsB, b));
    out += Row(tr("Median:"), median(statsA), median(statsB));
    out += Row(tr("Streuung (VK):"), spread(statsA), spread(statsB));
    out += QLatin1Char('\n');
    out += tr("Unterschied: %1\n").arg(differencePercent ? SignedPercent(*differencePercent) : tr("unbekannt"));
    out += VerdictText() + QLatin1Char('\n');
    out += QLatin1Char('\n');
    if (differences.empty()) {
        out += tr("Keine unterschiedlichen Bedingungen (soweit beide Seiten sie kennen).\n");
    } else {
        out += tr("Unterschiedliche Bedingungen:\n");
        for (const ConditionDifference& d : differences)
            out += QStringLiteral("  %1 %2 → %3\n").arg(d.label + QLatin1Char(':'), -20).arg(d.before, d.after);
    }
    return out;
}

// Unlike Text, this uses untranslated keys and plain JSON numbers, so the output does not depend
// on the user's language. The bootstrap's settings are written next to its interval to make the
// figures interpretable on their own.
QByteArray Comparison::Json() const
{
    QJsonArray differing;
    for (const ConditionDifference& d : differences)
        differing.append(QJsonObject{
            {QStringLiteral("condition"), d.key}, {QStringLiteral("a"), d.before}, {QStringLiteral("b"), d.after}});
    const QJsonObject document{
        {QStringLiteral("format"), 1},
        {QStringLiteral("program"), QStringLiteral("kringelwert")},
        {QStringLiteral("a"), SideJson(a, statsA)},
        {QStringLiteral("b"), SideJson(b, statsB)},
        {QStringLiteral("difference_percent"), OrNull(differencePercent)},
        {QStringLiteral("noise"),
         QJsonObject{{QStringLiteral("method"), QStringLiteral("bootstrap_ratio_of_medians")},
                     {QStringLiteral("confidence"), Confidence},
                     {QStringLiteral("resamples"), Resamples},
                     {QStringLiteral("min_runs"), MinRuns},
                     {QStringLiteral("low_percent"), OrNull(lowPercent)},
                     {QStringLiteral("high_percent"), OrNull(highPercent)}}},
        {QStringLiteral("verdict"), VerdictKey(verdict)},
        {QStringLiteral("differing_conditions"), differing},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace kw
