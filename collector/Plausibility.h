// Whether a score can have come from the processor clock it was sent with. The
// escape-count loop carries a chain of dependent operations from one iteration to
// the next; no x86 core runs that chain in fewer than MinCyclesPerIteration clock
// cycles. A score and clock rate that imply fewer counter ticks per iteration than
// that bound (with room for a turbo clock above the counter) cannot be true.
// docs/ranking.md derives the bound.
#pragma once

#include <cstdint>

namespace kw {

class Plausibility {
public:
    // Iterations of the escape-count loop in one benchmark drawing (213 × 194 samples at
    // the limit 100000), counted with the renderer's reference loop.
    static constexpr std::int64_t IterationsPerDrawing = 621930365;
    // Multiply, add, add on the x87 unit, each at the lowest latency any x86 core has
    // published (3 cycles); the store and reload that round to double counted as free.
    static constexpr double MinCyclesPerIteration = 9.0;
    // A core may run this much faster than the time-stamp counter that gave the clock rate:
    // low-power laptop parts turbo from a 1.1 GHz base to over 4.5 GHz.
    static constexpr double TurboAllowance = 5.0;
    static constexpr double MinTicksPerIteration = MinCyclesPerIteration / TurboAllowance;

    // The most counter ticks per iteration the pair allows: the drawing took at most
    // 150000000 / (score + 2000) ms. Infinite for a score that leaves no time bound.
    static double TicksPerIteration(std::int32_t score, std::int32_t clockMHz);
    static bool Plausible(std::int32_t score, std::int32_t clockMHz);
    // The same bound for a multi-core score: `threads` pictures drawn at once, so each
    // thread had `threads` times the time per picture.
    static bool PlausibleOnThreads(std::int32_t score, std::int32_t clockMHz, std::int32_t threads);
};

} // namespace kw
