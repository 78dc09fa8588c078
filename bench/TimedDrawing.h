// The benchmark's timed span: one drawing between two readings of the run's clock.
// The window's "Start" and the command line both time their drawings here, so that
// every score comes from the very same span with nothing else inside it.
#pragma once

#include "score/Scoring.h"
#include "platform/drawing/RenderSurface.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kw {

struct TimedSpan {
    std::int64_t start = 0; // milliseconds of the time source
    std::int64_t end = 0;
    // The processor the drawing ran on, read just outside the span; nothing when the
    // thread moved during the drawing or the kernel does not tell.
    std::optional<int> processor;

    std::int64_t ElapsedMs() const { return end - start; }
};

// One Logarithmus call at the run's iteration limit on the surface, timed.
TimedSpan TimeDrawing(RenderSurface& surface, const TimeSource& now);

// One drawing on every surface at once, each on a thread of its own. The threads are
// started and waiting before the first reading, so the span holds only the drawings;
// it ends when the last of them is done. An error in a drawing is rethrown here.
TimedSpan TimeDrawingsAtOnce(std::span<RenderSurface* const> surfaces, const TimeSource& now);

} // namespace kw
