/*
 * Turns a stability test's options, measurements and outcome into JSON values, and turns a few of
 * those values back. Write assembles one document from a finished result: HeaderJson supplies the
 * description of the run, the per-processor entries and lists are gathered in arrays, and the
 * whole is sent to the output in a single step. The small converters for errors, samples, throttle
 * rises, hardware counts, units and load schedules are static, so they work without the machine,
 * build and workload that Write takes from its members. Unknown values mostly appear as null under
 * their usual key, which keeps them apart from a measured 0.
 */
#include "stability/StabilityJson.h"

#include "report/ReportWriter.h"
#include "stability/SensorField.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace kw {
namespace {

// Rounds by scaling: 12.3456 with 3 decimals becomes 12345.6, then 12346, then 12.346. With 0
// decimals the scale is 1 and the result a whole number. A missing value becomes null and not 0,
// which would read as a measurement.
QJsonValue Rounded(const std::optional<double>& value, int decimals)
{
    if (!value)
        return QJsonValue();
    const double scale = std::pow(10.0, decimals);
    return std::round(*value * scale) / scale;
}

} // namespace

// Gives a wrong picture two times: its distance in ms on the test's own clock, for comparing with
// samples and slices, and the wall clock in UTC, for comparing with system logs whatever the local
// time zone.
QJsonObject StabilityJson::ErrorJson(const PictureError& e)
{
    QJsonObject error{
        {QStringLiteral("at_ms"), qint64(e.atMs)},
        {QStringLiteral("time"), QDateTime::fromMSecsSinceEpoch(e.wallClock).toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("picture"), qint64(e.picture)},
        {QStringLiteral("unit"), ArithmeticUnits::Key(e.unit)},
        {QStringLiteral("processor_ms"), qint64(e.processorMs)},
        {QStringLiteral("wrong_samples"), qint64(e.check.wrongSamples)},
        {QStringLiteral("first_wrong_sample"), QJsonValue()},
    };
    // The key was already set to null above, so it exists even when the check names no first
    // sample; here the null is replaced. The counts are the two escape counts that differed at
    // that place.
    if (e.check.first)
        error[QStringLiteral("first_wrong_sample")] = QJsonObject{
            {QStringLiteral("row"), e.check.first->row},
            {QStringLiteral("column"), e.check.first->column},
            {QStringLiteral("expected_escape_count"), e.check.first->expected},
            {QStringLiteral("computed_escape_count"), e.check.first->computed},
        };
    // The runner sets a phase only under changing load. Under steady load both keys are left out
    // instead of being null, so their presence tells a reader that the load was changing.
    if (e.phase) {
        error.insert(QStringLiteral("phase"), *e.phase);
        error.insert(QStringLiteral("woke"), e.woke);
    }
    return error;
}

// Writes only the moment and the length of the span itself; SensorField adds the measured values
// to the same object, so a new sensor value belongs there and not here.
QJsonObject StabilityJson::SampleJson(const SensorSample& s)
{
    QJsonObject sample{{QStringLiteral("ms"), qint64(s.ms)}, {QStringLiteral("span_ms"), qint64(s.spanMs)}};
    SensorField::ToJson(s, sample);
    return sample;
}

// The cycle length is written for the reader's convenience. LoadChangeFrom ignores it and builds
// the schedule from the phases alone, so the phases and their order are what must stay complete.
QJsonValue StabilityJson::LoadChangeJson(const std::optional<LoadSchedule>& schedule)
{
    if (!schedule)
        return QJsonValue();
    QJsonArray phases;
    for (const LoadPhase& p : schedule->Phases())
        phases.append(
            QJsonObject{{QStringLiteral("kind"), LoadSchedule::Key(p.kind)}, {QStringLiteral("ms"), qint64(p.ms)}});
    return QJsonObject{{QStringLiteral("cycle_ms"), qint64(schedule->CycleMs())}, {QStringLiteral("phases"), phases}};
}

