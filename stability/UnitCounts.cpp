/*
 * Computes a picture's escape counts with a chosen vector unit, or with scalar reference
 * functions, and hashes counts for comparison. SampleGrid::Of first lays out the coordinates,
 * which Compute hands to a kernel as raw pointers and Reference walks one by one. Because both
 * keep the grid's order, their results can be compared sample by sample or by fingerprint.
 */
#include "stability/UnitCounts.h"

#include "bench/MandelbrotSamples.h"
#include "stability/UnitKernels.h"
#include "stability/UnitReference.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace kw {
namespace {

// Adapts the plain function pointer and context of KernelPicture to a std::function; the context
// must point to a live one.
bool CallRowDone(void* context)
{
    return (*static_cast<const std::function<bool()>*>(context))();
}

} // namespace

SampleGrid SampleGrid::Of(int width, int height)
{
    SampleGrid grid;
    grid.samplesPerRow = width + 1;
    // The walk is used only for its coordinates: the second function records each point and
    // returns 0 instead of iterating. Taking them from the same walk as the x87 loop keeps points
    // and order alike.
    ForEachMandelbrotSample(
        width, height, 0, [](std::int32_t, std::int32_t, std::int32_t) {},
        [&grid](double cr, double ci, std::int32_t) {
            grid.cr.push_back(cr);
            grid.ci.push_back(ci);
            return std::int32_t(0);
        });
    return grid;
}

std::optional<std::vector<std::int32_t>> UnitCounts::Compute(ArithmeticUnit unit, const SampleGrid& grid,
                                                             std::int32_t limit, const std::function<bool()>& rowDone,
                                                             std::int64_t faultSample)
{
    std::vector<std::int32_t> counts(grid.cr.size());
    KernelPicture picture;
    picture.cr = grid.cr.data();
    picture.ci = grid.ci.data();
    picture.samples = std::int64_t(grid.cr.size());
    // A row length of zero or less is raised to 1, so the kernel is never given an empty row.
    picture.samplesPerRow = std::max(grid.samplesPerRow, 1);
    picture.limit = limit;
    picture.counts = counts.data();
    if (rowDone) {
        picture.rowDone = &CallRowDone;
        // The context field takes no const pointer; CallRowDone restores the const before it
        // calls.
        picture.context = const_cast<std::function<bool()>*>(&rowDone);
    }
    picture.faultSample = faultSample;
    bool complete = false;
    switch (unit) {
    case ArithmeticUnit::Sse2:
        complete = Sse2EscapeCounts(picture);
        break;
    case ArithmeticUnit::Avx2:
        complete = Avx2EscapeCounts(picture);
        break;
    case ArithmeticUnit::Avx512:
        complete = Avx512EscapeCounts(picture);
        break;
    case ArithmeticUnit::X87:
        throw std::logic_error("the x87 picture is the renderer's");
    }
    // Counts of an abandoned picture are only partly filled in, so they are dropped.
    if (!complete)
        return std::nullopt;
    return counts;
}

std::vector<std::int32_t> UnitCounts::Reference(ArithmeticUnit unit, const SampleGrid& grid, std::int32_t limit)
{
    std::vector<std::int32_t> counts;
    counts.reserve(grid.cr.size());
    // Every unit other than Sse2 gets the fused reference, which is why Avx2 and Avx512 share one
    // result.
    const auto count =
        unit == ArithmeticUnit::Sse2 ? &UnitReference::DoubleEscapeCount : &UnitReference::FusedEscapeCount;
    for (std::size_t i = 0; i < grid.cr.size(); ++i)
        counts.push_back(count(grid.cr[i], grid.ci[i], limit));
    return counts;
}

QByteArray UnitCounts::Fingerprint(const std::vector<std::int32_t>& counts)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The bytes may start uninitialised since the loop writes all four of each count. The fixed
    // little-endian order makes the hash independent of the host's byte order.
    QByteArray bytes(qsizetype(counts.size()) * 4, Qt::Uninitialized);
    for (std::size_t i = 0; i < counts.size(); ++i)
        qToLittleEndian<qint32>(counts[i], bytes.data() + 4 * i);
    hash.addData(bytes);
    return hash.result().toHex();
}

} // namespace kw
