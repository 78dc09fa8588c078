/*
 * Measures how far two pictures lie apart, channel by channel, and uses that to judge a folder's
 * icon files against fresh drawings. The yes-or-no answer and the folder report both rest on the
 * same comparison and tolerance, and no state is kept between calls.
 */
#include "tools/IconCheck.h"

#include "tools/AppIcon.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>

namespace kw {

IconCheck::Difference IconCheck::Compare(const QImage& shipped, const QImage& drawn)
{
    Difference d;
    // On this early return pixels and largest stay 0, as for equal pictures, so callers must test
    // sizeDiffers first.
    if (shipped.size() != drawn.size()) {
        d.sizeDiffers = true;
        return d;
    }
    // One shared 32-bit format lets the scan lines below be read as QRgb, whatever format each
    // picture came in.
    const QImage a = shipped.convertToFormat(QImage::Format_ARGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            // The widest channel gap counts, not the sum: (10, 20, 30, 255) against (11, 20, 28,
            // 255) gives 2.
            const int step = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (step > 0) {
                ++d.pixels;
                d.largest = std::max(d.largest, step);
            }
        }
    }
    return d;
}

bool IconCheck::Matches(const QImage& shipped, const QImage& drawn)
{
    const Difference d = Compare(shipped, drawn);
    return !d.sizeDiffers && d.largest <= Tolerance;
}

QStringList IconCheck::StaleFiles(const QDir& folder)
{
    // Gets at most one entry per file; stays empty when all are current.
    QStringList stale;
    for (int size : AppIcon::PngSizes) {
        const QString name = AppIcon::PngFileName(size);
        const QImage shipped(folder.filePath(name));
        // Caught here, since a null image would otherwise be reported as having size 0×0.
        if (shipped.isNull()) {
            stale << name + QStringLiteral(" fehlt oder ist kein PNG");
            continue;
        }
        const Difference d = Compare(shipped, AppIcon::Png(size));
        if (d.sizeDiffers)
            stale << name
                    + QStringLiteral(" hat %1×%2 statt %3×%3 Bildpunkte")
                          .arg(shipped.width())
                          .arg(shipped.height())
                          .arg(size);
        else if (d.largest > Tolerance)
            stale << name
                    + QStringLiteral(" weicht in %1 Bildpunkten um bis zu %2 Stufen ab").arg(d.pixels).arg(d.largest);
    }
    QFile svg(folder.filePath(AppIcon::SvgFileName()));
    if (!svg.open(QIODevice::ReadOnly))
        stale << AppIcon::SvgFileName() + QStringLiteral(" fehlt");
    else if (svg.readAll() != AppIcon::Svg())
        stale << AppIcon::SvgFileName() + QStringLiteral(" weicht ab");
    return stale;
}

} // namespace kw
