/*
 * Declares the options of a timed run and turns the parsed command line into checked settings.
 * Read() starts from the defaults of the struct, overwrites what was given and throws at the first
 * bad value, so a caller never gets a half-read result. Saving and sending are read before the
 * reference source, because they decide whether anything is measured.
 */
#include "cli/TimedRunOptions.h"

#include "cli/OptionKeys.h"
#include "cli/OptionReading.h"
#include "cli/Reporters.h"
#include "references/ReferenceLoader.h"

#include <algorithm>

namespace kw {

QList<QCommandLineOption> TimedRunOptions::Declared()
{
    QList<QCommandLineOption> options{
        {{QStringLiteral("n"), OptionKey::Runs}, QString(), QStringLiteral("N")},
        {{QStringLiteral("t"), OptionKey::Threads}, QString(), QStringLiteral("N")},
        {{QStringLiteral("s"), OptionKey::Save}, QString()},
        {OptionKey::NoHistory, QString()},
        {OptionKey::References, QString(), QStringLiteral("QUELLE")},
    };
    return options + SendOptions::Declared();
}

TimedRunOptions TimedRunOptions::Read(const QCommandLineParser& parser, OutputFormat format, int onlineProcessors)
{
    TimedRunOptions result;
    result.format = format;
    result.save = parser.isSet(OptionKey::Save);
    result.noHistory = parser.isSet(OptionKey::NoHistory);

    if (parser.isSet(OptionKey::Runs)) {
        // An option given twice is not an error; the last value counts.
        const QString value = parser.values(OptionKey::Runs).last();
        const std::optional<int> runs = OptionReading::PositiveNumber(value);
        if (!runs)
            throw UsageError(OptionReading::tr("ungültiger Wert %1 für --runs: erwartet wird eine ganze Zahl ab 1")
                                 .arg(OptionReading::Quoted(value)));
        result.runs = *runs;
    }
    if (parser.isSet(OptionKey::Threads)) {
        const QString value = parser.values(OptionKey::Threads).last();
        if (value == QStringLiteral("all")) {
            // Kept within the same limits as a typed number: 0 processors become 1, and 2000
            // become 1024.
            result.threads = std::clamp(onlineProcessors, 1, MaxThreads);
        } else {
            const std::optional<int> threads = OptionReading::PositiveNumber(value);
            if (!threads || *threads > MaxThreads)
                throw UsageError(OptionReading::tr("ungültiger Wert %1 für --threads: erwartet wird „all“ "
                                                   "oder eine ganze Zahl von 1 bis %2")
                                     .arg(OptionReading::Quoted(value))
                                     .arg(MaxThreads));
            result.threads = *threads;
        }
    }
    result.send = SendOptions::Read(parser);
    if (parser.isSet(OptionKey::References)) {
        result.references = parser.values(OptionKey::References).last();
        // An empty value asks for the built-in source. That can be empty as well, hence the second
        // check.
        if (result.references->isEmpty())
            result.references = ReferenceSettings::DefaultSource();
        if (result.references->isEmpty())
            throw UsageError(OptionReading::tr("--vergleichswerte braucht eine Quelle: in dieses Programm ist keine "
                                               "Vorgabe-Adresse eingebaut"));
        if (format == OutputFormat::Json)
            throw UsageError(
                OptionReading::tr("--vergleichswerte zeigt Text und lässt sich nicht mit --json verbinden"));
        // Asking for references alone turns measuring off; any of these four options turns it back
        // on. Without references, `measure` keeps its default of true.
        result.measure =
            parser.isSet(OptionKey::Runs) || parser.isSet(OptionKey::Threads) || result.save || result.send.has_value();
    }
    // Checked for every call, as the last step, against the formats the run reporters offer.
    OptionReading::RequireFormat(format, Reporters::Runs().Has(format));
    return result;
}

} // namespace kw
