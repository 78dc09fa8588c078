/*
 * Holds the rows of reference machines as function-local statics, each created on first use and
 * handed out by reference. A score of 0 marks a row without a result, and its gauge value is then
 * 0 without asking Scoring.
 */
#include "bench/ReferenceMachines.h"

#include "bench/Scoring.h"

namespace kw {

std::int32_t ReferenceMachine::GaugeValue() const
{
    return score > 0 ? Scoring::GaugeValue(score) : 0;
}

const ReferenceMachine& ReferenceMachines::Record()
{
    static const ReferenceMachine row{QStringLiteral("Rekord:"), 0};
    return row;
}

const ReferenceMachine& ReferenceMachines::Athlon()
{
    static const ReferenceMachine row{QStringLiteral("AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw"), 5891};
    return row;
}

const ReferenceMachine& ReferenceMachines::PentiumIII()
{
    static const ReferenceMachine row{QStringLiteral("Intel Pentium III 900 @ 990 (384MB RAM): 3839 Kw"), 3839};
    return row;
}

const ReferenceMachine& ReferenceMachines::K6()
{
    static const ReferenceMachine row{QStringLiteral("AMD K6/2 333 (64MB RAM):"), 0};
    return row;
}

const std::array<const ReferenceMachine*, 4>& ReferenceMachines::Rows()
{
    // These pointers stay valid because the rows are statics too.
    static const std::array<const ReferenceMachine*, 4> rows{&Record(), &Athlon(), &PentiumIII(), &K6()};
    return rows;
}

} // namespace kw
