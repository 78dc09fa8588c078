// The arithmetic units the stability test can load, each with a workload of its own and
// a known answer: the x87 (the benchmark's own drawing), sse2 (the picture in IEEE double,
// scalar), avx2 (four points at once with FMA) and avx512 (eight points at once with FMA).
// Which of them this machine has, and their names on the command line and in the JSON.
#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kw {

enum class ArithmeticUnit { X87, Sse2, Avx2, Avx512 };

struct ArithmeticUnits {
    Q_DECLARE_TR_FUNCTIONS(ArithmeticUnits)

public:
    // Every unit, in the order `alle` takes them.
    static const std::vector<ArithmeticUnit>& All();
    static QString Key(ArithmeticUnit unit); // "x87", "sse2", "avx2", "avx512"
    static std::optional<ArithmeticUnit> FromKey(const QString& key);
    // "x87, sse2, avx2"
    static QString Keys(const std::vector<ArithmeticUnit>& units);

    // The units both the processor (CPUID) and the kernel (its flags; nothing: unreadable)
    // name. The x87 and SSE2 belong to every x86-64 processor and are always there; avx2
    // needs avx2 and fma, avx512 needs avx512f.
    static std::vector<ArithmeticUnit> Supported(const QSet<QString>& cpuid,
                                                 const std::optional<QSet<QString>>& kernel);
    // The same for this processor, the kernel's flags read below `root`.
    static std::vector<ArithmeticUnit> OfThisMachine(const QString& root);
};

} // namespace kw
