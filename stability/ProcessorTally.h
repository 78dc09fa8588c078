// What one processor did during a stability test, gathered picture by picture and
// reading by reading: the live run and a journal read back count alike through this.
#pragma once

#include "platform/linux/ProcessorTopology.h"
#include "stability/ArithmeticUnit.h"
#include "stability/PictureCheck.h"

#include <QtGlobal>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace kw {

struct PictureError {
    std::int64_t atMs = 0; // since the start of the test
    qint64 wallClock = 0;  // milliseconds since the epoch, for the report's time of day
    int processor = 0;
    std::int64_t picture = 0; // the worker's picture number, from 1
    PictureCheck check;
    ArithmeticUnit unit = ArithmeticUnit::X87;
    // The processor's own clock: how long it had been tested when the picture ended.
    std::int64_t processorMs = 0;
    // Changing load: the phase the picture ended in, and whether its core had been idle
    // just before or while it was computed.
    std::optional<int> phase = std::nullopt;
    bool woke = false;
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
    std::map<ArithmeticUnit, std::int64_t> picturesPerUnit;
    std::int64_t testedMs = 0;                     // the time its pictures took
    std::optional<std::int64_t> firstErrorAfterMs; // on its own clock
    std::optional<double> hottestCelsius;          // while it was computing
    std::optional<double> lowestClockRunningMHz;   // … and its lowest clock then

    static constexpr std::size_t MaxErrorDetails = 100;
    // A rate that fell by this share while the processor grew hotter counts as throttling.
    static constexpr double ThrottleRateDrop = 0.05;
    static constexpr double ThrottleWarming = 5.0; // °C
};

class ProcessorTally {
public:
    // The pictures at the start and the end that the start and end rates come from.
    static constexpr std::size_t RatePictures = 3;

    void AddPicture(std::int64_t durationMs, const PictureError* error, ArithmeticUnit unit = ArithmeticUnit::X87);
    void AddClock(double mhz);
    // A reading taken while the processor was computing: the hottest temperature, its clock.
    void AddWhileRunning(std::optional<double> celsius, std::optional<double> mhz);
    // Time tested before this tally began (a resumed test), which its own clock goes on from.
    void SetTestedBefore(std::int64_t ms) { testedMs_ = ms; }
    std::int64_t TestedMs() const { return testedMs_; }
    void AddThrottleCount(std::int64_t count);

    std::int64_t Pictures() const { return pictures_; }
    std::int64_t Errors() const { return errors_; }
    ProcessorResult Result(const LogicalProcessor& where) const;

private:
    std::int64_t pictures_ = 0;
    std::int64_t errors_ = 0;
    std::vector<PictureError> details_;
    std::vector<std::int64_t> firstDurations_;
    std::deque<std::int64_t> lastDurations_;
    std::optional<double> lowestClock_;
    std::optional<double> hottest_;
    std::optional<double> lowestRunningClock_;
    std::map<ArithmeticUnit, std::int64_t> perUnit_;
    std::int64_t testedMs_ = 0;
    std::optional<std::int64_t> firstErrorAfterMs_;
    std::optional<std::int64_t> firstThrottle_;
    std::optional<std::int64_t> lastThrottle_;
};

} // namespace kw
