/*
 * Turns an output format into its option word; `Text` leaves the switch and shares the final
 * return.
 */
#include "cli/OutputFormat.h"

namespace kw {

QString OutputFormatKey(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Json:
        return QStringLiteral("json");
    case OutputFormat::Csv:
        return QStringLiteral("csv");
    case OutputFormat::Text:
        break;
    }
    return QStringLiteral("text");
}

} // namespace kw
