/*
 * Renders a stability test as German text for people and as JSON for programs, without keeping any
 * state between calls. Text runs from the machine rows through the table of processors and the
 * findings down to VerdictLine, and takes its sentences from RiseText, CrashText and
 * WrongPictureLine. StatusLine stands apart and formats one snapshot of a running test. Json
 * collects its arrays, starts from HeaderJson and inserts them, using the same piece functions
 * that can also be called singly. What was not measured shows as a dash in the text and mostly as
 * null in the JSON.
 */
#include "cli/StabilityReports.h"

#include "report/NumberText.h"
#include "report/ReportWriter.h"
#include "cli/DurationText.h"
#include "cli/Reports.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kw {
namespace {

QString Dash()
{
    return QStringLiteral("–");
}

// Tests whether a value is present, not whether it is zero: 0 is printed as a number and only an
// empty optional gives the dash.
QString OrDash(const std::optional<double>& value, int decimals)
{
    return value ? NumberText::Decimal(*value, decimals) : Dash();
}

// The overload for whole numbers such as core and package, where 0 is a valid number and must not
// turn into a dash.
QString OrDash(const std::optional<int>& value)
{
    return value ? QString::number(*value) : Dash();
}

// The processor number fills %1 first, then the two texts fill %2 and %3 in one pass. With core 2
// and no package, processor 5 reads "CPU 5 (Kern 2, Paket –)".
QString Where(const LogicalProcessor& p)
{
    return StabilityReports::tr("CPU %1 (Kern %2, Paket %3)").arg(p.processor).arg(OrDash(p.core), OrDash(p.package));
}

// Uses local time, so the reader can compare it with a clock on the wall; ErrorJson writes the
// same moment in UTC. The date is not shown.
QString TimeOfDay(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toString(QStringLiteral("HH:mm:ss"));
}

// Serves the JSON side only; the text side formats through NumberText. A rate of 3.14159 with
// three decimals goes through 3141.59 and 3142 to 3.142.
QJsonValue Rounded(const std::optional<double>& value, int decimals)
{
    if (!value)
        return QJsonValue();
    const double scale = std::pow(10.0, decimals);
    return std::round(*value * scale) / scale;
}

// The hottest reading of the chip that serves the processor's package: one chip for
// all, or one per package in the order of their names.
std::optional<double> HottestFor(const StabilityResult& result, const LogicalProcessor& p)
{
    const auto& chips = result.hottestPerChip;
    if (chips.empty())
        return std::nullopt;
    // A single chip answers for every processor, even for one whose package is unknown.
    if (chips.size() == 1)
        return chips.begin()->second;
    // The package number is used as a position among the chips: with two chips, package 1 takes
    // the second and package 2 gets nothing. The range check must come before std::next, which
    // would otherwise step past the end.
    if (p.package && *p.package >= 0 && std::size_t(*p.package) < chips.size())
        return std::next(chips.begin(), *p.package)->second;
    // With several chips and no matching package the reading stays open, as picking one could show
    // another package's temperature.
    return std::nullopt;
}

// Load change is tested first because it can go with either mode. In that case the text leaves out
// the slice length, since the thread then moves with the phases.
QString ModeText(const StabilityOptions& options)
{
    if (options.loadChange)
        return options.mode == StabilityMode::OneByOne
            ? StabilityReports::tr("einzeln mit Lastwechsel, ein Thread wandert mit den Phasen")
            : StabilityReports::tr("alle %1 Prozessoren gleichzeitig, mit Lastwechsel").arg(options.processors.size());
    if (options.mode == StabilityMode::OneByOne)
        return StabilityReports::tr("einzeln, ein Thread wandert, je Prozessor %1")
            .arg(DurationText::Clock(options.sliceMs));
    return StabilityReports::tr("alle %1 Prozessoren gleichzeitig").arg(options.processors.size());
}

QString Processors(const std::vector<int>& processors)
{
    QStringList names;
    for (const int p : processors)
        names << QStringLiteral("CPU %1").arg(p);
    // An empty list still yields words, so that the sentence in CrashText keeps its subject.
    return names.isEmpty() ? StabilityReports::tr("keine CPU") : names.join(QStringLiteral(", "));
}

} // namespace