// The inverse of LoadChangeJson. A value that is no object, such as the null written for steady
// load, gives nothing.
std::optional<LoadSchedule> StabilityJson::LoadChangeFrom(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    std::vector<LoadPhase> phases;
    for (const QJsonValue v : value.toObject()[QStringLiteral("phases")].toArray()) {
        const QJsonObject p = v.toObject();
        const auto kind = LoadSchedule::KindOf(p[QStringLiteral("kind")].toString());
        // One unknown kind discards the whole schedule: leaving out just that phase would shorten
        // the cycle and describe a load that was never run.
        if (!kind)
            return std::nullopt;
        phases.push_back(LoadPhase{*kind, p[QStringLiteral("ms")].toInteger()});
    }
    return LoadSchedule(std::move(phases));
}

// Keeps order and repeats, since the runner picks the unit of a picture by its position in this
// list. With two units, picture 3 is computed by the first again.
QJsonArray StabilityJson::UnitsJson(const std::vector<ArithmeticUnit>& units)
{
    QJsonArray keys;
    for (const ArithmeticUnit unit : units)
        keys.append(ArithmeticUnits::Key(unit));
    return keys;
}

// Tells a missing list from a bad one: absent or null has a meaning of its own, while an unknown
// key makes the whole list unreadable.
std::optional<std::vector<ArithmeticUnit>> StabilityJson::UnitsFrom(const QJsonValue& value)
{
    // A journal of a version before the units computed the x87 alone.
    if (value.isUndefined() || value.isNull())
        return std::vector<ArithmeticUnit>{ArithmeticUnit::X87};
    std::vector<ArithmeticUnit> units;
    for (const QJsonValue v : value.toArray()) {
        const auto unit = ArithmeticUnits::FromKey(v.toString());
        if (!unit)
            return std::nullopt;
        units.push_back(*unit);
    }
    // Reached with an empty list and also with a value that is no array, because toArray gives an
    // empty array for it. The runner refuses to start without a unit, so neither may pass as a
    // list.
    if (units.empty())
        return std::nullopt;
    return units;
}

// The range is half open because -2^63 fits into 64 bits and 2^63 does not. The limit is written
// as a double since 2^63 is exact there, while 2^63 - 1 would be rounded up to it. A fraction is
// cut off towards zero, so 3.7 reads as 3.
std::optional<std::int64_t> StabilityJson::CountFrom(const QJsonValue& value)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!value.isDouble() || !(value.toDouble() >= -limit && value.toDouble() < limit))
        return std::nullopt;
    return std::int64_t(value.toDouble());
}

QJsonObject StabilityJson::ThrottleJson(const ThrottleRise& rise)
{
    return QJsonObject{{QStringLiteral("ms"), qint64(rise.ms)},
                       {QStringLiteral("processor"), rise.processor},
                       {QStringLiteral("by"), qint64(rise.by)}};
}

// Null as a whole means that no counts could be had, while an empty object inside means that this
// source listed nothing. JSON keys are text, so processor 3 becomes the key "3". The kernel log
// count can be missing by itself and is then null alone.
QJsonValue StabilityJson::HardwareJson(const std::optional<HardwareErrorCounts>& counts)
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
    return QJsonObject{
        {QStringLiteral("machine_checks"), machineChecks},
        {QStringLiteral("edac_corrected"), corrected},
        {QStringLiteral("edac_uncorrected"), uncorrected},
        {QStringLiteral("kernel_log_lines"),
         counts->kernelLogLines ? QJsonValue(qint64(*counts->kernelLogLines)) : QJsonValue()},
    };
}

