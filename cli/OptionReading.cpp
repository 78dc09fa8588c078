/*
 * Holds the checks on command-line values and combinations that several commands share. The
 * reading methods take an option's last value, test it and either return it or throw a UsageError
 * that quotes it; they must be called only when the option has a value. RefuseOthers and
 * RequireFormat return nothing: they let an acceptable command line pass and throw for the rest.
 */
#include "cli/OptionReading.h"

#include "cli/DurationText.h"
#include "cli/OptionKeys.h"
#include "cli/ReporterTable.h"
#include "cli/UnitChoice.h"
#include "stability/ArithmeticUnit.h"
#include "stability/StabilityDiagram.h"

#include <QRegularExpression>

namespace kw {

QString OptionReading::Quoted(const QString& text)
{
    //: Quotation marks around a value from the command line.
    return tr("„%1“").arg(text);
}

std::optional<int> OptionReading::PositiveNumber(const QString& text)
{
    // toInt alone would also take a sign or surrounding blanks, so +5 is stopped here.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // ok is false when the digits do not fit an int, as with 3000000000; 0 fits but is not
    // positive.
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

std::int64_t OptionReading::Duration(const QCommandLineParser& parser, const QString& option)
{
    const QString value = parser.values(option).last();
    const std::optional<std::int64_t> ms = DurationText::Parse(value);
    // Both texts go into one arg call, so a %2 typed by the user is not replaced by the option's
    // name.
    if (!ms)
        throw UsageError(tr("ungültiger Wert %1 für --%2: erwartet wird eine Dauer wie „30s“, „10m“ "
                            "oder „2h“ (ohne Einheit Sekunden), von 1 Sekunde bis 7 Tage")
                             .arg(Quoted(value), option));
    return *ms;
}

QString OptionReading::Unit(const QCommandLineParser& parser)
{
    const QString value = parser.values(OptionKey::Unit).last();
    // The word for all units is no unit key, so it is tested apart. The text is returned as typed,
    // not as the unit found.
    if (value != UnitChoice::All && !ArithmeticUnits::FromKey(value))
        throw UsageError(tr("ungültiger Wert %1 für --einheit: erwartet wird x87, sse2, avx2, avx512 "
                            "oder alle")
                             .arg(Quoted(value)));
    return value;
}

QString OptionReading::Diagram(const QCommandLineParser& parser)
{
    const QString diagram = parser.values(OptionKey::Diagram).last();
    if (!StabilityDiagram::KnownFormat(diagram))
        throw UsageError(tr("ungültiger Wert %1 für --diagramm: erwartet wird ein Dateiname "
                            "auf .svg oder .png")
                             .arg(Quoted(diagram)));
    return diagram;
}

QCommandLineOption OptionReading::DiagramOption()
{
    return {OptionKey::Diagram, QString(), QStringLiteral("DATEI")};
}

QCommandLineOption OptionReading::UnitOption()
{
    return {OptionKey::Unit, QString(), QStringLiteral("EINHEIT")};
}

// Throws for the first set option that is not in own. declared must name every option outside the
// scopes below, since one that is in neither list would pass unnoticed. An empty mode stands for
// the plain measured runs.
void OptionReading::RefuseOthers(const QCommandLineParser& parser, const QStringList& own, const QStringList& declared,
                                 const QString& mode)
{
    struct Scope {
        QStringList options;
        QString words; // %1: the option
    };
    // Where an option belongs, in the order a person reads them: the stability test's, the
    // sending's, the history's.
    const Scope scopes[] = {
        {{OptionKey::OneByOne, OptionKey::Slice, OptionKey::KeepGoing, OptionKey::Journal, OptionKey::ReplaceJournal,
          OptionKey::LoadChange},
         tr("--%1 gilt nur mit --dauertest")},
        {{OptionKey::Unit}, tr("--einheit gilt nur mit --dauertest, --fortsetzen oder --kernkarte")},
        {{OptionKey::Order}, tr("--reihenfolge gilt nur mit --einzeln (oder --fortsetzen)")},
        {{OptionKey::Siblings}, tr("--geschwister gilt nur mit --einzeln (oder --fortsetzen)")},
        {{OptionKey::Nick, OptionKey::Sender, OptionKey::MailProgram, OptionKey::Collector, OptionKey::ByMail},
         tr("--%1 gilt nur mit --senden")},
        {{OptionKey::Entry}, tr("--eintrag gilt nur mit --senden")},
        {{OptionKey::Yes}, tr("--ja gilt nur mit --verlauf-loeschen")},
        {{OptionKey::Diagram}, tr("--diagramm gilt nur mit --dauertest, --kernkarte oder --verlauf")},
    };
    // Options with a message of their own are left out of the first pass. With --verlauf --senden
    // --nick=x, the first pass skips nick and complains about senden; with --verlauf --nick=x it
    // finds nothing, and the second pass says that nick needs --senden.
    QStringList covered;
    for (const Scope& scope : scopes)
        covered += scope.options;
    // An option of another mode itself (--senden with --verlauf) is refused as such first,
    // whatever else is given with it; every option is refused somehow, never taken and ignored.
    for (const QString& option : declared)
        if (parser.isSet(option) && !own.contains(option) && !covered.contains(option))
            throw UsageError(mode.isEmpty()
                                 ? tr("--%1 lässt sich nicht mit den gemessenen Läufen verbinden").arg(option)
                                 : tr("--%1 lässt sich nicht mit --%2 verbinden").arg(option, mode));
    // The order of the scopes decides which message appears when several options are out of place.
    // Words without %1 are used as they are, because arg on a text without a marker logs a
    // warning.
    for (const Scope& scope : scopes)
        for (const QString& option : scope.options)
            if (parser.isSet(option) && !own.contains(option))
                throw UsageError(scope.words.contains(QStringLiteral("%1")) ? scope.words.arg(option) : scope.words);
}

// The caller works out whether its command can write the format and passes the answer as writes;
// if it is false, this always throws. A command without any report can pass a plain comparison, as
// removing entries does to refuse CSV alone.
void OptionReading::RequireFormat(OutputFormat format, bool writes)
{
    if (writes)
        return;
    if (format == OutputFormat::Csv)
        throw UsageError(tr("--csv gilt nur mit --verlauf, --dauertest, --auswerten, --fortsetzen oder "
                            "--kernkarte"));
    throw UsageError(ReporterTableTexts::Missing(format));
}

} // namespace kw
