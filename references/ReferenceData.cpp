#include "references/ReferenceData.h"

#include "shared/ProcessorModel.h"

namespace kw {

std::optional<ModelFigures> ReferenceData::ForModel(const QString& rawModel) const
{
    const QString key = ProcessorModel::Key(rawModel);
    if (key.isEmpty())
        return std::nullopt;
    std::optional<ModelFigures> found;
    for (const ModelFigures& m : models)
        if (m.key == key && (!found || m.results > found->results))
            found = m;
    return found;
}

std::optional<double> ReferenceData::PercentileOf(std::int32_t score) const
{
    if (count <= 0)
        return std::nullopt;
    QList<std::pair<double, double>> points{{0.0, double(min)}};
    for (const auto& [percent, value] : percentiles)
        points.append({double(percent), double(value)});
    points.append({100.0, double(max)});
    if (score < min)
        return 0.0;
    if (score >= max)
        return 100.0;
    // The last stretch that begins at or below the score: on a run of equal scores the
    // score lies above all of them.
    for (qsizetype i = points.size() - 2; i >= 0; --i) {
        const auto [p0, v0] = points[i];
        const auto [p1, v1] = points[i + 1];
        if (v0 <= score) {
            if (v1 <= v0)
                return p1;
            return p0 + (p1 - p0) * (double(score) - v0) / (v1 - v0);
        }
    }
    return 0.0;
}

} // namespace kw
