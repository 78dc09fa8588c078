// The unit of --einheit against the units this processor has: one of them, or all of
// them for `alle`; the x87 when none is asked for.
#pragma once

#include <QCoreApplication>
#include "stability/ArithmeticUnit.h"

#include <QString>

#include <vector>

namespace kw {

struct UnitChoice {
    Q_DECLARE_TR_FUNCTIONS(UnitChoice)

public:
    // --einheit's key for every unit this processor has, one picture after another.
    static inline const QString All = QStringLiteral("alle");

    // Throws UsageError naming the units there are when `key` is unknown or the
    // processor lacks it.
    static std::vector<ArithmeticUnit> Of(const QString& key, const std::vector<ArithmeticUnit>& available);
};

} // namespace kw
