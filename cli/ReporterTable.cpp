/*
 * Words the refusal that a table's `Require` throws as UsageError.
 */
#include "cli/ReporterTable.h"

namespace kw {

QString ReporterTableTexts::Missing(OutputFormat format)
{
    return ReporterTableTexts::tr("--%1 gibt es für diesen Befehl nicht").arg(OutputFormatKey(format));
}

} // namespace kw
