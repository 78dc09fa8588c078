/*
 * Parses decimal digits into a 64-bit total and checks it against the 32-bit range after each one,
 * raising EConvertError with the whole input text on the first violation.
 */
#include "platform/Convert.h"

#include "platform/Exceptions.h"

#include <limits>

namespace kw {

std::int32_t StrToInt(const QString& text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype first = negative ? 1 : 0;
    if (text.size() == first)
        throw EConvertError::InvalidInteger(text);

    std::int64_t value = 0;
    // The negative bound is one larger, so -2147483648 passes while 2147483648 is refused.
    const std::int64_t bound = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw EConvertError::InvalidInteger(text);
        value = value * 10 + (c.unicode() - '0');
        if (value > bound)
            throw EConvertError::InvalidInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace kw
