/*
 * Holds the known fingerprints of the benchmark picture, proves a unit's reference counts against
 * them, and builds the function with which workers compute one picture. The x87 takes its own path
 * in both places: its counts come from the Mandelbrot loop and are proved by painting them and
 * hashing the picture, while other units go through UnitCounts and have the counts themselves
 * hashed. A failed proof throws StabilityError, whereas a worker told to stop yields an empty
 * optional.
 */
#include "stability/StabilityWorkload.h"

#include "bench/MandelbrotSamples.h"
#include "bench/PictureFingerprint.h"
#include "score/Scoring.h"
#include "platform/drawing/BitmapSurface.h"
#include "stability/StabilityError.h"
#include "stability/UnitCounts.h"

namespace kw {
namespace {

// Thrown out of the sample walk when the worker is told to stop.
struct GaveUp {};

} // namespace

QByteArray StabilityWorkload::UnitFingerprint(ArithmeticUnit unit) const
{
    if (unit == ArithmeticUnit::X87)
        return expectedFingerprint;
    const auto found = unitFingerprints.find(unit);
    return found == unitFingerprints.end() ? QByteArray() : found->second;
}

StabilityWorkload StabilityWorkload::Benchmark()
{
    // Derived from the scalar references (UnitFingerprints in tests/stability), not from a
    // kernel's run; avx2 and avx512 compute the same steps, so they draw the same picture.
    const QByteArray fused = QByteArrayLiteral("5fc464fb8943598d70f30449138cf85aefed7dd8ba80b6dc8726a3774b34d82d");
    // The values are positional and must follow the field order of StabilityWorkload. The
    // fingerprints belong to this width, height and limit, so changing one of the three means
    // deriving them all again.
    return StabilityWorkload{
        212,
        193,
        Scoring::IterationLimit,
        PictureFingerprint::Benchmark(),
        {{ArithmeticUnit::Sse2, QByteArrayLiteral("33db0b635c65e910bb5f1919b9462e27a93607dab8537c2193aee2fef39479c2")},
         {ArithmeticUnit::Avx2, fused},
         {ArithmeticUnit::Avx512, fused}}};
}

std::vector<std::int32_t> StabilityWorkload::ReferenceCounts(ArithmeticUnit unit) const
{
    if (unit != ArithmeticUnit::X87) {
        const std::vector<std::int32_t> counts = *UnitCounts::Compute(unit, SampleGrid::Of(width, height), limit);
        // A unit missing from unitFingerprints has an empty fingerprint, which never equals the 64
        // hex digits of a hash, so it is refused as well.
        if (UnitCounts::Fingerprint(counts) != UnitFingerprint(unit))
            throw StabilityError(StabilityWorkload::tr("Schon das Referenzbild der Einheit %1 ist falsch: Dieser "
                                                       "Rechner oder dieses Programm rechnet es nicht exakt.")
                                     .arg(ArithmeticUnits::Key(unit)));
        return counts;
    }
    std::vector<std::int32_t> counts = MandelbrotEscapeCounts(width, height, limit);
    // Painted as the renderer paints: an even count sets the pixel left of its column.
    BitmapSurface surface(width, height);
    surface.Canvas();
    // The counts lie row by row with width + 1 samples each. At width 212, n = 214 is row 1,
    // column 1, and an even count there draws from (0, 1) to (1, 1).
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

PictureComputation RendererComputation(std::optional<LaneFault> fault)
{
    // The fault is captured by value because the returned function outlives this call.
    return
        [fault](const StabilityWorkload& workload, const PictureJob& job) -> std::optional<std::vector<std::int32_t>> {
            const bool faulty = fault && fault->worker == job.worker && fault->picture == job.picture;
            if (job.unit != ArithmeticUnit::X87) {
                const std::function<bool()> rowDone = [&job] {
                    if (job.rowDone)
                        (*job.rowDone)();
                    // The flag is read after the row callback, which may have waited, so a stop
                    // set during the wait takes effect at this row.
                    return !(job.stop && job.stop->load(std::memory_order_relaxed));
                };
                return UnitCounts::Compute(job.unit, SampleGrid::Of(workload.width, workload.height), workload.limit,
                                           rowDone, faulty ? fault->sample : -1);
            }
            std::vector<std::int32_t> counts;
            // There is one sample more than the size in both directions: 213 × 194 = 41322 for the
            // benchmark.
            counts.reserve(std::size_t(workload.SamplesPerRow()) * std::size_t(workload.height + 1));
            try {
                ForEachMandelbrotSample(workload.width, workload.height, workload.limit,
                                        [&](std::int32_t, std::int32_t j, std::int32_t k) {
                                            counts.push_back(k);
                                            // Column `width` is the last of a row, so the callback
                                            // and the stop flag cost nothing at the other samples.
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
            // Flipping the lowest bit turns 7 into 6, which also changes the parity that painting
            // depends on. A sample outside the picture leaves the counts as they are.
            if (faulty && fault->sample >= 0 && std::size_t(fault->sample) < counts.size())
                counts[std::size_t(fault->sample)] ^= 1;
            return counts;
        };
}

} // namespace kw
