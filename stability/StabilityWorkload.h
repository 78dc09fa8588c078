// What the stability test computes again and again: the benchmark's picture as its
// escape counts, and the seam through which a worker computes one picture. The counts
// say more than the two-colour pixels (which keep only whether a count is even), so a
// wrong picture can be reported with the expected and the computed count.
#pragma once

#include <QCoreApplication>
#include "stability/ArithmeticUnit.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kw {

struct StabilityWorkload {
    Q_DECLARE_TR_FUNCTIONS(StabilityWorkload)

public:
    int width = 212;
    int height = 193;
    std::int32_t limit = 100000;
    QByteArray expectedFingerprint; // of the two-colour picture the x87 counts paint
    // The other units' pictures: the fingerprint of their counts (UnitCounts::Fingerprint),
    // as the scalar references compute them.
    std::map<ArithmeticUnit, QByteArray> unitFingerprints;

    int SamplesPerRow() const { return width + 1; }
    // The fingerprint a unit's picture is proved against: the x87's painted picture's,
    // or the unit's counts'; empty when unknown.
    QByteArray UnitFingerprint(ArithmeticUnit unit) const;

    // The benchmark's picture: 212 × 193 at the limit 100000.
    static StabilityWorkload Benchmark();

    // The exact counts of a unit, computed once with that unit and proved: the x87's
    // painted picture, or another unit's counts, must have the expected fingerprint.
    // Throws StabilityError when they do not (the machine or the build computes wrongly
    // before the test has even begun).
    std::vector<std::int32_t> ReferenceCounts(ArithmeticUnit unit = ArithmeticUnit::X87) const;
};

// One picture for one worker thread: its number counts the worker's pictures from 1.
struct PictureJob {
    int worker = 0;
    int processor = 0;
    std::int64_t picture = 0;
    ArithmeticUnit unit = ArithmeticUnit::X87;
    const std::atomic<bool>* stop = nullptr; // set: give up, the picture is not needed
    // Called at the end of every row; may wait there (an idle phase of changing load).
    const std::function<void()>* rowDone = nullptr;
};

// Computes one picture's escape counts; nothing when it gave up because of `stop`.
using PictureComputation =
    std::function<std::optional<std::vector<std::int32_t>>(const StabilityWorkload&, const PictureJob&)>;

// The tests' seam of a faulty unit: this worker's picture has one bit of one lane flipped
// in this sample (see KernelPicture; on the x87, the lowest bit of the sample's count).
struct LaneFault {
    int worker = 0;
    std::int64_t picture = 0;
    std::int64_t sample = 0;
};

// The job's unit: the renderer's own loop for the x87, the unit's kernel for the others,
// giving up at the end of a row once `stop` is set.
PictureComputation RendererComputation(std::optional<LaneFault> fault = std::nullopt);

} // namespace kw
