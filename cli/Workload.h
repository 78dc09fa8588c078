// The picture a headless run draws and the fingerprint it must come out with. The
// program always draws the benchmark's picture; tests hand in a small one.
#pragma once

#include "platform/drawing/BitmapSurface.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace kw {

struct Workload {
    std::function<std::unique_ptr<BitmapSurface>()> makeSurface;
    QByteArray expectedFingerprint;

    // A fresh 212 × 193 picture, like the window's image, and the exact fingerprint.
    static Workload Benchmark();
};

} // namespace kw
