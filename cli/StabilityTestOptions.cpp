/*
 * Declares the options of the stability test and turns a parsed command line into
 * StabilityTestOptions. Read takes one of two paths, ReadJournal for a journal evaluated or
 * continued and ReadTest for a new test. Each refuses the options that do not fit it, fills its
 * fields and then calls ReadUnitAndOrder, which looks at the fields already set and therefore has
 * to come last. Bad combinations and values end in UsageError.
 */
#include "cli/StabilityTestOptions.h"

#include "cli/OptionKeys.h"
#include "cli/OptionReading.h"
#include "cli/Reporters.h"

#include <QRegularExpression>

#include <random>

namespace kw {
namespace {

// reihe, verteilt, zufall or zufall:STARTWERT (0 to 4294967295).
ProcessorOrder OrderValue(const QString& value)
{
    // Ten digits are enough for the largest seed but also let larger numbers through, such as
    // 9999999999, so the range is checked separately below.
    static const QRegularExpression seeded(QStringLiteral("^zufall:([0-9]{1,10})$"));
    ProcessorOrder order;
    if (value == QStringLiteral("reihe"))
        return order;
    if (value == QStringLiteral("verteilt")) {
        order.kind = OrderKind::Distant;
        return order;
    }
    // Set for both forms of zufall, and also ahead of the check for an invalid value, which throws
    // and so never returns this order.
    order.kind = OrderKind::Random;
    if (value == QStringLiteral("zufall")) {
        // The fresh seed is stored in the order like a given one, so the command can print it for
        // a repetition.
        std::random_device device;
        order.seed = device();
        return order;
    }
    bool ok = false;
    const QRegularExpressionMatch match = seeded.match(value);
    // Text that does not match leaves `ok` false and so meets the same error as a number too
    // large.
    const qulonglong seed = match.hasMatch() ? match.captured(1).toULongLong(&ok) : 0;
    if (!ok || seed > 0xffffffffULL)
        throw UsageError(OptionReading::tr("ungültiger Wert %1 für --reihenfolge: erwartet wird reihe, verteilt, "
                                           "zufall oder zufall:STARTWERT (eine ganze Zahl bis 4294967295)")
                             .arg(OptionReading::Quoted(value)));
    order.seed = std::uint32_t(seed);
    return order;
}

} // namespace

QList<QCommandLineOption> StabilityTestOptions::Declared()
{
    // QCommandLineOption takes a value only where a value name such as DAUER is given; the entries
    // without one are plain switches.
    return {
        {{QStringLiteral("d"), OptionKey::Stability}, QString(), QStringLiteral("DAUER")},
        {{QStringLiteral("e"), OptionKey::OneByOne}, QString()},
        {OptionKey::Slice, QString(), QStringLiteral("DAUER")},
        {{QStringLiteral("w"), OptionKey::KeepGoing}, QString()},
        OptionReading::DiagramOption(),
        {OptionKey::Journal, QString(), QStringLiteral("DATEI")},
        {OptionKey::ReplaceJournal, QString()},
        {OptionKey::Evaluate, QString(), QStringLiteral("DATEI")},
        {OptionKey::Resume, QString(), QStringLiteral("DATEI")},
        {OptionKey::LoadChange, QString()},
        OptionReading::UnitOption(),
        {OptionKey::Order, QString(), QStringLiteral("FOLGE")},
        {OptionKey::Siblings, QString()},
        // Nothing of a stability test goes into the history: --ohne-verlauf asks for what holds anyway.
        {OptionKey::NoHistory, QString()},
    };
}

StabilityTestOptions StabilityTestOptions::Read(const QCommandLineParser& parser, OutputFormat format)
{
    StabilityTestOptions result = parser.isSet(OptionKey::Evaluate) || parser.isSet(OptionKey::Resume)
        ? ReadJournal(parser, format)
        : ReadTest(parser, format);
    if (parser.isSet(OptionKey::Diagram))
        result.diagram = OptionReading::Diagram(parser);
    // Whether a format is supported is asked of the registered reporters, so no second list of
    // formats has to be kept here.
    OptionReading::RequireFormat(format, Reporters::Stability().Has(format));
    return result;
}

// A journal read back or continued: its options come from the journal.
StabilityTestOptions StabilityTestOptions::ReadJournal(const QCommandLineParser& parser, OutputFormat format)
{
    StabilityTestOptions result;
    result.format = format;
    for (const QString& fromJournal : {OptionKey::Evaluate, OptionKey::Resume}) {
        if (!parser.isSet(fromJournal))
            continue;
        // Both journal options are in this list, so giving the two together is refused in
        // whichever pass comes first. The comparison with `fromJournal` keeps an option from
        // clashing with itself.
        for (const QString& other :
             {OptionKey::Stability, OptionKey::Evaluate, OptionKey::Resume, OptionKey::Runs, OptionKey::Threads,
              OptionKey::Save, OptionKey::Send, OptionKey::OneByOne, OptionKey::Slice, OptionKey::KeepGoing,
              OptionKey::Journal, OptionKey::ReplaceJournal, OptionKey::LoadChange, OptionKey::References,
              OptionKey::Unit, OptionKey::Order, OptionKey::Siblings})
            // With --fortsetzen, --einheit, --reihenfolge and --geschwister check that the journal is of them.
            if (other != fromJournal && parser.isSet(other)
                && !((other == OptionKey::Unit || other == OptionKey::Order || other == OptionKey::Siblings)
                     && fromJournal == OptionKey::Resume))
                throw UsageError(OptionReading::tr("--%1 lässt sich nicht mit --%2 verbinden: die Einstellungen "
                                                   "kommen aus dem Protokoll")
                                     .arg(other, fromJournal));
        // An option given several times counts with its last value.
        const QString path = parser.values(fromJournal).last();
        if (path.isEmpty())
            throw UsageError(OptionReading::tr("--%1 braucht den Namen eines Protokolls").arg(fromJournal));
        (fromJournal == OptionKey::Evaluate ? result.evaluate : result.resume) = path;
    }
    // Has to follow the loop, since order and siblings are accepted here only once `resume` is
    // filled. With --auswerten the three options were refused above, so nothing is left to read.
    result.ReadUnitAndOrder(parser);
    return result;
}

StabilityTestOptions StabilityTestOptions::ReadTest(const QCommandLineParser& parser, OutputFormat format)
{
    for (const QString& timed :
         {OptionKey::Runs, OptionKey::Threads, OptionKey::Save, OptionKey::Send, OptionKey::References})
        if (parser.isSet(timed))
            throw UsageError(OptionReading::tr("--%1 gehört zu den gemessenen Läufen und lässt sich nicht mit "
                                               "--dauertest verbinden")
                                 .arg(timed));
    StabilityTestOptions result;
    result.format = format;
    result.durationMs = OptionReading::Duration(parser, OptionKey::Stability);
    result.oneByOne = parser.isSet(OptionKey::OneByOne);
    result.keepGoing = parser.isSet(OptionKey::KeepGoing);
    result.loadChange = parser.isSet(OptionKey::LoadChange);
    // A slice length needs a test one by one without changing load, so both fields are read before
    // this point. Without the option, DefaultSliceMs stays in force.
    if (parser.isSet(OptionKey::Slice)) {
        if (!result.oneByOne)
            throw UsageError(OptionReading::tr("--je-prozessor gilt nur mit --einzeln"));
        if (result.loadChange)
            throw UsageError(OptionReading::tr("--je-prozessor lässt sich nicht mit --lastwechsel verbinden: "
                                               "die Phasen bestimmen, wann der Thread wandert"));
        result.sliceMs = OptionReading::Duration(parser, OptionKey::Slice);
    }
    if (parser.isSet(OptionKey::Journal)) {
        result.journal = parser.values(OptionKey::Journal).last();
        if (result.journal.isEmpty())
            throw UsageError(OptionReading::tr("--protokoll braucht einen Dateinamen"));
    }
    // Replacing makes sense only with a journal named in the same call; it is refused alone
    // instead of being ignored.
    if (parser.isSet(OptionKey::ReplaceJournal) && !parser.isSet(OptionKey::Journal))
        throw UsageError(OptionReading::tr("--protokoll-ersetzen gilt nur mit --protokoll"));
    result.replaceJournal = parser.isSet(OptionKey::ReplaceJournal);
    // Relies on `oneByOne` and `loadChange` being set above; called earlier, it would refuse a
    // valid order and miss the clash of siblings with changing load.
    result.ReadUnitAndOrder(parser);
    return result;
}

// --einheit, --reihenfolge and --geschwister: for a test one by one, or a journal continued
// (which must be of them).
void StabilityTestOptions::ReadUnitAndOrder(const QCommandLineParser& parser)
{
    if (parser.isSet(OptionKey::Unit))
        unit = OptionReading::Unit(parser);
    if (parser.isSet(OptionKey::Order)) {
        // When resuming, `oneByOne` is still false because the mode comes from the journal, so a
        // filled `resume` is accepted in its place. The command then compares the order with the
        // journal's.
        if (!oneByOne && resume.isEmpty())
            throw UsageError(OptionReading::tr("--reihenfolge gilt nur mit --einzeln (oder --fortsetzen)"));
        order = OrderValue(parser.values(OptionKey::Order).last());
    }
    if (parser.isSet(OptionKey::Siblings)) {
        if (!oneByOne && resume.isEmpty())
            throw UsageError(OptionReading::tr("--geschwister gilt nur mit --einzeln (oder --fortsetzen)"));
        // This can apply only to a new test: ReadJournal refuses --lastwechsel, so `loadChange`
        // stays false there.
        if (loadChange)
            throw UsageError(OptionReading::tr("--geschwister lässt sich nicht mit --lastwechsel verbinden: die "
                                               "Phasen bewegen einen Thread, nicht die Geschwister eines Kerns"));
        siblings = true;
    }
}

} // namespace kw
