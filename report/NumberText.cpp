#include "report/NumberText.h"

namespace kw {

QLocale NumberText::Shown()
{
    // No region chosen (a library used without the language's choice): the program's own.
    return QLocale().language() == QLocale::C ? German() : QLocale();
}

const QLocale& NumberText::German()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

QString NumberText::Decimal(double value, int decimals)
{
    // A copy, so dropping the group separator leaves the shared German locale unchanged.
    QLocale locale = Shown();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace kw
