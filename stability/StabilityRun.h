// The stability test: the exact picture computed again and again on every processor at
// once, or on one processor after another, every picture checked against the exact
// counts, the sensors read every few seconds, until the time is up, a picture is
// wrong (unless told to keep going) or the user interrupts.
#pragma once

#include <QCoreApplication>
#include "score/Scoring.h"
#include "platform/linux/HardwareErrors.h"
#include "platform/linux/ProcessorTopology.h"
#include "stability/LoadSchedule.h"
#include "stability/PictureCheck.h"
#include "stability/ProcessorOrder.h"
#include "stability/ProcessorTally.h"
#include "stability/SensorSeries.h"
#include "stability/StabilityWorkload.h"
#include "stability/ThrottleWatch.h"
#include "stability/UnitEnergy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kw {

enum class StabilityMode { AllAtOnce, OneByOne };
// From the worst down: a wrong picture, then a hardware error the kernel counted, then a
// crash the journal tells of, then a processor that finished no picture (nothing was
// checked there, so there is no verdict), then an interruption.
enum class StabilityVerdict { Passed, WrongPicture, Interrupted, HardwareError, Crashed, NoPicture };

struct StabilityOptions {
    StabilityMode mode = StabilityMode::AllAtOnce;
    std::int64_t durationMs = 0;
    std::int64_t sliceMs = 60000; // one by one: the time on each processor
    bool keepGoing = false;       // count errors instead of stopping at the first
    std::vector<int> processors;  // where to run, in this order
    // Changing load instead of a steady one; one by one, its phases move the thread
    // instead of the slices.
    std::optional<LoadSchedule> loadChange;
    std::int64_t startMs = 0; // the test time the run begins at (a resumed test goes on)
    // The units each worker computes with, picture by picture in turn.
    std::vector<ArithmeticUnit> units{ArithmeticUnit::X87};
    // A resumed test: how long each processor had been tested before (its own clock goes on).
    std::map<int, std::int64_t> testedBeforeMs;
    // One by one: the order `processors` were arranged in.
    ProcessorOrder order;
    // One by one with SMT siblings: how many of `processors`, one run after the other, each
    // slice loads at once (a thread on each); empty: one processor a slice.
    std::vector<std::size_t> slices;
};

// A checked picture as the journal records it.
struct PictureDone {
    int processor = 0;
    std::int64_t picture = 0;
    std::int64_t atMs = 0; // since the start of this run
    std::int64_t durationMs = 0;
    ArithmeticUnit unit = ArithmeticUnit::X87;
    const PictureError* error = nullptr;
    std::optional<int> phase = std::nullopt; // changing load: the phase it ended in
    bool woke = false;                       // … and whether its core had been idle just before or while
};

// What the status line shows.
struct StabilityStatus {
    std::int64_t elapsedMs = 0;
    std::int64_t remainingMs = 0;
    std::int64_t pictures = 0;
    std::int64_t errors = 0;
    std::optional<double> hottest;
    std::optional<double> lowestClockMHz;
    std::optional<int> currentProcessor; // one by one only
    std::optional<LoadKind> phase;       // changing load only
};

// The moment the machine went down while the test ran, known from its journal.
struct StabilityCrash {
    std::int64_t atMs = 0;               // the journal's last line, since the start of the test
    std::vector<int> running;            // the processors that were computing then
    std::int64_t sinceLastPictureMs = 0; // from the last good picture to the journal's end
};

struct StabilityResult {
    StabilityOptions options;
    StabilityVerdict verdict = StabilityVerdict::Passed;
    std::int64_t elapsedMs = 0;
    std::vector<ProcessorResult> processors;
    SensorSeries series;
    std::map<QString, double> hottestPerChip;
    std::optional<HardwareErrorCounts> hardwareBefore; // where readable
    std::optional<HardwareErrorCounts> hardwareAfter;
    std::vector<HardwareErrorRise> hardwareRises; // during the test (over a reboot: before and after it)
    std::vector<StabilityCrash> crashes;
    std::vector<ThrottleRise> throttleRises; // a warning, never a failure
    UnitEnergy energy;

    std::int64_t Pictures() const;
    // The verdict these figures give; `interrupted` when the time was not up.
    StabilityVerdict VerdictOf(bool interrupted) const;
    std::int64_t Errors() const;
    // The hottest temperature of the first and the last sample, where known.
    std::optional<double> FirstHottest() const;
    std::optional<double> LastHottest() const;
    // The rate fell by more than ThrottleRateDrop while the hottest temperature rose by
    // at least ThrottleWarming.
    bool RateFellWhileWarming(const ProcessorResult& processor) const;
    // The hottest reading of the chip that serves the processor's package.
    std::optional<double> HottestFor(const LogicalProcessor& p) const;
};

struct StabilityServices {
    QString systemRoot = QStringLiteral("/");
    TimeSource now;
    StabilityWorkload workload = StabilityWorkload::Benchmark();
    PictureComputation compute = RendererComputation();
    std::function<bool()> interrupted;                     // polled; empty: never
    std::function<void(const StabilityStatus&)> status;    // about once a second; empty: none
    std::function<void(const PictureError&)> wrongPicture; // at once, from the calling thread
    std::function<qint64()> wallClock;                     // ms since the epoch; empty: the system's
    // The journal's seams, called before the worker starts its next picture: a checked
    // picture, a wrong one among them with its details; one by one, each slice's start;
    // each sensor sample (from the calling thread). Empty: none.
    std::function<void(const PictureDone&)> pictureDone;
    std::function<void(const std::optional<HardwareErrorCounts>& before)> started;
    std::function<void(const std::vector<int>& processors, std::int64_t atMs)> sliceStarted;
    std::function<void(const SensorSample&, const std::optional<HardwareErrorCounts>&)> sampled;
    std::function<void(const ThrottleRise&)> throttled; // after the sample that showed it
    // The span's energy shared among the units, after its sample; only where it was known.
    std::function<void(std::int64_t ms, const std::map<ArithmeticUnit, EnergyShare>&)> energyShared;
    std::int64_t sampleIntervalMs = 5000;
    std::int64_t statusIntervalMs = 1000;
    std::int64_t pollMs = 100;
};

class StabilityRunner {
    Q_DECLARE_TR_FUNCTIONS(StabilityRunner)

public:
    explicit StabilityRunner(StabilityServices services) : services_(std::move(services)) {}

    // Computes and proves the exact counts, then runs. Throws StabilityError when the
    // exact picture cannot even be computed, and rethrows a worker's error.
    StabilityResult Run(const StabilityOptions& options);

private:
    StabilityServices services_;
};

QString VerdictKey(StabilityVerdict verdict);

} // namespace kw
