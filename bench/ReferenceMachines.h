// The reference machines the main window shows beside a run, with their scores.
// The collector marks them in its ranking page.
#pragma once

#include <array>
#include <cstdint>

namespace kw {

struct ReferenceMachine {
    const char* name;
    std::int32_t clockMHz;
    std::int32_t score;
};

// Only the machines with a score; the window's "AMD K6/2 333" row has none.
inline constexpr std::array<ReferenceMachine, 2> ReferenceMachines{{
    {"AMD Athlon 1333 @ 1485 (512MB RAM)", 1485, 5891},
    {"Intel Pentium III 900 @ 990 (384MB RAM)", 990, 3839},
}};

} // namespace kw
