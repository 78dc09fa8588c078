// Proof that a drawing computed the exact picture: a SHA-256 fingerprint of its pixels,
// compared with that of the picture every correct build draws.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kw {

struct PictureFingerprint {
    // SHA-256, in lowercase hex, over the width and the height (each four bytes, least
    // significant first) and then the pixel rows, top to bottom, each pixel as the four
    // bytes blue, green, red, 255 of the 32-bit bitmap.
    static QByteArray Of(const QImage& picture);

    // The fingerprint of the benchmark's picture: 212 × 193 at the limit 100000.
    static QByteArray Benchmark();
};

} // namespace kw
