/*
 * Turns the result, the running status and single incidents of a stability test into translatable
 * text with German source strings. Write() assembles the whole summary in one string, from the
 * machine rows through the per-processor tables, temperatures, throttling and energy to the
 * verdict, and hands it to the output in one go. The static methods build single lines and also
 * serve as parts of that summary: VerdictLine() uses RiseText() and CrashText(), and Write()
 * reuses WrongPictureLine() and CrashLine(). Nothing here keeps state between calls, and a value
 * that was not measured is shown as a dash or named as unknown.
 */
#include "cli/StabilityTextReporter.h"

#include "cli/DurationText.h"
#include "cli/RunTextReporter.h"
#include "report/NumberText.h"
#include "stability/SensorField.h"

#include <QDateTime>
#include <QStringList>

#include <climits>
#include <cmath>

namespace kw {
namespace {

QString Dash()
{
    return QStringLiteral("–");
}

// The dash stands for a missing value, not for zero: a rate of 0 is still printed as a number, so
// a reader can tell "measured as nothing" from "not measured".
QString OrDash(const std::optional<double>& value, int decimals)
{
    return value ? NumberText::Decimal(*value, decimals) : Dash();
}

QString OrDash(const std::optional<int>& value)
{
    return value ? QString::number(*value) : Dash();
}

QString Where(const LogicalProcessor& p)
{
    // Core and package may each be missing on their own, for example "CPU 4 (Kern 2, Paket –)".
    return StabilityTextReporter::tr("CPU %1 (Kern %2, Paket %3)")
        .arg(p.processor)
        .arg(OrDash(p.core), OrDash(p.package));
}

QString TimeOfDay(qint64 msSinceEpoch)
{
    // Converted to local time. The date is dropped, so in a test that runs past midnight a later
    // error can show an earlier time.
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toString(QStringLiteral("HH:mm:ss"));
}

// Declared ahead because ModeText() calls it before its definition.
QString OrderText(const StabilityOptions& options);

QString ModeText(const StabilityOptions& options)
{
    // Load change is asked first because its texts name neither a slice nor an order; further down
    // it would be described as an ordinary one-by-one run.
    if (options.loadChange)
        return options.mode == StabilityMode::OneByOne
            ? StabilityTextReporter::tr("einzeln mit Lastwechsel, ein Thread wandert mit den Phasen")
            : StabilityTextReporter::tr("alle %1 Prozessoren gleichzeitig, mit Lastwechsel")
                  .arg(options.processors.size());
    // Must stand before the plain one-by-one case, whose condition is also true here and would
    // hide the siblings.
    if (options.mode == StabilityMode::OneByOne && options.order.siblings)
        return StabilityTextReporter::tr("einzeln, je physischer Kern mit allen SMT-Geschwistern %1; %2")
            .arg(DurationText::Clock(options.sliceMs), OrderText(options));
    if (options.mode == StabilityMode::OneByOne)
        return StabilityTextReporter::tr("einzeln, ein Thread wandert, je Prozessor %1; %2")
            .arg(DurationText::Clock(options.sliceMs), OrderText(options));
    // Reached for a run that is not one by one and has no load change; slice and order have no
    // meaning to the reader here and are left out.
    return StabilityTextReporter::tr("alle %1 Prozessoren gleichzeitig").arg(options.processors.size());
}

QString Processors(const std::vector<int>& processors)
{
    QStringList names;
    for (const int p : processors)
        names << QStringLiteral("CPU %1").arg(p);
    // An empty list still yields words, so that sentences built around it, such as the one in
    // CrashText(), keep a subject.
    return names.isEmpty() ? StabilityTextReporter::tr("keine CPU") : names.join(QStringLiteral(", "));
}

QString OrderText(const StabilityOptions& options)
{
    // The seed is printed with the random order so that the reader can name the order that was
    // used. A value outside the listed kinds leaves the switch and gives an empty text.
    switch (options.order.kind) {
    case OrderKind::InTurn:
        return StabilityTextReporter::tr("der Reihe nach");
    case OrderKind::Distant:
        return StabilityTextReporter::tr("abwechselnd entfernte Kerne");
    case OrderKind::Random:
        return StabilityTextReporter::tr("zufällig, Startwert %1").arg(options.order.seed);
    }
    return QString();
}

// Per processor: how long it was tested, its pictures per unit, when on its own clock it
// first failed, and the hottest temperature and lowest clock while it was computing.
QString ProcessorTable(const StabilityResult& r)
{
    //: The head of the second per-processor table, before one column per arithmetic unit.
    QString out = StabilityTextReporter::tr("\n CPU   getestet");
    // One column per tested unit, at least 7 characters wide. The rows below walk the same list in
    // the same order and with the same width; change one loop and the numbers stand under the
    // wrong unit.
    for (const ArithmeticUnit unit : r.options.units)
        out += QStringLiteral("  %1").arg(ArithmeticUnits::Key(unit), 7);
    //: The rest of that head; each column keeps its German width.
    out += StabilityTextReporter::tr("  erster Fehler nach  Temp. max. dabei  Takt min. dabei\n");
    for (const ProcessorResult& p : r.processors) {
        out += QStringLiteral("%1  %2").arg(p.where.processor, 4).arg(DurationText::Clock(p.testedMs), 9);
        for (const ArithmeticUnit unit : r.options.units) {
            // A unit that has no entry for this processor counts as 0 pictures. The cell is still
            // written, since a skipped one would shift the rest of the row to the left.
            const auto n = p.picturesPerUnit.find(unit);
            out += QStringLiteral("  %1").arg(n == p.picturesPerUnit.end() ? 0 : n->second, 7);
        }
        // The widths 18, 16 and 15 are the lengths of the three German column titles above. A
        // missing first error reads "keiner", while an error after 0 ms still shows a time,
        // because the test is for presence and not for the value.
        out +=
            QStringLiteral("  %1  %2  %3\n")
                .arg(p.firstErrorAfterMs ? DurationText::Clock(*p.firstErrorAfterMs)
                                         : StabilityTextReporter::tr("keiner"),
                     18)
                .arg(p.hottestCelsius ? NumberText::Decimal(*p.hottestCelsius, 1) + QStringLiteral(" °C") : Dash(), 16)
                .arg(p.lowestClockRunningMHz ? QStringLiteral("%1 MHz").arg(std::lround(*p.lowestClockRunningMHz))
                                             : Dash(),
                     15);
    }
    return out;
}

QString EnergyLine(const StabilityResult& r)
{
    QStringList units;
    // A unit without a figure is skipped instead of shown as zero. The picture count is capped at
    // INT_MAX because tr() takes its plural number as an int: 3000000000 pictures would be given
    // as 2147483647.
    for (const ArithmeticUnit unit : r.options.units)
        if (const auto joules = r.energy.JoulesPerPicture(unit))
            units << StabilityTextReporter::tr("%1 %2 J (über %n Bilder)", nullptr,
                                               int(std::min<std::int64_t>(r.energy.MeasuredPictures(unit), INT_MAX)))
                         .arg(ArithmeticUnits::Key(unit), NumberText::Decimal(*joules, 2));
    // The list is empty when no unit had a figure, which also covers a result without units.
    if (units.isEmpty())
        return StabilityTextReporter::tr("Energie je Bild: unbekannt (kein lesbarer Energiezähler des Pakets)\n");
    return StabilityTextReporter::tr("Energie je Bild (das ganze Paket): %1\n").arg(units.join(QStringLiteral(", ")));
}

// A reading with a line of its own in the summary: its value, or the lowest and the highest
// the series holds where it changed.
QString SummaryLine(const SensorField& field, const std::pair<double, double>& range)
{
    // The unit is joined with a space only if there is one, so a plain number does not end in a
    // stray blank.
    const auto value = [&](double v) {
        const QString unit = QString::fromUtf8(field.unit);
        return NumberText::Decimal(v, field.decimals) + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
    };
    const QString lowest = value(range.first);
    const QString highest = value(range.second);
    // Compared as printed, not as numbers: two readings that differ only beyond the shown decimals
    // give one value instead of "zwischen 61,0 und 61,0".
    if (lowest == highest)
        return QStringLiteral("%1: %2\n").arg(field.Label(), lowest);
    //: A reading's name, then the lowest and the highest value it had during the test.
    return StabilityTextReporter::tr("%1: zwischen %2 und %3\n").arg(field.Label(), lowest, highest);
}

} // namespace

// Gives callers outside the same list text that the crash message uses, including "keine CPU" for
// an empty list.
QString StabilityTextReporter::ProcessorList(const std::vector<int>& processors)
{
    return Processors(processors);
}

// Chooses the sentence by the name of the source. For example, "edac_corrected" at mc0 with a rise
// of 3 gives "korrigierte Speicherfehler (EDAC mc0) +3". A source that matches none of the three
// names falls through to the kernel log text, which does not print the place, so a new source
// needs its own branch here.
QString StabilityTextReporter::RiseText(const HardwareErrorRise& rise)
{
    if (rise.source == QStringLiteral("machine_check"))
        return StabilityTextReporter::tr("Maschinenprüfungen (MCE) auf %1 +%2").arg(rise.where).arg(rise.by);
    if (rise.source == QStringLiteral("edac_corrected"))
        return StabilityTextReporter::tr("korrigierte Speicherfehler (EDAC %1) +%2").arg(rise.where).arg(rise.by);
    if (rise.source == QStringLiteral("edac_uncorrected"))
        return StabilityTextReporter::tr("nicht korrigierte Speicherfehler (EDAC %1) +%2").arg(rise.where).arg(rise.by);
    return StabilityTextReporter::tr("Hardwarefehler im Kernel-Protokoll +%1").arg(rise.by);
}

QString StabilityTextReporter::CrashText(const StabilityCrash& c)
{
    // Two whole sentences instead of an exchanged verb, so that a translation can change the word
    // order. One processor, or none, takes the singular.
    const QString text = c.running.size() > 1
        ? StabilityTextReporter::tr("abgestürzt nach %1, während %2 liefen (%3 nach dem letzten guten Bild)")
        : StabilityTextReporter::tr("abgestürzt nach %1, während %2 lief (%3 nach dem letzten guten Bild)");
    // The three texts go in with a single call, which replaces all places in one pass; the
    // inserted texts are not searched for place markers again.
    return text.arg(DurationText::Clock(c.atMs), Processors(c.running), DurationText::Clock(c.sinceLastPictureMs));
}

QString StabilityTextReporter::StatusLine(const StabilityStatus& s)
{
    // The parts are separated by " · ", the mark at which TerminalLine::Fit() drops parts from the
    // end. The order is therefore a ranking: what stands last is lost first on a narrow terminal,
    // and a new part belongs where its importance puts it.
    QString line = StabilityTextReporter::tr("Dauertest %1, noch %2 · Bilder geprüft: %3 · Fehler: %4")
                       .arg(DurationText::Clock(s.elapsedMs), DurationText::Clock(s.remainingMs))
                       .arg(s.pictures)
                       .arg(s.errors);
    // Processor and phase are added only when the status has them, whereas temperature and clock
    // keep their place and show a dash when unknown.
    if (s.currentProcessor)
        line += StabilityTextReporter::tr(" · auf CPU %1").arg(*s.currentProcessor);
    if (s.phase)
        line += *s.phase == LoadKind::Idle ? StabilityTextReporter::tr(" · Leerlauf")
                                           : StabilityTextReporter::tr(" · Last");
    line += StabilityTextReporter::tr(" · heißester Fühler %1")
                .arg(s.hottest ? NumberText::Decimal(*s.hottest, 1) + QStringLiteral(" °C") : Dash());
    // Rounded to whole MHz, so 3599.6 is shown as 3600 MHz.
    line += StabilityTextReporter::tr(" · niedrigster Takt %1")
                .arg(s.lowestClockMHz ? QStringLiteral("%1 MHz").arg(std::lround(*s.lowestClockMHz)) : Dash());
    return line;
}

QString StabilityTextReporter::WrongPictureLine(const PictureError& e, const LogicalProcessor& where)
{
    // Gives three times for one error: the time of day, the time since the test began and the time
    // on this processor's own clock. The last two differ when a processor is not computing for the
    // whole test.
    QString line =
        StabilityTextReporter::tr("Fehler um %1 (nach %2, auf dieser CPU nach %3): %4 hat Bild %5 mit "
                                  "%6 falsch berechnet, falsche Punkte: %7")
            .arg(TimeOfDay(e.wallClock), DurationText::Clock(e.atMs), DurationText::Clock(e.processorMs), Where(where))
            .arg(e.picture)
            .arg(ArithmeticUnits::Key(e.unit))
            .arg(e.check.wrongSamples);
    // The first wrong point is optional; without it the line still names the number of wrong
    // points.
    if (e.check.first)
        line += StabilityTextReporter::tr("; erster in Zeile %1, Spalte %2: erwartet %3 Iterationen, berechnet %4")
                    .arg(e.check.first->row)
                    .arg(e.check.first->column)
                    .arg(e.check.first->expected)
                    .arg(e.check.first->computed);
    // The phase is counted from 0 inside and from 1 for the reader: a stored 0 is printed as phase
    // 1. Presence is tested, not the value, so the first phase is not lost.
    if (e.phase)
        line += e.woke
            ? StabilityTextReporter::tr("; Lastwechsel-Phase %1, der Kern kam eben aus dem Leerlauf").arg(*e.phase + 1)
            : StabilityTextReporter::tr("; Lastwechsel-Phase %1").arg(*e.phase + 1);
    return line + QLatin1Char('.');
}

QString StabilityTextReporter::VerdictLine(const StabilityResult& r)
{
    // The verdict is taken from the result as it stands and only put into words. Each case names
    // the evidence for it, and every text built from times or counts reads them from the same
    // result, so it agrees with the tables.
    switch (r.verdict) {
    case StabilityVerdict::Passed:
        return StabilityTextReporter::tr("Ergebnis: bestanden – Bilder geprüft in %1: %2, alle exakt.")
            .arg(DurationText::Clock(r.elapsedMs))
            .arg(r.Pictures());
    case StabilityVerdict::Interrupted:
        return StabilityTextReporter::tr(
                   "Ergebnis: abgebrochen nach %1 von %2 – Bilder geprüft: %3, alle exakt; die Zeit war nicht um.")
            .arg(DurationText::Clock(r.elapsedMs), DurationText::Clock(r.options.durationMs))
            .arg(r.Pictures());
    case StabilityVerdict::HardwareError: {
        QStringList what;
        for (const HardwareErrorRise& rise : r.hardwareRises)
            what << RiseText(rise);
        return StabilityTextReporter::tr("Ergebnis: NICHT bestanden – alle %1 Bilder exakt, aber der Kernel zählte "
                                         "Hardwarefehler: %2.")
            .arg(r.Pictures())
            .arg(what.join(QStringLiteral(", ")));
    }
    case StabilityVerdict::Crashed: {
        QStringList what;
        for (const StabilityCrash& c : r.crashes)
            what << CrashText(c);
        return StabilityTextReporter::tr("Ergebnis: NICHT bestanden – %1; Bilder geprüft: %2, alle exakt.")
            .arg(what.join(QStringLiteral("; ")))
            .arg(r.Pictures());
    }
    case StabilityVerdict::NoPicture: {
        QStringList none;
        // Names the processors that finished no picture. The total printed with them can be above
        // 0, since other processors may well have finished some.
        for (const ProcessorResult& p : r.processors)
            if (p.pictures == 0)
                none << QStringLiteral("CPU %1").arg(p.where.processor);
        // Separates a test that stopped early from one that ran its time: 40 s of 60 s takes this
        // text, while 60 s of 60 s falls through to the next.
        if (r.elapsedMs < r.options.durationMs)
            return StabilityTextReporter::tr("Ergebnis: kein Urteil – abgebrochen nach %1 von %2, bevor auf %3 ein "
                                             "Bild fertig war; Bilder geprüft: %4.")
                .arg(DurationText::Clock(r.elapsedMs), DurationText::Clock(r.options.durationMs),
                     none.join(QStringLiteral(", ")))
                .arg(r.Pictures());
        return StabilityTextReporter::tr("Ergebnis: kein Urteil – auf %1 wurde in %2 kein Bild fertig; Bilder "
                                         "geprüft: %3. Ein Urteil braucht auf jedem Prozessor ein geprüftes Bild.")
            .arg(none.join(QStringLiteral(", ")), DurationText::Clock(r.elapsedMs))
            .arg(r.Pictures());
    }
    case StabilityVerdict::WrongPicture: {
        QStringList where;
        // Lists the processors with at least one error, in the order of the result; the counts in
        // the sentence are totals over the result.
        for (const ProcessorResult& p : r.processors)
            if (p.errors > 0)
                where << QStringLiteral("CPU %1").arg(p.where.processor);
        return StabilityTextReporter::tr("Ergebnis: NICHT bestanden – falsche Bilder: %1 von %2, auf %3.")
            .arg(r.Errors())
            .arg(r.Pictures())
            .arg(where.join(QStringLiteral(", ")));
    }
    }
    // Reached only by a value that is none of the listed verdicts.
    return QString();
}

// The hottest reading of the chip that serves the processor's package: one chip for
// all, or one per package in the order of their names.
void StabilityTextReporter::Write(const StabilityResult& r, const ReportContext& context, TextOutput& output) const
{
    const MachineState& machine = context.machine;
    const BuildInfo& build = context.build;
    const QString& version = context.version;
    QString out = StabilityTextReporter::tr("Kringelwert %1 – Dauertest\n\n").arg(version);
    out += RunTextReporter::MachineRows(machine, build);
    // The negative width pads on the right: "Art:" is filled to 22 characters, so the values of
    // these rows start in one column.
    out += QStringLiteral("%1 %2\n").arg(StabilityTextReporter::tr("Art:"), -22).arg(ModeText(r.options));
    out += QStringLiteral("%1 %2\n")
               .arg(StabilityTextReporter::tr("Recheneinheiten:"), -22)
               .arg(ArithmeticUnits::Keys(r.options.units));
    //: A label, then the time run of the time asked for.
    out += StabilityTextReporter::tr("%1 %2 von %3\n")
               .arg(StabilityTextReporter::tr("Dauer:"), -22)
               .arg(DurationText::Clock(r.elapsedMs), DurationText::Clock(r.options.durationMs));

    //: The head of the per-processor table; each column keeps its German width.
    out += StabilityTextReporter::tr(
        "\n CPU  Kern  Paket   Bilder  Fehler  Bilder/min Anfang  Ende  Temp. max.  Takt min.  Drosselungen\n");
    for (const ProcessorResult& p : r.processors) {
        // Looked up by the processor's place, because temperatures belong to a chip and not to a
        // single processor. No match gives a dash.
        const auto hottest = r.HottestFor(p.where);
        // The widths are minimums: a longer value pushes the rest of its row to the right but is
        // never cut.
        out += QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9  %10\n")
                   .arg(p.where.processor, 4)
                   .arg(OrDash(p.where.core), 4)
                   .arg(OrDash(p.where.package), 5)
                   .arg(p.pictures, 7)
                   .arg(p.errors, 6)
                   .arg(OrDash(p.startRate, 2), 17)
                   .arg(OrDash(p.endRate, 2), 5)
                   .arg(hottest ? NumberText::Decimal(*hottest, 1) + QStringLiteral(" °C") : Dash(), 10)
                   .arg(p.lowestClockMHz ? QStringLiteral("%1 MHz").arg(std::lround(*p.lowestClockMHz)) : Dash(), 9)
                   .arg(p.throttleEvents ? QString::number(*p.throttleEvents) : Dash(), 12);
    }

    out += ProcessorTable(r);

    // An empty list means that no temperature could be read, and the report says so instead of
    // leaving the line out.
    if (!r.hottestPerChip.empty()) {
        QStringList chips;
        for (const auto& [chip, celsius] : r.hottestPerChip)
            chips << QStringLiteral("%1 %2 °C").arg(chip, NumberText::Decimal(celsius, 1));
        out += StabilityTextReporter::tr("\nHeißester Wert je Chip: %1\n").arg(chips.join(QStringLiteral(", ")));
    } else {
        out += StabilityTextReporter::tr("\nTemperatur: unbekannt (kein lesbarer Fühler)\n");
    }
    // The rates are the processor's own, but both temperatures come from the whole result, so
    // every processor listed here shows the same rise.
    for (const ProcessorResult& p : r.processors)
        if (r.RateFellWhileWarming(p))
            out +=
                StabilityTextReporter::tr("Drosselung: Auf CPU %1 fiel die Rate von %2 auf %3 Bilder/min, während die "
                                          "Temperatur von %4 auf %5 °C stieg.\n")
                    .arg(p.where.processor)
                    .arg(OrDash(p.startRate, 2), OrDash(p.endRate, 2), OrDash(r.FirstHottest(), 1),
                         OrDash(r.LastHottest(), 1));

    // These warnings come from the kernel's own counts and are independent of the fallen rate
    // above; one processor can appear in both.
    for (const ThrottleRise& rise : r.throttleRises)
        out += StabilityTextReporter::tr("Warnung: Der Kernel drosselte CPU %1 wegen Hitze (+%2) nach %3.\n")
                   .arg(rise.processor)
                   .arg(rise.by)
                   .arg(DurationText::Clock(rise.ms));
    out += EnergyLine(r);
    // A reading gets a line only if it has a label and its range over the samples exists, so a
    // sensor without values leaves no trace here.
    for (const SensorField& field : SensorField::All())
        if (field.label)
            if (const auto range = field.Range(r.series.Samples()))
                out += SummaryLine(field, *range);

    bool anyError = false;
    for (const ProcessorResult& p : r.processors)
        for (const PictureError& e : p.errorDetails) {
            // The heading is written before the first error found on any processor, and not at all
            // when there is none.
            if (!anyError)
                out += StabilityTextReporter::tr("\nFalsche Bilder:\n");
            anyError = true;
            out += QStringLiteral("  ") + WrongPictureLine(e, p.where) + QLatin1Char('\n');
        }
    // Without this line, a report with no rises could be mistaken for proof that the kernel
    // counted no hardware errors.
    if (!r.hardwareBefore)
        out += StabilityTextReporter::tr("Hardwarefehler des Kernels: nicht lesbar (weder MCE-Zähler noch EDAC noch "
                                         "Kernel-Protokoll)\n");
    for (const HardwareErrorRise& rise : r.hardwareRises)
        out += StabilityTextReporter::tr("Hardwarefehler während des Tests: %1\n").arg(RiseText(rise));
    for (const StabilityCrash& c : r.crashes)
        out += CrashLine(c) + QLatin1Char('\n');
    // The verdict stands last, after a blank line, where it remains visible at the end of a long
    // output.
    out += QLatin1Char('\n') + VerdictLine(r) + QLatin1Char('\n');
    output << out;
}

QString StabilityTextReporter::CrashLine(const StabilityCrash& crash)
{
    return tr("Absturz: %1").arg(CrashText(crash));
}

} // namespace kw
