// The reference machines beside which a score is shown, top to bottom as in the
// window's comparison panel, with the gauge value each of them shows. The command
// line prints the same rows and the collector marks the scored ones in its ranking.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace kw {

struct ReferenceMachine {
    QString label;             // the row's text, German, as the JSON report names it
    std::int32_t score;        // 0 for the rows without a score
    QString name = {};         // the machine alone, without the score
    std::int32_t clockMHz = 0; // 0 where the row names no measured clock rate
    // The row's text in the language shown (only "Rekord:" has a translation).
    QString Label() const;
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
    // The rows that carry a score, highest first.
    static const std::array<const ReferenceMachine*, 2>& Scored();
};

} // namespace kw