// Picks the wording by the source text, which must match exactly. A rise of 2 in machine_check
// ends in "+2"; the number is the increase, not the total.
QString StabilityReports::RiseText(const HardwareErrorRise& rise)
{
    if (rise.source == QStringLiteral("machine_check"))
        return StabilityReports::tr("Maschinenprüfungen (MCE) auf %1 +%2").arg(rise.where).arg(rise.by);
    if (rise.source == QStringLiteral("edac_corrected"))
        return QStringLiteral("korrigierte Speicherfehler (EDAC %1) +%2").arg(rise.where).arg(rise.by);
    if (rise.source == QStringLiteral("edac_uncorrected"))
        return StabilityReports::tr("nicht korrigierte Speicherfehler (EDAC %1) +%2").arg(rise.where).arg(rise.by);
    // Every source not matched above ends here and is worded as a kernel log entry, without its
    // place. A new source therefore needs its own branch before this line.
    return QStringLiteral("Hardwarefehler im Kernel-Protokoll +%1").arg(rise.by);
}

// Returns a fragment without a capital or a full stop, because VerdictLine joins several with
// semicolons and Text sets each behind its own label. All three parts are strings and are filled
// in by one arg call.
QString StabilityReports::CrashText(const StabilityCrash& c)
{
    return StabilityReports::tr("abgestürzt nach %1, während %2 lief (%3 nach dem letzten guten Bild)")
        .arg(DurationText::Clock(c.atMs), Processors(c.running), DurationText::Clock(c.sinceLastPictureMs));
}

QString StabilityReports::StatusLine(const StabilityStatus& s)
{
    // Each arg call fills the lowest markers still open: the two times take %1 and %2, then the
    // counts take %3 and %4. Changing the order of the calls would swap the values.
    QString line = StabilityReports::tr("Dauertest %1, noch %2 · Bilder geprüft: %3 · Fehler: %4")
                       .arg(DurationText::Clock(s.elapsedMs), DurationText::Clock(s.remainingMs))
                       .arg(s.pictures)
                       .arg(s.errors);
    // Processor and phase are left out when they do not apply, whereas the two sensor parts below
    // stay in the line and show a dash. Each part brings its own separator, so any of them can be
    // missing.
    if (s.currentProcessor)
        line += StabilityReports::tr(" · auf CPU %1").arg(*s.currentProcessor);
    if (s.phase)
        line += *s.phase == LoadKind::Idle ? StabilityReports::tr(" · Leerlauf") : StabilityReports::tr(" · Last");
    // The unit is joined to the number before it is inserted, so a missing reading shows a bare
    // dash without "°C".
    line += StabilityReports::tr(" · heißester Fühler %1")
                .arg(s.hottest ? NumberText::Decimal(*s.hottest, 1) + QStringLiteral(" °C") : Dash());
    line += StabilityReports::tr(" · niedrigster Takt %1")
                .arg(s.lowestClockMHz ? QStringLiteral("%1 MHz").arg(std::lround(*s.lowestClockMHz)) : Dash());
    return line;
}

// Puts together one sentence from up to three parts: when and where the picture went wrong, the
// first wrong sample, and the load phase. The second and third are added only when the error
// carries them.
QString StabilityReports::WrongPictureLine(const PictureError& e, const LogicalProcessor& where)
{
    QString line = StabilityReports::tr("Fehler um %1 (nach %2): %3 hat Bild %4 falsch berechnet, falsche Punkte: %5")
                       .arg(TimeOfDay(e.wallClock), DurationText::Clock(e.atMs), Where(where))
                       .arg(e.picture)
                       .arg(e.check.wrongSamples);
    if (e.check.first)
        line += StabilityReports::tr("; erster in Zeile %1, Spalte %2: erwartet %3 Iterationen, berechnet %4")
                    .arg(e.check.first->row)
                    .arg(e.check.first->column)
                    .arg(e.check.first->expected)
                    .arg(e.check.first->computed);
    // Phases are counted from 0 inside and from 1 for people, so phase 0 is printed as
    // "Lastwechsel-Phase 1".
    if (e.phase)
        line += e.woke
            ? StabilityReports::tr("; Lastwechsel-Phase %1, der Kern kam eben aus dem Leerlauf").arg(*e.phase + 1)
            : StabilityReports::tr("; Lastwechsel-Phase %1").arg(*e.phase + 1);
    // The full stop comes last because the optional parts are attached with semicolons.
    return line + QLatin1Char('.');
}

