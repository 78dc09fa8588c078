/*
 * Translates the unit key of the command line into the list of units to test, with a usage error
 * for a bad key.
 */
#include "cli/UnitChoice.h"

#include "cli/UsageError.h"

#include <algorithm>

namespace kw {

std::vector<ArithmeticUnit> UnitChoice::Of(const QString& key, const std::vector<ArithmeticUnit>& available)
{
    if (key.isEmpty())
        return {ArithmeticUnit::X87};
    if (key == All)
        return available;
    const auto unit = ArithmeticUnits::FromKey(key);
    if (!unit)
        throw UsageError(UnitChoice::tr("Die Recheneinheit „%1“ gibt es nicht; dieser Prozessor hat: %2.")
                             .arg(key, ArithmeticUnits::Keys(available)));
    // A key can be known and still name a unit this processor lacks; the two cases get different
    // messages.
    if (std::find(available.begin(), available.end(), *unit) == available.end())
        throw UsageError(UnitChoice::tr("Dieser Prozessor hat die Recheneinheit %1 nicht, nur: %2.")
                             .arg(key, ArithmeticUnits::Keys(available)));
    return {*unit};
}

} // namespace kw
