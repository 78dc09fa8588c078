// The reference machines beside which a score is shown, top to bottom as in the
// window's comparison panel, with the gauge value each of them shows.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace kw {

struct ReferenceMachine {
    QString label;       // the row's text as the window shows it
    std::int32_t score;  // 0 for the rows without a score
    // The gauge value: the score on the run's gauge scale, 0 for a row without one.
    std::int32_t GaugeValue() const;
};

struct ReferenceMachines {
    static const ReferenceMachine& Record();
    static const ReferenceMachine& Athlon();
    static const ReferenceMachine& PentiumIII();
    static const ReferenceMachine& K6();
    // All four rows, top to bottom.
    static const std::array<const ReferenceMachine*, 4>& Rows();
};

} // namespace kw
