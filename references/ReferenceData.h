// The figures a collector publishes, as the program uses them: per processor model the
// median and best score and how many senders they rest on, and the distribution of all
// ranked scores, with the date the file was made.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace kw {

struct ModelFigures {
    QString model; // cleaned as the collector cleans it; shown as plain text only
    std::int32_t median = 0;
    std::int32_t best = 0;
    int results = 0; // senders behind the figures
    QString key;     // ProcessorModel::Key of the model, made once when read
};

struct ReferenceData {
    QDateTime generatedAt; // UTC
    QList<ModelFigures> models;
    int count = 0; // ranked entries behind the distribution
    std::int32_t min = 0;
    std::int32_t max = 0;
    QList<std::pair<int, std::int32_t>> percentiles; // (percent, score), percent rising

    // The figures of the model the raw name (as the machine reports it) stands for,
    // matched as the collector cleans names; of several spellings, the one with most senders.
    std::optional<ModelFigures> ForModel(const QString& rawModel) const;

    // Which share of all ranked scores (0 to 100) lies below `score`, interpolated
    // linearly between the published points (the lowest at 0, the highest at 100).
    // None without ranked entries.
    std::optional<double> PercentileOf(std::int32_t score) const;
};

} // namespace kw
