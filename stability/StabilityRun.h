// The stability test: the exact picture computed again and again on every processor at
// once, or on one processor after another, every picture checked against the exact
// counts, the sensors read every few seconds, until the time is up, a picture is
// wrong (unless told to keep going) or the user interrupts.
#pragma once

#include <QCoreApplication>
#include "bench/Scoring.h"
#include "stability/PictureCheck.h"
#include "stability/ProcessorTopology.h"
#include "stability/SensorSeries.h"
#include "stability/StabilityWorkload.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kw {

enum class StabilityMode { AllAtOnce, OneByOne };
enum class StabilityVerdict { Passed, WrongPicture, Interrupted };

struct StabilityOptions {
    StabilityMode mode = StabilityMode::AllAtOnce;
    std::int64_t durationMs = 0;
    std::int64_t sliceMs = 60000; // one by one: the time on each processor
    bool keepGoing = false;       // count errors instead of stopping at the first
    std::vector<int> processors;  // where to run, in this order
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
};

struct PictureError {
    std::int64_t atMs = 0; // since the start of the test
    qint64 wallClock = 0;  // milliseconds since the epoch, for the report's time of day
    int processor = 0;
    std::int64_t picture = 0; // the worker's picture number, from 1
    PictureCheck check;
};

struct ProcessorResult {
    LogicalProcessor where;
    std::int64_t pictures = 0;
    std::int64_t errors = 0;
    std::vector<PictureError> errorDetails; // the first MaxErrorDetails
    std::optional<double> startRate;        // pictures per minute over its first pictures
    std::optional<double> endRate;          // … and over its last
    std::optional<double> lowestClockMHz;
    std::optional<std::int64_t> throttleEvents; // during the test

    static constexpr std::size_t MaxErrorDetails = 100;
    // A rate that fell by this share while the processor grew hotter counts as throttling.
    static constexpr double ThrottleRateDrop = 0.05;
    static constexpr double ThrottleWarming = 5.0; // °C
};

struct StabilityResult {
    StabilityOptions options;
    StabilityVerdict verdict = StabilityVerdict::Passed;
    std::int64_t elapsedMs = 0;
    std::vector<ProcessorResult> processors;
    SensorSeries series;
    std::map<QString, double> hottestPerChip;

    std::int64_t Pictures() const;
    std::int64_t Errors() const;
    // The hottest temperature of the first and the last sample, where known.
    std::optional<double> FirstHottest() const;
    std::optional<double> LastHottest() const;
    // The rate fell by more than ThrottleRateDrop while the hottest temperature rose by
    // at least ThrottleWarming.
    bool RateFellWhileWarming(const ProcessorResult& processor) const;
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
