/*
 * Names the arithmetic units and works out which of them a machine can run. All fixes the order
 * that FromKey and Supported walk through, Key gives the one spelling used for both output and
 * lookup, and Needs lists the processor flags a unit depends on. OfThisMachine gathers the two
 * flag sets and leaves the decision to Supported.
 */
#include "stability/ArithmeticUnit.h"

#include "platform/linux/ProcessorFeatures.h"

#include <QStringList>

#include <algorithm>

namespace kw {
namespace {

QStringList Needs(ArithmeticUnit unit)
{
    switch (unit) {
    case ArithmeticUnit::X87:
    case ArithmeticUnit::Sse2:
        return {};
    case ArithmeticUnit::Avx2:
        return {QStringLiteral("avx2"), QStringLiteral("fma")};
    case ArithmeticUnit::Avx512:
        return {QStringLiteral("avx512f")};
    }
    // A new unit needs a case above: with an empty list it would count as supported on every
    // machine.
    return {};
}

} // namespace

const std::vector<ArithmeticUnit>& ArithmeticUnits::All()
{
    static const std::vector<ArithmeticUnit> all{ArithmeticUnit::X87, ArithmeticUnit::Sse2, ArithmeticUnit::Avx2,
                                                 ArithmeticUnit::Avx512};
    return all;
}

QString ArithmeticUnits::Key(ArithmeticUnit unit)
{
    switch (unit) {
    case ArithmeticUnit::X87:
        return QStringLiteral("x87");
    case ArithmeticUnit::Sse2:
        return QStringLiteral("sse2");
    case ArithmeticUnit::Avx2:
        return QStringLiteral("avx2");
    case ArithmeticUnit::Avx512:
        return QStringLiteral("avx512");
    }
    return QString();
}

std::optional<ArithmeticUnit> ArithmeticUnits::FromKey(const QString& key)
{
    // Compares the exact spelling, so "AVX2" finds nothing.
    for (const ArithmeticUnit unit : All())
        if (Key(unit) == key)
            return unit;
    return std::nullopt;
}

QString ArithmeticUnits::Keys(const std::vector<ArithmeticUnit>& units)
{
    QStringList keys;
    for (const ArithmeticUnit unit : units)
        keys.append(Key(unit));
    return keys.join(QStringLiteral(", "));
}

std::vector<ArithmeticUnit> ArithmeticUnits::Supported(const QSet<QString>& cpuid,
                                                       const std::optional<QSet<QString>>& kernel)
{
    std::vector<ArithmeticUnit> units;
    for (const ArithmeticUnit unit : All()) {
        const QStringList needs = Needs(unit);
        // An empty list of needs passes at once, so X87 and Sse2 are kept even when the kernel's
        // flags are unreadable, while the others then drop out. A processor with avx2 but no fma
        // does not get Avx2.
        if (std::all_of(needs.begin(), needs.end(),
                        [&](const QString& flag) { return cpuid.contains(flag) && kernel && kernel->contains(flag); }))
            units.push_back(unit);
    }
    return units;
}

std::vector<ArithmeticUnit> ArithmeticUnits::OfThisMachine(const QString& root)
{
    return Supported(ProcessorFeatures::FromCpuid(), ProcessorFeatures::KernelFlags(root));
}

} // namespace kw
