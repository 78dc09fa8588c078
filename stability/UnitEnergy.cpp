/*
 * Gathers finished pictures per unit until a sensor span closes, then splits the span's energy by
 * busy time. AddPicture fills the pending map and AddSpan empties it. Fresh spans and journal
 * entries both reach the running totals through AddShares, so shares returned by AddSpan must not
 * be added to the same object again.
 */
#include "stability/UnitEnergy.h"

namespace kw {

void UnitEnergy::AddPicture(ArithmeticUnit unit, std::int64_t durationMs)
{
    Pending& p = pending_[unit];
    ++p.pictures;
    p.busyMs += durationMs > 0 ? durationMs : 0;
}

std::map<ArithmeticUnit, EnergyShare> UnitEnergy::AddSpan(std::optional<double> watts, std::int64_t spanMs)
{
    std::int64_t busy = 0;
    for (const auto& [unit, p] : pending_)
        busy += p.busyMs;
    std::map<ArithmeticUnit, EnergyShare> shares;
    if (watts && *watts >= 0 && spanMs > 0) {
        // 50 W over 2000 ms is 100 J: units busy for 300 ms and 100 ms get 75 J and 25 J.
        const double joules = *watts * double(spanMs) / 1000.0;
        const std::size_t units = pending_.size();
        for (const auto& [unit, p] : pending_)
            // Pictures of no measurable length share the span evenly.
            shares[unit] =
                EnergyShare{p.pictures, busy > 0 ? joules * double(p.busyMs) / double(busy) : joules / double(units)};
    }
    // Cleared even when the power is unknown, so these pictures are not charged to the next span.
    pending_.clear();
    AddShares(shares);
    return shares;
}

void UnitEnergy::AddShares(const std::map<ArithmeticUnit, EnergyShare>& shares)
{
    for (const auto& [unit, share] : shares) {
        EnergyShare& m = measured_[unit];
        m.pictures += share.pictures;
        m.joules += share.joules;
    }
}

std::optional<double> UnitEnergy::JoulesPerPicture(ArithmeticUnit unit) const
{
    const auto found = measured_.find(unit);
    // A journal read back may count no picture, or fewer, where its line was damaged.
    if (found == measured_.end() || found->second.pictures <= 0)
        return std::nullopt;
    return found->second.joules / double(found->second.pictures);
}

std::int64_t UnitEnergy::MeasuredPictures(ArithmeticUnit unit) const
{
    const auto found = measured_.find(unit);
    return found == measured_.end() ? 0 : found->second.pictures;
}

} // namespace kw
