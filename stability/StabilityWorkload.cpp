#include "stability/StabilityWorkload.h"

#include "bench/MandelbrotSamples.h"
#include "bench/PictureFingerprint.h"
#include "score/Scoring.h"
#include "platform/drawing/BitmapSurface.h"
#include "stability/StabilityError.h"

namespace kw {
namespace {

// Thrown out of the sample walk when the worker is told to stop.
struct GaveUp {};

} // namespace

StabilityWorkload StabilityWorkload::Benchmark()
{
    return StabilityWorkload{212, 193, Scoring::IterationLimit, PictureFingerprint::Benchmark()};
}

std::vector<std::int32_t> StabilityWorkload::ReferenceCounts() const
{
    std::vector<std::int32_t> counts = MandelbrotEscapeCounts(width, height, limit);
    // Painted as the renderer paints: an even count sets the pixel left of its column.
    BitmapSurface surface(width, height);
    surface.Canvas();
    for (std::size_t n = 0; n < counts.size(); ++n) {
        const int i = int(n / std::size_t(SamplesPerRow()));
        const int j = int(n % std::size_t(SamplesPerRow()));
        if (counts[n] % 2 == 0) {
            surface.Canvas().MoveTo(j - 1, i);
            surface.Canvas().LineTo(j, i);
        }
    }
    if (PictureFingerprint::Of(surface.Picture().Image()) != expectedFingerprint)
        throw StabilityError(StabilityWorkload::tr("Schon das Referenzbild ist falsch: Dieser Rechner oder dieses "
                                                   "Programm rechnet das Apfelmännchen nicht exakt."));
    return counts;
}

PictureComputation RendererComputation()
{
    return [](const StabilityWorkload& workload, const PictureJob& job) -> std::optional<std::vector<std::int32_t>> {
        std::vector<std::int32_t> counts;
        counts.reserve(std::size_t(workload.SamplesPerRow()) * std::size_t(workload.height + 1));
        try {
            ForEachMandelbrotSample(workload.width, workload.height, workload.limit,
                                    [&](std::int32_t, std::int32_t j, std::int32_t k) {
                                        counts.push_back(k);
                                        if (j != workload.width)
                                            return;
                                        if (job.rowDone)
                                            (*job.rowDone)();
                                        if (job.stop && job.stop->load(std::memory_order_relaxed))
                                            throw GaveUp{};
                                    });
        } catch (const GaveUp&) {
            return std::nullopt;
        }
        return counts;
    };
}

} // namespace kw
