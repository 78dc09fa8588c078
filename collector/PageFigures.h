// Figures on the ranking's page written straight into its bytes as the page's locale
// writes them (German "1.234.567" and "3.166,7", English "1,234,567" and "3,166.7"):
// a million cells without a QString each.
#pragma once

#include "collector/ByteOutput.h"

#include <QByteArray>
#include <QLocale>

namespace kw {

class PageFigures {
public:
    explicit PageFigures(const QLocale& locale);

    // As QLocale::toString(value).
    void Whole(ByteOutput& out, qint64 value) const;
    // As QLocale::toString(value, 'f', decimals), for a finite value.
    void Fixed(ByteOutput& out, double value, int decimals) const;

private:
    void Grouped(ByteOutput& out, QByteArrayView digits) const;

    QByteArray group_;
    QByteArray decimal_;
    QByteArray minus_;
};

} // namespace kw
