// Which instruction sets the processor runs, asked two ways: the processor itself
// (CPUID, with the operating system's consent to save the wider registers, as the
// compiler's runtime checks it) and the kernel's flags in /proc/cpuinfo below a root
// folder. A unit is used only where both name it; what a unit needs is decided above.
#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace kw {

struct ProcessorFeatures {
    // Of "sse2", "avx2", "fma", "avx512f": those CPUID names on this processor.
    static QSet<QString> FromCpuid();
    // The "flags" of the first processor in /proc/cpuinfo; nothing when it cannot be read
    // or names no flags.
    static std::optional<QSet<QString>> KernelFlags(const QString& root);
};

} // namespace kw
