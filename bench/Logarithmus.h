// The benchmark's workload: the Mandelbrot set drawn as a two-colour striped picture.
#pragma once

#include "platform/drawing/RenderSurface.h"

#include <cstdint>

namespace kw {

// Draws the set on the surface with at most `limit` iterations per sample. Samples
// whose escape count is even paint one pixel through the surface's canvas. A surface
// of width or height 0 raises EZeroDivide before anything is drawn.
void Logarithmus(RenderSurface& surface, std::int32_t limit);

} // namespace kw
