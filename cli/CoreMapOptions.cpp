/*
 * Declares the options of the core map and reads them after refusing those of other modes.
 */
#include "cli/CoreMapOptions.h"

#include "cli/OptionKeys.h"
#include "cli/OptionReading.h"
#include "cli/Reporters.h"

namespace kw {

QList<QCommandLineOption> CoreMapOptions::Declared()
{
    return {{OptionKey::CoreMap, QString()}, OptionReading::UnitOption(), OptionReading::DiagramOption()};
}

CoreMapOptions CoreMapOptions::Read(const QCommandLineParser& parser, OutputFormat format)
{
    // Refused by name, so that an option without effect on the map is reported instead of being
    // ignored.
    for (const QString& other :
         {OptionKey::Stability, OptionKey::Evaluate, OptionKey::Resume, OptionKey::Runs, OptionKey::Threads,
          OptionKey::Save, OptionKey::Send, OptionKey::References, OptionKey::ShowHistory, OptionKey::RemoveHistory,
          OptionKey::Compare, OptionKey::NoHistory})
        if (parser.isSet(other))
            throw UsageError(OptionReading::tr("--kernkarte lässt sich nicht mit --%1 verbinden").arg(other));
    CoreMapOptions result;
    result.format = format;
    // Kept as text here; CoreMapCommand matches it against the units the machine has.
    if (parser.isSet(OptionKey::Unit))
        result.unit = OptionReading::Unit(parser);
    if (parser.isSet(OptionKey::Diagram))
        result.diagram = OptionReading::Diagram(parser);
    // The reporters themselves say which formats they have, so no second list is kept here.
    OptionReading::RequireFormat(format, Reporters::CoreMap().Has(format));
    return result;
}

} // namespace kw