// Describes what is run and on what, without any outcome, so it can be written before the first
// picture is computed.
QJsonObject StabilityJson::HeaderJson(const StabilityOptions& options, const MachineState& machine,
                                      const BuildInfo& build, const QString& version, const StabilityWorkload& workload)
{
    QJsonObject header = ReportWriter::Header(JsonFormat, QStringLiteral("stability_test"), version, build, machine);
    header.insert(QStringLiteral("workload"),
                  QJsonObject{
                      {QStringLiteral("width"), workload.width},
                      {QStringLiteral("height"), workload.height},
                      {QStringLiteral("iteration_limit"), workload.limit},
                      {QStringLiteral("expected_fingerprint"), QString::fromLatin1(workload.expectedFingerprint)},
                  });
    // Slice length and order have a meaning only when the processors take turns. For a test of all
    // at once both are null, but the keys stay, so a reader finds the same set of keys in either
    // mode.
    const bool oneByOne = options.mode == StabilityMode::OneByOne;
    header.insert(QStringLiteral("mode"), oneByOne ? QStringLiteral("one_by_one") : QStringLiteral("all_at_once"));
    header.insert(QStringLiteral("slice_ms"), oneByOne ? QJsonValue(qint64(options.sliceMs)) : QJsonValue());
    header.insert(QStringLiteral("keep_going"), options.keepGoing);
    header.insert(QStringLiteral("duration_ms"), qint64(options.durationMs));
    header.insert(QStringLiteral("load_change"), LoadChangeJson(options.loadChange));
    // The seed matters only for a random order, where it is needed to repeat the same sequence;
    // for the other kinds it is null, so that nobody takes it for a setting that had an effect.
    header.insert(QStringLiteral("order"),
                  oneByOne ? QJsonValue(QJsonObject{
                      {QStringLiteral("kind"), ProcessorOrder::Key(options.order.kind)},
                      {QStringLiteral("seed"),
                       options.order.kind == OrderKind::Random ? QJsonValue(qint64(options.order.seed)) : QJsonValue()},
                      {QStringLiteral("siblings"), options.order.siblings}})
                           : QJsonValue());
    header.insert(QStringLiteral("units"), UnitsJson(options.units));
    // Keyed by unit, so a unit that occurs twice in the options still gets one fingerprint: the
    // second pass overwrites the entry with the same text.
    QJsonObject fingerprints;
    for (const ArithmeticUnit unit : options.units)
        fingerprints[ArithmeticUnits::Key(unit)] = QString::fromLatin1(workload.UnitFingerprint(unit));
    header.insert(QStringLiteral("unit_fingerprints"), fingerprints);
    return header;
}

