/*
 * Formats a number in plain C form first, then copies it out digit by digit with the locale's
 * sign, group and decimal marks, kept as UTF-8 from construction on.
 */
#include "collector/PageFigures.h"

namespace kw {

PageFigures::PageFigures(const QLocale& locale)
    : group_(locale.groupSeparator().toUtf8()), decimal_(locale.decimalPoint().toUtf8()),
      minus_(locale.negativeSign().toUtf8())
{}

void PageFigures::Grouped(ByteOutput& out, QByteArrayView digits) const
{
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes where a multiple of three digits remains: for 7 digits before i = 1 and
        // i = 4, as in 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out << group_;
        out << digits[i];
    }
}

void PageFigures::Whole(ByteOutput& out, qint64 value) const
{
    const QByteArray digits = QByteArray::number(value);
    if (value < 0) {
        out << minus_;
        // Cutting the sign off the text avoids negating value, which would overflow for the
        // smallest qint64.
        Grouped(out, QByteArrayView(digits).sliced(1));
    } else {
        Grouped(out, digits);
    }
}

void PageFigures::Fixed(ByteOutput& out, double value, int decimals) const
{
    const QByteArray text = QByteArray::number(value, 'f', decimals);
    QByteArrayView rest(text);
    if (rest.startsWith('-')) {
        out << minus_;
        rest = rest.sliced(1);
    }
    const qsizetype point = rest.indexOf('.');
    Grouped(out, point < 0 ? rest : rest.first(point));
    if (point >= 0)
        out << decimal_ << rest.sliced(point + 1);
}

} // namespace kw
