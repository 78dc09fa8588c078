// Whether the icon files in a folder are those the renderer draws today.
//
// The figure comes from the benchmark's renderer and is the same bit for bit on every
// processor, and so is the SVG made from it: that file is compared byte for byte.
// The PNGs also carry anti-aliasing (the tile's rounded corners, the clip along the
// figure's edge) and the smooth scaling of the four-times drawing. Icons made on an
// Intel machine differed on an AMD EPYC in 1, 11, 28 and 40 pixels of the 24, 64, 128
// and 256 sizes, every one a partly see-through corner pixel one step apart in blue:
// QImage un-premultiplies through the approximate reciprocal RCPPS, and the tie
// 127.5 rounded down on one processor and up on the other. AppIcon now does that step
// in integer arithmetic. What is left is Qt's integer drawing code, which has its own
// SIMD variant per processor and no promise to round alike in every one. So a PNG
// counts as current while every channel of every pixel lies within one step of
// today's drawing. A real change cannot hide in that: one painted sample more or less
// in the four-times drawing moves its pixel by a sixteenth of the way between navy
// and gold, about 16 steps of red, and a changed colour, shape or size by far more.
#pragma once

#include <QDir>
#include <QImage>
#include <QStringList>

namespace kw {

class IconCheck {
public:
    // The largest difference in any channel that still counts as the same picture.
    static constexpr int Tolerance = 1;

    struct Difference {
        bool sizeDiffers = false;
        int pixels = 0;  // pixels with any channel different
        int largest = 0; // the largest difference of a channel, in steps of 255
    };

    static Difference Compare(const QImage& shipped, const QImage& drawn);
    static bool Matches(const QImage& shipped, const QImage& drawn);

    // The icon files in the folder that are missing or no longer match, with a reason
    // for each, in the order of AppIcon::PngSizes and the SVG last.
    static QStringList StaleFiles(const QDir& folder);
};

} // namespace kw
