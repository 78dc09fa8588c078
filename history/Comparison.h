// Two results side by side: the median, spread and number of runs of each, the
// difference of the medians in percent, and whether that difference is larger than the
// noise of the runs. The noise is judged by a percentile bootstrap of the ratio of the
// medians (95 %, a fixed seed, so that the same inputs always give the same verdict).
#pragma once

#include "history/ComparisonSample.h"
#include "history/RunConditions.h"
#include "report/RunStatistics.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

struct Comparison {
    Q_DECLARE_TR_FUNCTIONS(Comparison)

public:
    enum class Verdict {
        NotEnoughRuns, // fewer than MinRuns valid runs on a side
        NotComparable, // a median of 0 Kw or less
        WithinNoise,
        Faster, // B scores higher than A beyond the noise
        Slower,
    };

    static constexpr int MinRuns = 3;
    static constexpr int Resamples = 4000;
    static constexpr std::uint64_t Seed = 0x4b72696e67656c;
    static constexpr double Confidence = 0.95;

    ComparisonSample a;
    ComparisonSample b;
    std::optional<RunStatistics> statsA;
    std::optional<RunStatistics> statsB;
    std::optional<double> differencePercent; // B's median over A's, less 1, in percent
    // The bootstrap interval of that difference; only with enough runs on both sides.
    std::optional<double> lowPercent;
    std::optional<double> highPercent;
    Verdict verdict = Verdict::NotEnoughRuns;
    std::vector<ConditionDifference> differences;

    static Comparison Of(ComparisonSample a, ComparisonSample b);

    // The English key for JSON: "not_enough_runs", "within_noise", "faster", …
    static QString VerdictKey(Verdict verdict);
    // One German sentence.
    QString VerdictText() const;

    QString Text() const;
    QByteArray Json() const;
};

} // namespace kw