// Words the verdict already stored in the result and does not judge the run again. The texts for
// all verdicts but WrongPicture say that the pictures were exact, so whoever sets the verdict must
// let a wrong picture win over a crash, a hardware error or an interruption.
QString StabilityReports::VerdictLine(const StabilityResult& r)
{
    switch (r.verdict) {
    case StabilityVerdict::Passed:
        return StabilityReports::tr("Ergebnis: bestanden – Bilder geprüft in %1: %2, alle exakt.")
            .arg(DurationText::Clock(r.elapsedMs))
            .arg(r.Pictures());
    // Names both the time run and the time asked for, since the pictures were right but the test
    // did not last as long as it was meant to.
    case StabilityVerdict::Interrupted:
        return StabilityReports::tr(
                   "Ergebnis: abgebrochen nach %1 von %2 – Bilder geprüft: %3, alle exakt; die Zeit war nicht um.")
            .arg(DurationText::Clock(r.elapsedMs), DurationText::Clock(r.options.durationMs))
            .arg(r.Pictures());
    // The braces give the list a scope of its own; without them the jump to a later case would
    // cross its construction, which C++ does not allow.
    case StabilityVerdict::HardwareError: {
        QStringList what;
        for (const HardwareErrorRise& rise : r.hardwareRises)
            what << RiseText(rise);
        return StabilityReports::tr("Ergebnis: NICHT bestanden – alle %1 Bilder exakt, aber der Kernel zählte "
                                    "Hardwarefehler: %2.")
            .arg(r.Pictures())
            .arg(what.join(QStringLiteral(", ")));
    }
    case StabilityVerdict::Crashed: {
        QStringList what;
        for (const StabilityCrash& c : r.crashes)
            what << CrashText(c);
        return StabilityReports::tr("Ergebnis: NICHT bestanden – %1; Bilder geprüft: %2, alle exakt.")
            .arg(what.join(QStringLiteral("; ")))
            .arg(r.Pictures());
    }
    // Names just the processors with at least one error, while the counts cover the whole run. Two
    // wrong pictures out of 500, both on processor 3, give "falsche Bilder: 2 von 500, auf CPU 3".
    case StabilityVerdict::WrongPicture: {
        QStringList where;
        for (const ProcessorResult& p : r.processors)
            if (p.errors > 0)
                where << QStringLiteral("CPU %1").arg(p.where.processor);
        return StabilityReports::tr("Ergebnis: NICHT bestanden – falsche Bilder: %1 von %2, auf %3.")
            .arg(r.Errors())
            .arg(r.Pictures())
            .arg(where.join(QStringLiteral(", ")));
    }
    }
    // Reached only by a value that none of the cases covers. Because the switch has no default, a
    // compiler can warn when a new verdict has no text here.
    return QString();
}

