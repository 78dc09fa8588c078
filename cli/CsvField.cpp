/*
 * Quotes single fields where needed and joins them to finished CSV lines.
 */
#include "cli/CsvField.h"

namespace kw {

QString CsvField(const QString& text)
{
    // A carriage return alone breaks a line for many readers, too.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Doubled before the outer marks are added, so that those stay single: 5" disk becomes "5""
    // disk".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << CsvField(field);
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

} // namespace kw
