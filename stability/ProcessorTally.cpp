/*
 * Accumulates one processor's pictures, errors and sensor readings and condenses them into a
 * ProcessorResult on request. The Add methods update running totals and extremes, and keep only a
 * few durations from either end, so memory stays bounded however long the test runs. Result
 * changes nothing and can be called in mid-test.
 */
#include "stability/ProcessorTally.h"

#include <algorithm>

namespace kw {
namespace {

std::optional<double> RateOver(const std::vector<std::int64_t>& durations)
{
    if (durations.empty())
        return std::nullopt;
    std::int64_t total = 0;
    for (const std::int64_t d : durations)
        total += d;
    // Pictures per minute from milliseconds: three pictures taking 60000 ms in total give 3.0. A
    // total of zero gives no rate rather than a division by zero.
    return total > 0 ? std::optional<double>(60000.0 * double(durations.size()) / double(total)) : std::nullopt;
}

} // namespace

void ProcessorTally::AddPicture(std::int64_t durationMs, const PictureError* error, ArithmeticUnit unit)
{
    ++pictures_;
    ++perUnit_[unit];
    testedMs_ += std::max<std::int64_t>(durationMs, 0);
    // Taken from the error's own clock reading, and only once, so later errors leave it alone.
    if (error && !firstErrorAfterMs_)
        firstErrorAfterMs_ = error->processorMs;
    if (firstDurations_.size() < RatePictures)
        firstDurations_.push_back(durationMs);
    lastDurations_.push_back(durationMs);
    if (lastDurations_.size() > RatePictures)
        lastDurations_.pop_front();
    if (error) {
        ++errors_;
        // Only the details are capped; errors_ goes on counting.
        if (details_.size() < ProcessorResult::MaxErrorDetails)
            details_.push_back(*error);
    }
}

void ProcessorTally::AddClock(double mhz)
{
    lowestClock_ = std::min(lowestClock_.value_or(mhz), mhz);
}

void ProcessorTally::AddWhileRunning(std::optional<double> celsius, std::optional<double> mhz)
{
    if (celsius)
        hottest_ = std::max(hottest_.value_or(*celsius), *celsius);
    if (mhz)
        lowestRunningClock_ = std::min(lowestRunningClock_.value_or(*mhz), *mhz);
}

void ProcessorTally::AddThrottleCount(std::int64_t count)
{
    // The first reading is the baseline, so throttling counted before the test is left out of the
    // result.
    if (!firstThrottle_)
        firstThrottle_ = count;
    lastThrottle_ = count;
}

ProcessorResult ProcessorTally::Result(const LogicalProcessor& where) const
{
    ProcessorResult p;
    p.where = where;
    p.pictures = pictures_;
    p.errors = errors_;
    p.errorDetails = details_;
    // Over the first and the last few pictures, never sharing one while there are two.
    const std::size_t k = std::clamp<std::size_t>(std::size_t(pictures_ / 2), 1, RatePictures);
    // k is 1 for up to three pictures, 2 for four or five, and 3 from six on. A single picture
    // serves both rates. Without pictures, k is still 1, and the min with the stored size keeps
    // the range empty, which gives no rate.
    p.startRate = RateOver(
        {firstDurations_.begin(), firstDurations_.begin() + std::ptrdiff_t(std::min(k, firstDurations_.size()))});
    p.endRate =
        RateOver({lastDurations_.end() - std::ptrdiff_t(std::min(k, lastDurations_.size())), lastDurations_.end()});
    p.lowestClockMHz = lowestClock_;
    p.hottestCelsius = hottest_;
    p.lowestClockRunningMHz = lowestRunningClock_;
    p.picturesPerUnit = perUnit_;
    p.testedMs = testedMs_;
    p.firstErrorAfterMs = firstErrorAfterMs_;
    // A single reading is both first and last and gives 0; without a reading the value stays
    // unknown.
    if (firstThrottle_ && lastThrottle_)
        p.throttleEvents = *lastThrottle_ - *firstThrottle_;
    return p;
}

} // namespace kw