// Takes the options from the result and the machine, build, version and workload from the members,
// so the writer must have been made with the values that belong to this result.
void StabilityJson::Write(const StabilityResult& r, TextOutput& out) const
{
    QJsonArray processors;
    for (const ProcessorResult& p : r.processors) {
        QJsonArray errors;
        for (const PictureError& e : p.errorDetails)
            errors.append(ErrorJson(e));
        QJsonObject perUnit;
        for (const auto& [unit, pictures] : p.picturesPerUnit)
            perUnit[ArithmeticUnits::Key(unit)] = qint64(pictures);
        // Two temperatures stand side by side: hottest_celsius is the peak of the processor's chip
        // over the whole run, whoever was computing, and the one "while running" comes from the
        // tally of this processor. One by one they can differ widely.
        processors.append(QJsonObject{
            {QStringLiteral("processor"), p.where.processor},
            {QStringLiteral("core"), p.where.core ? QJsonValue(*p.where.core) : QJsonValue()},
            {QStringLiteral("package"), p.where.package ? QJsonValue(*p.where.package) : QJsonValue()},
            {QStringLiteral("pictures"), qint64(p.pictures)},
            {QStringLiteral("errors"), qint64(p.errors)},
            {QStringLiteral("start_pictures_per_minute"), Rounded(p.startRate, 3)},
            {QStringLiteral("end_pictures_per_minute"), Rounded(p.endRate, 3)},
            {QStringLiteral("hottest_celsius"), Rounded(r.HottestFor(p.where), 1)},
            {QStringLiteral("lowest_clock_mhz"), Rounded(p.lowestClockMHz, 0)},
            {QStringLiteral("throttle_events"),
             p.throttleEvents ? QJsonValue(qint64(*p.throttleEvents)) : QJsonValue()},
            {QStringLiteral("rate_fell_while_warming"), r.RateFellWhileWarming(p)},
            {QStringLiteral("pictures_per_unit"), perUnit},
            {QStringLiteral("tested_ms"), qint64(p.testedMs)},
            {QStringLiteral("first_error_after_ms"),
             p.firstErrorAfterMs ? QJsonValue(qint64(*p.firstErrorAfterMs)) : QJsonValue()},
            {QStringLiteral("hottest_while_running_celsius"), Rounded(p.hottestCelsius, 1)},
            {QStringLiteral("lowest_clock_while_running_mhz"), Rounded(p.lowestClockRunningMHz, 0)},
            {QStringLiteral("wrong_pictures"), errors},
        });
    }

    QJsonObject hottest;
    for (const auto& [chip, celsius] : r.hottestPerChip)
        hottest[chip] = Rounded(celsius, 1);

    QJsonArray samples;
    for (const SensorSample& s : r.series.Samples())
        samples.append(SampleJson(s));

    // A rise without a place gets null for "where", so an empty text never has to be interpreted.
    QJsonArray rises;
    for (const HardwareErrorRise& rise : r.hardwareRises)
        rises.append(QJsonObject{{QStringLiteral("source"), rise.source},
                                 {QStringLiteral("where"), rise.where.isEmpty() ? QJsonValue() : rise.where},
                                 {QStringLiteral("by"), qint64(rise.by)}});
    QJsonArray crashes;
    for (const StabilityCrash& c : r.crashes) {
        QJsonArray running;
        for (const int p : c.running)
            running.append(p);
        crashes.append(QJsonObject{{QStringLiteral("at_ms"), qint64(c.atMs)},
                                   {QStringLiteral("running"), running},
                                   {QStringLiteral("since_last_picture_ms"), qint64(c.sinceLastPictureMs)}});
    }

    // HeaderJson opens the document and the outcome is then added to the same object. A key
    // inserted below that already exists in the header would replace it silently, so new names
    // must differ from the header's.
    QJsonObject document = HeaderJson(r.options, machine_, build_, version_, workload_);
    document.insert(QStringLiteral("elapsed_ms"), qint64(r.elapsedMs));
    document.insert(QStringLiteral("verdict"), VerdictKey(r.verdict));
    document.insert(QStringLiteral("pictures"), qint64(r.Pictures()));
    document.insert(QStringLiteral("errors"), qint64(r.Errors()));
    document.insert(QStringLiteral("processors"), processors);
    document.insert(QStringLiteral("hottest_celsius"), hottest);
    document.insert(QStringLiteral("samples"), samples);
    document.insert(QStringLiteral("hardware_errors"),
                    QJsonObject{{QStringLiteral("before"), HardwareJson(r.hardwareBefore)},
                                {QStringLiteral("after"), HardwareJson(r.hardwareAfter)},
                                {QStringLiteral("rises"), rises}});
    document.insert(QStringLiteral("crashes"), crashes);
    QJsonArray throttles;
    for (const ThrottleRise& rise : r.throttleRises)
        throttles.append(ThrottleJson(rise));
    document.insert(QStringLiteral("throttle_rises"), throttles);
    // Runs over the units of the options, not over those with a measurement, so each tested unit
    // has an entry; joules_per_picture is null where no energy is known, and measured_pictures
    // tells how many pictures the figure rests on.
    QJsonObject energy;
    for (const ArithmeticUnit unit : r.options.units)
        energy[ArithmeticUnits::Key(unit)] =
            QJsonObject{{QStringLiteral("joules_per_picture"), Rounded(r.energy.JoulesPerPicture(unit), 2)},
                        {QStringLiteral("measured_pictures"), qint64(r.energy.MeasuredPictures(unit))}};
    document.insert(QStringLiteral("energy"), energy);
    // QJsonObject keeps its keys sorted, so the order of the inserts above has no effect on the
    // text written here.
    out << QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace kw
