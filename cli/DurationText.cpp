/*
 * Converts between duration texts and milliseconds. Parse takes digits and an optional unit, and
 * Clock writes a time as minutes and seconds.
 */
#include "cli/DurationText.h"

#include <QRegularExpression>

namespace kw {

std::optional<std::int64_t> DurationText::Parse(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})([smh]?)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::int64_t number = match.captured(1).toLongLong();
    const QString unit = match.captured(2);
    const std::int64_t scale = unit == QStringLiteral("h") ? 3600000 : unit == QStringLiteral("m") ? 60000 : 1000;
    // Comparing with the quotient checks the limit before multiplying. For hours it is 604800000 /
    // 3600000 = 168, so "168h" is taken and "169h" is not.
    if (number < 1 || number > MaxMs / scale)
        return std::nullopt;
    return number * scale;
}

QString DurationText::Clock(std::int64_t ms)
{
    // Negative times count as 0, and part seconds are dropped: 5999 ms gives "0:05".
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t h = seconds / 3600;
    const std::int64_t m = seconds / 60 % 60;
    const std::int64_t s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace kw
