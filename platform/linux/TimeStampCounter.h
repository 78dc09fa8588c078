// The processor's time-stamp counter, read directly. The clock probe counts its ticks over
// a span of the monotonic clock; the renderer's benchmark program counts them around a
// timed drawing.
#pragma once

#include <cstdint>

namespace kw {

// The counter as RDTSC returns it, without fences: every span measured with it lasts
// milliseconds or more, so an instruction the processor moves across the read is lost in
// the span.
std::uint64_t ReadTimeStampCounter();

} // namespace kw