// Appends the sections in reading order, and a section without content mostly adds nothing.
// Everything is taken from the arguments, so a result read back from a journal can be printed in
// the same way as a fresh one.
QString StabilityReports::Text(const StabilityResult& r, const MachineState& machine, const BuildInfo& build,
                               const QString& version)
{
    QString out = StabilityReports::tr("Kringelwert %1 – Dauertest\n\n").arg(version);
    out += Reports::MachineRows(machine, build);
    // A negative width pads on the right: "Art:" has 4 characters and gets 18 blanks, so the value
    // starts after column 22. The label of the duration below uses the same width.
    out += QStringLiteral("%1 %2\n").arg(StabilityReports::tr("Art:"), -22).arg(ModeText(r.options));
    //: A label, then the time run of the time asked for.
    out += StabilityReports::tr("%1 %2 von %3\n")
               .arg(StabilityReports::tr("Dauer:"), -22)
               .arg(DurationText::Clock(r.elapsedMs), DurationText::Clock(r.options.durationMs));

    //: The head of the per-processor table; each column keeps its German width.
    out += StabilityReports::tr(
        "\n CPU  Kern  Paket   Bilder  Fehler  Bilder/min Anfang  Ende  Temp. max.  Takt min.  Drosselungen\n");
    // Positive widths align to the right. A value longer than its width is not cut but pushes the
    // rest of the row along. The arg calls follow the order of the columns, and %10 is read as
    // marker ten, not as %1 with a 0 behind it. Change a width here together with the heading
    // above.
    for (const ProcessorResult& p : r.processors) {
        // The reading belongs to a chip, not to a single processor, so processors of the same
        // package show the same temperature.
        const auto hottest = HottestFor(r, p.where);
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

    // The table shows only dashes for the temperature when there is no chip, and the other branch
    // says why.
    if (!r.hottestPerChip.empty()) {
        QStringList chips;
        for (const auto& [chip, celsius] : r.hottestPerChip)
            chips << QStringLiteral("%1 %2 °C").arg(chip, NumberText::Decimal(celsius, 1));
        out += StabilityReports::tr("\nHeißester Wert je Chip: %1\n").arg(chips.join(QStringLiteral(", ")));
    } else {
        out += StabilityReports::tr("\nTemperatur: unbekannt (kein lesbarer Fühler)\n");
    }
    // The rates belong to the processor, but the first and last temperatures are those of the
    // whole run and are the same in each of these lines. They are optional and therefore go
    // through OrDash.
    for (const ProcessorResult& p : r.processors)
        if (r.RateFellWhileWarming(p))
            out += StabilityReports::tr("Drosselung: Auf CPU %1 fiel die Rate von %2 auf %3 Bilder/min, während die "
                                        "Temperatur von %4 auf %5 °C stieg.\n")
                       .arg(p.where.processor)
                       .arg(OrDash(p.startRate, 2), OrDash(p.endRate, 2), OrDash(r.FirstHottest(), 1),
                            OrDash(r.LastHottest(), 1));

    // Holds back the heading until the first detail turns up, so it appears once for all
    // processors together and not at all when there are no details.
    bool anyError = false;
    for (const ProcessorResult& p : r.processors)
        for (const PictureError& e : p.errorDetails) {
            if (!anyError)
                out += StabilityReports::tr("\nFalsche Bilder:\n");
            anyError = true;
            out += QStringLiteral("  ") + WrongPictureLine(e, p.where) + QLatin1Char('\n');
        }
    // Says that the counters could not be read, so that the lack of rises below is not taken for a
    // run without hardware errors.
    if (!r.hardwareBefore)
        out += StabilityReports::tr("Hardwarefehler des Kernels: nicht lesbar (weder MCE-Zähler noch EDAC noch "
                                    "Kernel-Protokoll)\n");
    for (const HardwareErrorRise& rise : r.hardwareRises)
        out += StabilityReports::tr("Hardwarefehler während des Tests: %1\n").arg(RiseText(rise));
    for (const StabilityCrash& c : r.crashes)
        out += QStringLiteral("Absturz: %1\n").arg(CrashText(c));
    // The verdict closes the report after an empty line. VerdictLine returns no line break, so it
    // is added here.
    out += QLatin1Char('\n') + VerdictLine(r) + QLatin1Char('\n');
    return out;
}

// Keeps two times for one error: at_ms is the place within the test and time the moment on the
// calendar. The trailing Z of the UTC form tells a reader which zone is meant.
QJsonObject StabilityReports::ErrorJson(const PictureError& e)
{
    QJsonObject error{
        {QStringLiteral("at_ms"), qint64(e.atMs)},
        {QStringLiteral("time"), QDateTime::fromMSecsSinceEpoch(e.wallClock, Qt::UTC).toString(Qt::ISODateWithMs)},
        {QStringLiteral("picture"), qint64(e.picture)},
        {QStringLiteral("wrong_samples"), qint64(e.check.wrongSamples)},
        {QStringLiteral("first_wrong_sample"), QJsonValue()},
    };
    // Replaces the null set above. Row and column are written unchanged, so they match the numbers
    // in WrongPictureLine.
    if (e.check.first)
        error[QStringLiteral("first_wrong_sample")] = QJsonObject{
            {QStringLiteral("row"), e.check.first->row},
            {QStringLiteral("column"), e.check.first->column},
            {QStringLiteral("expected_escape_count"), e.check.first->expected},
            {QStringLiteral("computed_escape_count"), e.check.first->computed},
        };
    // The phase keeps its count from 0 here: phase 2 in the JSON is "Lastwechsel-Phase 3" in the
    // text.
    if (e.phase) {
        error.insert(QStringLiteral("phase"), *e.phase);
        error.insert(QStringLiteral("woke"), e.woke);
    }
    return error;
}

// Rounds by kind of value: temperatures and watts to one decimal, clocks to whole MHz, rates to
// three. A rate of 0.4567 stays 0.457 here, while the table in Text shows two decimals. Each map
// turns into an object of its own, which is empty when the sample has no entries.
QJsonObject StabilityReports::SampleJson(const SensorSample& s)
{
    QJsonObject temperatures;
    for (const auto& [chip, celsius] : s.temperatures)
        temperatures[chip] = Rounded(celsius, 1);
    QJsonObject clocks;
    for (const auto& [p, mhz] : s.clockMHz)
        clocks[QString::number(p)] = Rounded(mhz, 0);
    QJsonObject rates;
    for (const auto& [p, rate] : s.picturesPerMinute)
        rates[QString::number(p)] = Rounded(rate, 3);
    QJsonObject throttles;
    // The throttle counts are whole numbers and are passed on unrounded, so differences between
    // two samples stay exact.
    for (const auto& [p, count] : s.throttleCount)
        throttles[QString::number(p)] = qint64(count);
    return QJsonObject{
        {QStringLiteral("ms"), qint64(s.ms)},
        {QStringLiteral("span_ms"), qint64(s.spanMs)},
        {QStringLiteral("temperatures_celsius"), temperatures},
        {QStringLiteral("clock_mhz"), clocks},
        {QStringLiteral("pictures_per_minute"), rates},
        {QStringLiteral("throttle_count"), throttles},
        {QStringLiteral("package_watts"), Rounded(s.packageWatts, 1)},
    };
}

// Null stands for a test without load change, the same condition that ModeText checks. The kinds
// are written by LoadSchedule::Key and read back through KindOf, so a changed key would make
// LoadChangeFrom refuse schedules written earlier.
QJsonValue StabilityReports::LoadChangeJson(const std::optional<LoadSchedule>& schedule)
{
    if (!schedule)
        return QJsonValue();
    QJsonArray phases;
    for (const LoadPhase& p : schedule->Phases())
        phases.append(
            QJsonObject{{QStringLiteral("kind"), LoadSchedule::Key(p.kind)}, {QStringLiteral("ms"), qint64(p.ms)}});
    return QJsonObject{{QStringLiteral("cycle_ms"), qint64(schedule->CycleMs())}, {QStringLiteral("phases"), phases}};
}

// The counterpart of LoadChangeJson. It returns nothing both for a missing schedule and for one it
// cannot understand, so a caller cannot tell the two apart.
std::optional<LoadSchedule> StabilityReports::LoadChangeFrom(const QJsonValue& value)
{
    // Covers null as well as an undefined value, which is what a lookup of a missing key gives.
    if (!value.isObject())
        return std::nullopt;
    std::vector<LoadPhase> phases;
    for (const QJsonValue v : value.toObject()[QStringLiteral("phases")].toArray()) {
        const QJsonObject p = v.toObject();
        const auto kind = LoadSchedule::KindOf(p[QStringLiteral("kind")].toString());
        if (!kind)
            return std::nullopt;
        // toInteger keeps whole 64-bit numbers exact, without a detour through double, and gives 0
        // when ms is missing or not a number.
        phases.push_back(LoadPhase{*kind, p[QStringLiteral("ms")].toInteger()});
    }
    return LoadSchedule(std::move(phases));
}

// Machine checks are keyed by processor number turned into text, while the two EDAC maps already
// have text keys. Corrected and uncorrected errors stay apart because RiseText words them
// differently.
QJsonValue StabilityReports::HardwareJson(const std::optional<HardwareErrorCounts>& counts)
{
    if (!counts)
        return QJsonValue();
    QJsonObject machineChecks;
    for (const auto& [p, count] : counts->machineChecks)
        machineChecks[QString::number(p)] = qint64(count);
    QJsonObject corrected;
    for (const auto& [mc, count] : counts->edacCorrected)
        corrected[mc] = qint64(count);
    QJsonObject uncorrected;
    for (const auto& [mc, count] : counts->edacUncorrected)
        uncorrected[mc] = qint64(count);
    // The log has its own null because it can be unreadable while the other counters are not; 0
    // would claim that it was read and held nothing.
    return QJsonObject{
        {QStringLiteral("machine_checks"), machineChecks},
        {QStringLiteral("edac_corrected"), corrected},
        {QStringLiteral("edac_uncorrected"), uncorrected},
        {QStringLiteral("kernel_log_lines"),
         counts->kernelLogLines ? QJsonValue(qint64(*counts->kernelLogLines)) : QJsonValue()},
    };
}

// Describes what was asked for, not what came out, so it can be written before the test has a
// result. duration_ms is the time requested; Json adds the time really run as elapsed_ms.
QJsonObject StabilityReports::HeaderJson(const StabilityOptions& options, const MachineState& machine,
                                         const BuildInfo& build, const QString& version,
                                         const StabilityWorkload& workload)
{
    return QJsonObject{
        {QStringLiteral("format"), JsonFormat},
        {QStringLiteral("program"), QStringLiteral("kringelwert")},
        {QStringLiteral("kind"), QStringLiteral("stability_test")},
        {QStringLiteral("version"), version},
        {QStringLiteral("build"), ReportWriter::BuildJson(build)},
        {QStringLiteral("environment"), ReportWriter::EnvironmentJson(machine)},
        {QStringLiteral("workload"),
         QJsonObject{
             {QStringLiteral("width"), workload.width},
             {QStringLiteral("height"), workload.height},
             {QStringLiteral("iteration_limit"), workload.limit},
             {QStringLiteral("expected_fingerprint"), QString::fromLatin1(workload.expectedFingerprint)},
         }},
        {QStringLiteral("mode"),
         options.mode == StabilityMode::OneByOne ? QStringLiteral("one_by_one") : QStringLiteral("all_at_once")},
        {QStringLiteral("slice_ms"),
         options.mode == StabilityMode::OneByOne ? QJsonValue(qint64(options.sliceMs)) : QJsonValue()},
        {QStringLiteral("keep_going"), options.keepGoing},
        {QStringLiteral("duration_ms"), qint64(options.durationMs)},
        {QStringLiteral("load_change"), LoadChangeJson(options.loadChange)},
    };
}

// Builds the same facts as Text in a form for programs, with numbers instead of formatted strings
// and keys that do not depend on the language. Nothing is written anywhere; the caller gets the
// bytes.
QByteArray StabilityReports::Json(const StabilityResult& r, const MachineState& machine, const BuildInfo& build,
                                  const QString& version, const StabilityWorkload& workload)
{
    QJsonArray processors;
    for (const ProcessorResult& p : r.processors) {
        QJsonArray errors;
        for (const PictureError& e : p.errorDetails)
            errors.append(ErrorJson(e));
        // Optional fields keep their key and turn null when empty. For throttle_events, 0 means
        // that the processor was watched and never throttled, null that there is no count.
        processors.append(QJsonObject{
            {QStringLiteral("processor"), p.where.processor},
            {QStringLiteral("core"), p.where.core ? QJsonValue(*p.where.core) : QJsonValue()},
            {QStringLiteral("package"), p.where.package ? QJsonValue(*p.where.package) : QJsonValue()},
            {QStringLiteral("pictures"), qint64(p.pictures)},
            {QStringLiteral("errors"), qint64(p.errors)},
            {QStringLiteral("start_pictures_per_minute"), Rounded(p.startRate, 3)},
            {QStringLiteral("end_pictures_per_minute"), Rounded(p.endRate, 3)},
            {QStringLiteral("hottest_celsius"), Rounded(HottestFor(r, p.where), 1)},
            {QStringLiteral("lowest_clock_mhz"), Rounded(p.lowestClockMHz, 0)},
            {QStringLiteral("throttle_events"),
             p.throttleEvents ? QJsonValue(qint64(*p.throttleEvents)) : QJsonValue()},
            {QStringLiteral("rate_fell_while_warming"), r.RateFellWhileWarming(p)},
            {QStringLiteral("wrong_pictures"), errors},
        });
    }

    // The highest value of each chip under the chip's name. The processor rows above hold the same
    // readings, assigned through HottestFor.
    QJsonObject hottest;
    for (const auto& [chip, celsius] : r.hottestPerChip)
        hottest[chip] = Rounded(celsius, 1);

    // Writes the whole series, so the document grows with the number of samples.
    QJsonArray samples;
    for (const SensorSample& s : r.series.Samples())
        samples.append(SampleJson(s));

    QJsonArray rises;
    for (const HardwareErrorRise& rise : r.hardwareRises)
        rises.append(QJsonObject{{QStringLiteral("source"), rise.source},
                                 {QStringLiteral("where"), rise.where.isEmpty() ? QJsonValue() : rise.where},
                                 {QStringLiteral("by"), qint64(rise.by)}});
    // The list of running processors can be empty, which gives an empty array here and "keine CPU"
    // in CrashText.
    QJsonArray crashes;
    for (const StabilityCrash& c : r.crashes) {
        QJsonArray running;
        for (const int p : c.running)
            running.append(p);
        crashes.append(QJsonObject{{QStringLiteral("at_ms"), qint64(c.atMs)},
                                   {QStringLiteral("running"), running},
                                   {QStringLiteral("since_last_picture_ms"), qint64(c.sinceLastPictureMs)}});
    }

    // The document begins as a copy of the header, and the results are inserted beside its fields
    // at the top level. Their names must differ from those in HeaderJson, because insert would
    // overwrite the earlier value.
    QJsonObject document = HeaderJson(r.options, machine, build, version, workload);
    document.insert(QStringLiteral("elapsed_ms"), qint64(r.elapsedMs));
    document.insert(QStringLiteral("verdict"), VerdictKey(r.verdict));
    document.insert(QStringLiteral("pictures"), qint64(r.Pictures()));
    document.insert(QStringLiteral("errors"), qint64(r.Errors()));
    document.insert(QStringLiteral("processors"), processors);
    document.insert(QStringLiteral("hottest_celsius"), hottest);
    document.insert(QStringLiteral("samples"), samples);
    // before and after can each be null, so a reader must check them before computing a
    // difference; rises is an array in any case.
    document.insert(QStringLiteral("hardware_errors"),
                    QJsonObject{{QStringLiteral("before"), HardwareJson(r.hardwareBefore)},
                                {QStringLiteral("after"), HardwareJson(r.hardwareAfter)},
                                {QStringLiteral("rises"), rises}});
    document.insert(QStringLiteral("crashes"), crashes);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace kw
