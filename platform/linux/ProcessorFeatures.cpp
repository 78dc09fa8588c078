#include "platform/linux/ProcessorFeatures.h"

#include "platform/linux/MachineFiles.h"

#include <QStringList>

namespace kw {

QSet<QString> ProcessorFeatures::FromCpuid()
{
    QSet<QString> features;
    // The runtime's checks include XGETBV: a processor whose kernel does not save the AVX
    // or AVX-512 registers reads as lacking them.
    if (__builtin_cpu_supports("sse2"))
        features.insert(QStringLiteral("sse2"));
    if (__builtin_cpu_supports("avx2"))
        features.insert(QStringLiteral("avx2"));
    if (__builtin_cpu_supports("fma"))
        features.insert(QStringLiteral("fma"));
    if (__builtin_cpu_supports("avx512f"))
        features.insert(QStringLiteral("avx512f"));
    return features;
}

std::optional<QSet<QString>> ProcessorFeatures::KernelFlags(const QString& root)
{
    const std::optional<QString> cpuinfo = MachineFiles::CpuInfo(root);
    if (!cpuinfo)
        return std::nullopt;
    const std::optional<QString> flags = MachineFiles::CpuInfoField(*cpuinfo, QStringLiteral("flags"));
    if (!flags || flags->trimmed().isEmpty())
        return std::nullopt;
    const QStringList names = flags->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(names.begin(), names.end());
}

} // namespace kw
