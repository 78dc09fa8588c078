// The package energy shared out among the units: each sensor span's energy (its package
// power over its length) goes to the units by the time their pictures finished in it
// took, so a run with `alle` still tells the joules per picture of each unit. Pictures
// of a span without a known power are left out of the figure, not counted as free. The
// package counts everything it runs, so other load on the machine is in the figure too.
#pragma once

#include "stability/ArithmeticUnit.h"

#include <cstdint>
#include <map>
#include <optional>

namespace kw {

struct EnergyShare {
    std::int64_t pictures = 0;
    double joules = 0;
};

class UnitEnergy {
public:
    void AddPicture(ArithmeticUnit unit, std::int64_t durationMs);
    // Closes the span: its pictures get their share of `watts` × `spanMs`, which is
    // returned (empty where the power is unknown) for the journal to keep.
    std::map<ArithmeticUnit, EnergyShare> AddSpan(std::optional<double> watts, std::int64_t spanMs);
    // A span's shares as the journal kept them.
    void AddShares(const std::map<ArithmeticUnit, EnergyShare>& shares);

    // Joules per picture of the unit, over the pictures with a known energy; nothing
    // where none had one.
    std::optional<double> JoulesPerPicture(ArithmeticUnit unit) const;
    // How many of the unit's pictures that figure stands on.
    std::int64_t MeasuredPictures(ArithmeticUnit unit) const;

private:
    struct Pending {
        std::int64_t pictures = 0;
        std::int64_t busyMs = 0;
    };
    std::map<ArithmeticUnit, Pending> pending_;
    std::map<ArithmeticUnit, EnergyShare> measured_;
};

} // namespace kw
