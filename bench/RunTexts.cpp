/*
 * Looks each German sentence up through tr() first and fills the numbers in afterwards, so a
 * translation may place %1 and %2 freely.
 */
#include "bench/RunTexts.h"

namespace kw {

QString RunTexts::NegativeScore()
{
    return tr("Dein System ist so grottenschlecht, dass das Ergebnis negativ ist.");
}

QString RunTexts::LocalSystem(std::int32_t clockMHz)
{
    return tr("Lokales System (%1MHz): ").arg(clockMHz);
}

QString RunTexts::NewBest(std::int32_t score, std::int32_t clockMHz)
{
    return tr("Dein bestes Ergebnis: %1 Kw @ %2MHz").arg(score).arg(clockMHz);
}

} // namespace kw
