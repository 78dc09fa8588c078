/*
 * Writes a stability test as lines of JSON, one event each, and reads such a journal back into a
 * result. The writers return a line without its newline; Read splits the file at newlines, checks
 * the first line as the header and feeds the later ones to Replay, which rebuilds tallies, series
 * and crashes in file order. Replay needs Start first, then Event for each later line, then Finish
 * once, which closes the open counts and settles the verdict. A journal that simply stops is how a
 * crash shows itself: Finish adds that crash from the last known times.
 */
#include "stability/StabilityJournal.h"

#include "stability/StabilityJson.h"
#include "stability/SensorField.h"
#include "platform/BoundedRead.h"
#include "platform/linux/MachineFiles.h"
#include "report/ReportFormat.h"
#include "report/ReportReader.h"
#include "stability/StabilityError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <unistd.h>

namespace kw {
namespace {

// The object comes by value, so the event is added to a copy. Compact JSON escapes line breaks
// inside strings, so the line holds none and Read can split at each newline byte; the newline
// itself is not part of what is returned.
QByteArray Line(QJsonObject object, const QString& event)
{
    object.insert(QStringLiteral("event"), event);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString Now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// JSON keys are text, so `key` turns each into the map's own key type. A value that CountFrom does
// not accept leaves no entry at all, rather than a zero that would pass for a real count.
template <typename T, typename Convert>
std::map<T, std::int64_t> Counts(const QJsonObject& object, Convert key)
{
    std::map<T, std::int64_t> values;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (const auto count = StabilityJson::CountFrom(it.value()))
            values[key(it.key())] = *count;
    return values;
}

int ProcessorKey(const QString& key)
{
    return key.toInt();
}

QString SameKey(const QString& key)
{
    return key;
}

SensorSample SampleFrom(const QJsonObject& o)
{
    SensorSample s;
    s.ms = o[QStringLiteral("ms")].toInteger();
    s.spanMs = o[QStringLiteral("span_ms")].toInteger();
    SensorField::FromJson(o, s);
    return s;
}

std::optional<HardwareErrorCounts> HardwareFrom(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    HardwareErrorCounts counts;
    counts.machineChecks = Counts<int>(o[QStringLiteral("machine_checks")].toObject(), ProcessorKey);
    counts.edacCorrected = Counts<QString>(o[QStringLiteral("edac_corrected")].toObject(), SameKey);
    counts.edacUncorrected = Counts<QString>(o[QStringLiteral("edac_uncorrected")].toObject(), SameKey);
    counts.kernelLogLines = StabilityJson::CountFrom(o[QStringLiteral("kernel_log_lines")]);
    return counts;
}

// A line of a version before the units names none: the x87.
ArithmeticUnit UnitOf(const QJsonObject& o)
{
    return ArithmeticUnits::FromKey(o[QStringLiteral("unit")].toString()).value_or(ArithmeticUnit::X87);
}

// The processor comes from the enclosing line. The first wrong sample and the phase stay unset
// where the journal has none, and a missing `processor_ms` falls back to `at_ms`, which must
// therefore be read before it.
PictureError ErrorFrom(const QJsonObject& o, int processor)
{
    PictureError e;
    e.atMs = o[QStringLiteral("at_ms")].toInteger();
    e.wallClock = QDateTime::fromString(o[QStringLiteral("time")].toString(), Qt::ISODateWithMs).toMSecsSinceEpoch();
    e.processor = processor;
    e.picture = o[QStringLiteral("picture")].toInteger();
    e.check.wrongSamples = o[QStringLiteral("wrong_samples")].toInteger();
    if (const QJsonValue first = o[QStringLiteral("first_wrong_sample")]; first.isObject()) {
        const QJsonObject f = first.toObject();
        e.check.first = WrongSample{f[QStringLiteral("row")].toInt(), f[QStringLiteral("column")].toInt(),
                                    f[QStringLiteral("expected_escape_count")].toInt(),
                                    f[QStringLiteral("computed_escape_count")].toInt()};
    }
    if (o[QStringLiteral("phase")].isDouble())
        e.phase = o[QStringLiteral("phase")].toInt();
    e.woke = o[QStringLiteral("woke")].toBool();
    e.unit = UnitOf(o);
    e.processorMs = o[QStringLiteral("processor_ms")].toInteger(e.atMs);
    return e;
}

// A processor's core or package: a whole number in int's range, or unknown. A journal from
// elsewhere may hold anything there, and a number past the range would be converted undefined.
std::optional<int> WholeOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // Written as a negation so that NaN fails too. The range is tested before the conversion:
    // 2147483648 is refused as one past the largest int, 2.5 because truncating changes it, and
    // 3.0 passes as 3.
    if (!(d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max()))
        || d != std::trunc(d))
        return std::nullopt;
    return int(d);
}

// Builds the result line by line, as the live run builds it picture by picture.
class Replay {
public:
    explicit Replay(JournalReading& reading) : r_(reading) {}

    // Fills the header side of the reading before any event is replayed, as Running depends on the
    // mode and the processors read here. Throws on an unknown unit or an empty processor list;
    // other gaps take a fallback, such as all at once for an unknown mode and in turn for an
    // unknown order.
    void Start(const QJsonObject& o)
    {
        r_.version = o[QStringLiteral("version")].toString();
        r_.machineId = o[QStringLiteral("machine_id")].toString();
        r_.build = ReportReader::BuildOf(o[ReportKey::Build].toObject()).Info();
        r_.machine = ReportReader::EnvironmentOf(o[ReportKey::Environment].toObject());
        const QJsonObject workload = o[QStringLiteral("workload")].toObject();
        r_.workload.width = workload[QStringLiteral("width")].toInt();
        r_.workload.height = workload[QStringLiteral("height")].toInt();
        r_.workload.limit = workload[QStringLiteral("iteration_limit")].toInt();
        r_.workload.expectedFingerprint = workload[QStringLiteral("expected_fingerprint")].toString().toLatin1();
        StabilityOptions& options = r_.result.options;
        options.mode = o[QStringLiteral("mode")].toString() == QStringLiteral("one_by_one") ? StabilityMode::OneByOne
                                                                                            : StabilityMode::AllAtOnce;
        options.sliceMs = o[QStringLiteral("slice_ms")].toInteger(options.sliceMs);
        options.keepGoing = o[QStringLiteral("keep_going")].toBool();
        options.durationMs = o[QStringLiteral("duration_ms")].toInteger();
        options.loadChange = StabilityJson::LoadChangeFrom(o[QStringLiteral("load_change")]);
        const auto units = StabilityJson::UnitsFrom(o[QStringLiteral("units")]);
        if (!units)
            throw StabilityError(StabilityJournal::tr("Das Protokoll nennt eine unbekannte Recheneinheit."));
        options.units = *units;
        const QJsonObject order = o[QStringLiteral("order")].toObject();
        options.order.kind =
            ProcessorOrder::KindOf(order[QStringLiteral("kind")].toString()).value_or(OrderKind::InTurn);
        options.order.seed = std::uint32_t(order[QStringLiteral("seed")].toInteger());
        options.order.siblings = order[QStringLiteral("siblings")].toBool();
        const QJsonObject fingerprints = o[QStringLiteral("unit_fingerprints")].toObject();
        for (auto it = fingerprints.begin(); it != fingerprints.end(); ++it)
            if (const auto unit = ArithmeticUnits::FromKey(it.key()); unit && *unit != ArithmeticUnit::X87)
                r_.workload.unitFingerprints[*unit] = it.value().toString().toLatin1();
        for (const QJsonValue v : o[QStringLiteral("processors")].toArray()) {
            const QJsonObject p = v.toObject();
            LogicalProcessor where;
            where.processor = p[QStringLiteral("processor")].toInt();
            where.core = WholeOf(p[QStringLiteral("core")]);
            where.package = WholeOf(p[QStringLiteral("package")]);
            r_.processors.push_back(where);
            options.processors.push_back(where.processor);
        }
        if (options.processors.empty())
            throw StabilityError(StabilityJournal::tr("Das Protokoll nennt keinen Prozessor."));
        Segment(o[QStringLiteral("hardware_errors")]);
        // In one-by-one mode with several processors nothing counts as running yet; the first
        // slice line names them.
        Running({});
    }

    // Applies one line to the state so far. The order of lines matters, because samples are
    // credited to the processors that the last slice set running. An event of an unknown name
    // changes nothing beyond the time last seen.
    void Event(const QString& event, const QJsonObject& o)
    {
        if (o.contains(QStringLiteral("ms")))
            r_.lastMs = std::max<std::int64_t>(r_.lastMs, o[QStringLiteral("ms")].toInteger());
        if (event == QStringLiteral("picture") || event == QStringLiteral("wrong_picture")) {
            const int p = o[QStringLiteral("processor")].toInt();
            std::optional<PictureError> error;
            if (event == QStringLiteral("wrong_picture"))
                error = ErrorFrom(o[QStringLiteral("wrong_picture")].toObject(), p);
            const ArithmeticUnit unit = UnitOf(o);
            const std::int64_t duration = o[QStringLiteral("duration_ms")].toInteger();
            // A wrong picture goes to the same tally with its error, passed as a pointer into a
            // local that ends with this branch. Only a right picture moves the last good time,
            // from which Finish measures how long before a crash the last one came.
            tallies_[p].AddPicture(duration, error ? &*error : nullptr, unit);
            if (!error)
                lastGoodMs_ = o[QStringLiteral("ms")].toInteger();
        } else if (event == QStringLiteral("slice")) {
            std::vector<int> slice;
            for (const QJsonValue v : o[QStringLiteral("processors")].toArray())
                slice.push_back(v.toInt());
            // Slice writes the list only for more than one processor: siblings 3 and 11 arrive as
            // a list, processor 3 alone just as `processor`.
            if (slice.empty())
                slice.push_back(o[QStringLiteral("processor")].toInt());
            Running(slice);
        } else if (event == QStringLiteral("sample")) {
            SensorSample s = SampleFrom(o);
            // A chip seen for the first time starts from its own reading, so one that stays at -5
            // is not lifted to the map's default of 0. The right side of an assignment is
            // evaluated first, so count() looks before the left side creates the entry.
            for (const auto& [chip, celsius] : s.temperatures)
                r_.result.hottestPerChip[chip] =
                    std::max(r_.result.hottestPerChip.count(chip) ? r_.result.hottestPerChip[chip] : celsius, celsius);
            for (const auto& [p, mhz] : s.clockMHz)
                tallies_[p].AddClock(mhz);
            for (const auto& [p, count] : s.throttleCount)
                tallies_[p].AddThrottleCount(count);
            // The sample's hottest chip and each processor's own clock are credited to those
            // running at this moment; a missing clock goes in as unknown, not as 0. This must come
            // before the sample is moved into the series below.
            for (const int p : r_.running) {
                const auto clock = s.clockMHz.find(p);
                tallies_[p].AddWhileRunning(
                    s.Hottest(), clock == s.clockMHz.end() ? std::nullopt : std::optional<double>(clock->second));
            }
            r_.result.series.Append(std::move(s));
            // A sample without counts leaves the last known ones in place, so the segment still
            // closes with the latest reading there is.
            if (const auto hardware = HardwareFrom(o[QStringLiteral("hardware_errors")]))
                segmentAfter_ = hardware;
        } else if (event == QStringLiteral("energy")) {
            std::map<ArithmeticUnit, EnergyShare> shares;
            const QJsonObject units = o[QStringLiteral("units")].toObject();
            for (auto it = units.begin(); it != units.end(); ++it)
                if (const auto unit = ArithmeticUnits::FromKey(it.key()))
                    shares[*unit] = EnergyShare{it.value()[QStringLiteral("pictures")].toInteger(),
                                                it.value()[QStringLiteral("joules")].toDouble()};
            r_.result.energy.AddShares(shares);
        } else if (event == QStringLiteral("throttle")) {
            r_.result.throttleRises.push_back(ThrottleRise{o[QStringLiteral("ms")].toInteger(),
                                                           o[QStringLiteral("processor")].toInt(),
                                                           o[QStringLiteral("by")].toInteger()});
        } else if (event == QStringLiteral("crash")) {
            StabilityCrash crash;
            crash.atMs = o[QStringLiteral("ms")].toInteger();
            for (const QJsonValue v : o[QStringLiteral("processors")].toArray())
                crash.running.push_back(v.toInt());
            crash.sinceLastPictureMs = o[QStringLiteral("since_last_picture_ms")].toInteger();
            r_.result.crashes.push_back(crash);
        } else if (event == QStringLiteral("resume")) {
            // Counters start again at a reboot: what rose before it is kept, then counted anew.
            Segment(o[QStringLiteral("hardware_errors")]);
            // The journal is open again: an end or a cut before the resume no longer describes how
            // it finished, so Finish judges by what follows.
            r_.ended = false;
            r_.cutReason.reset();
            Running({});
        } else if (event == QStringLiteral("end")) {
            r_.ended = true;
            interrupted_ = o[QStringLiteral("interrupted")].toBool();
            r_.result.elapsedMs = o[QStringLiteral("elapsed_ms")].toInteger();
            r_.lastMs = std::max(r_.lastMs, r_.result.elapsedMs);
        } else if (event == QStringLiteral("cut")) {
            r_.cutReason = o[QStringLiteral("reason")].toString();
        }
    }

    // Runs once, after the last line. Each processor of the header gets a result, even one without
    // a single picture, since looking up its tally creates an empty one. Without an end or a cut,
    // the stop counts as a crash: last seen at 50000 ms with the last right picture at 47000 ms
    // gives 3000 ms between them. The verdict comes last, when crashes, processors and hardware
    // rises are in the result.
    void Finish()
    {
        StabilityResult& result = r_.result;
        Segment(QJsonValue());
        for (const LogicalProcessor& where : r_.processors)
            result.processors.push_back(tallies_[where.processor].Result(where));
        if (!r_.ended) {
            result.elapsedMs = r_.lastMs;
            if (!r_.cutReason)
                result.crashes.push_back(StabilityCrash{r_.lastMs, r_.running, r_.lastMs - lastGoodMs_});
        }
        // A journal cut short by a full disk does not tell how the test ended.
        result.verdict = result.VerdictOf(interrupted_ || (!r_.ended && r_.cutReason));
    }

private:
    // All at once, every processor runs; one by one, those of the last slice (a core's SMT
    // siblings together), and every one where there is a single slice (it has no slice lines).
    void Running(const std::vector<int>& slice)
    {
        const std::vector<int>& all = r_.result.options.processors;
        r_.running = r_.result.options.mode == StabilityMode::OneByOne && all.size() > 1 ? slice : all;
    }

    // Closes the counts of hardware errors since the last start or resume, opens the next.
    void Segment(const QJsonValue& before)
    {
        // Each stretch between reboots is compared with its own start. Say a counter goes from 3
        // to 5, restarts and goes from 0 to 1: the stretches hold rises of 2 and 1, where
        // comparing 3 with the final 1 would hide both. If either side is unknown, the stretch
        // adds nothing.
        if (segmentBefore_ && segmentAfter_) {
            const auto rises = segmentAfter_->RisesSince(*segmentBefore_);
            r_.result.hardwareRises.insert(r_.result.hardwareRises.end(), rises.begin(), rises.end());
            if (!r_.result.hardwareBefore)
                r_.result.hardwareBefore = segmentBefore_;
            r_.result.hardwareAfter = segmentAfter_;
        }
        segmentBefore_ = HardwareFrom(before);
        // Until a sample brings newer counts the end equals the start, so a stretch without
        // samples compares equal counts. Finish passes a null value, which leaves both empty.
        segmentAfter_ = segmentBefore_;
    }

    JournalReading& r_;
    std::map<int, ProcessorTally> tallies_;
    std::optional<HardwareErrorCounts> segmentBefore_;
    std::optional<HardwareErrorCounts> segmentAfter_;
    std::int64_t lastGoodMs_ = 0;
    bool interrupted_ = false;
};

StabilityError NotAJournal(const QString& path, const QString& why)
{
    return StabilityError(
        StabilityJournal::tr("„%1“ ist kein Protokoll eines Dauertests von Kringelwert: %2.").arg(path, why));
}

} // namespace

// Builds the header, the line that Read insists on seeing first. An unknown core or package is
// written as null, which WholeOf reads back as unknown. The hardware counts are the base from
// which the first stretch's rises are taken.
QByteArray StabilityJournal::Start(const StabilityOptions& options, const std::vector<LogicalProcessor>& processors,
                                   const MachineState& machine, const BuildInfo& build, const QString& version,
                                   const StabilityWorkload& workload, const QString& machineId,
                                   const std::optional<HardwareErrorCounts>& hardware)
{
    QJsonObject o = StabilityJson::HeaderJson(options, machine, build, version, workload);
    QJsonArray where;
    for (const LogicalProcessor& p : processors)
        where.append(QJsonObject{{QStringLiteral("processor"), p.processor},
                                 {QStringLiteral("core"), p.core ? QJsonValue(*p.core) : QJsonValue()},
                                 {QStringLiteral("package"), p.package ? QJsonValue(*p.package) : QJsonValue()}});
    o.insert(QStringLiteral("processors"), where);
    o.insert(QStringLiteral("machine_id"), machineId);
    o.insert(QStringLiteral("time"), Now());
    o.insert(QStringLiteral("ms"), 0);
    o.insert(QStringLiteral("hardware_errors"), StabilityJson::HardwareJson(hardware));
    return Line(o, QStringLiteral("start"));
}

// The list must not be empty, as its first processor is written in either form of the line.
QByteArray StabilityJournal::Slice(const std::vector<int>& processors, std::int64_t atMs)
{
    QJsonObject o{{QStringLiteral("ms"), qint64(atMs)}, {QStringLiteral("processor"), processors.front()}};
    // A slice of SMT siblings names all it loads; "processor" stays its first.
    if (processors.size() > 1) {
        QJsonArray all;
        for (const int p : processors)
            all.append(p);
        o.insert(QStringLiteral("processors"), all);
    }
    return Line(o, QStringLiteral("slice"));
}

// The rate is the number of such pictures that would fit into a minute: 1500 ms gives 40. A
// duration of 0 has no rate and is written as null instead of dividing by it. An error changes the
// event's name as well as adding its details; Replay goes by the name.
QByteArray StabilityJournal::Picture(const PictureDone& done)
{
    QJsonObject o{
        {QStringLiteral("ms"), qint64(done.atMs)},
        {QStringLiteral("processor"), done.processor},
        {QStringLiteral("picture"), qint64(done.picture)},
        {QStringLiteral("duration_ms"), qint64(done.durationMs)},
        {QStringLiteral("pictures_per_minute"),
         done.durationMs > 0 ? QJsonValue(60000.0 / double(done.durationMs)) : QJsonValue()},
    };
    o.insert(QStringLiteral("unit"), ArithmeticUnits::Key(done.unit));
    if (done.phase) {
        o.insert(QStringLiteral("phase"), *done.phase);
        o.insert(QStringLiteral("woke"), done.woke);
    }
    if (done.error)
        o.insert(QStringLiteral("wrong_picture"), StabilityJson::ErrorJson(*done.error));
    return Line(o, done.error ? QStringLiteral("wrong_picture") : QStringLiteral("picture"));
}

QByteArray StabilityJournal::Sample(const SensorSample& sample, const std::optional<HardwareErrorCounts>& hardware)
{
    QJsonObject o = StabilityJson::SampleJson(sample);
    o.insert(QStringLiteral("hardware_errors"), StabilityJson::HardwareJson(hardware));
    return Line(o, QStringLiteral("sample"));
}

QByteArray StabilityJournal::Energy(std::int64_t atMs, const std::map<ArithmeticUnit, EnergyShare>& shares)
{
    QJsonObject units;
    for (const auto& [unit, share] : shares)
        units[ArithmeticUnits::Key(unit)] =
            QJsonObject{{QStringLiteral("pictures"), qint64(share.pictures)}, {QStringLiteral("joules"), share.joules}};
    return Line({{QStringLiteral("ms"), qint64(atMs)}, {QStringLiteral("units"), units}}, QStringLiteral("energy"));
}

QByteArray StabilityJournal::Throttle(const ThrottleRise& rise)
{
    return Line(StabilityJson::ThrottleJson(rise), QStringLiteral("throttle"));
}

// Finish infers a crash only from the way the journal stops, so an earlier crash needs this line
// to remain in the result once the test goes on.
QByteArray StabilityJournal::Crash(const StabilityCrash& crash)
{
    QJsonArray running;
    for (const int p : crash.running)
        running.append(p);
    return Line({{QStringLiteral("ms"), qint64(crash.atMs)},
                 {QStringLiteral("processors"), running},
                 {QStringLiteral("since_last_picture_ms"), qint64(crash.sinceLastPictureMs)}},
                QStringLiteral("crash"));
}

QByteArray StabilityJournal::Resume(std::int64_t atMs, const std::optional<HardwareErrorCounts>& hardware)
{
    return Line({{QStringLiteral("ms"), qint64(atMs)},
                 {QStringLiteral("time"), Now()},
                 {QStringLiteral("hardware_errors"), StabilityJson::HardwareJson(hardware)}},
                QStringLiteral("resume"));
}

// Replay does not read the verdict back but works it out again from the events; `interrupted` is
// what it needs from here, as no other event carries it.
QByteArray StabilityJournal::End(std::int64_t elapsedMs, StabilityVerdict verdict, bool interrupted)
{
    return Line({{QStringLiteral("ms"), qint64(elapsedMs)},
                 {QStringLiteral("elapsed_ms"), qint64(elapsedMs)},
                 {QStringLiteral("verdict"), VerdictKey(verdict)},
                 {QStringLiteral("interrupted"), interrupted},
                 {QStringLiteral("time"), Now()}},
                QStringLiteral("end"));
}

// Hashes the system's id together with the processor model, so a different processor model gives a
// different value on the same installation. The line break keeps the two parts apart, and a
// missing part counts as empty. The first 16 hex digits, 64 bits of the SHA-256, are kept, so the
// value does not show the id itself.
QString StabilityJournal::MachineId(const QString& root, const MachineState& machine)
{
    const QString id = MachineFiles::MachineId(root).value_or(QString());
    const QByteArray hash = QCryptographicHash::hash(
        (id + QLatin1Char('\n') + machine.processorModel.value_or(QString())).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(16));
}

// Goes through the file block by block and replays each complete line as it is found, so the raw
// text in memory stays near one block and one line. Throws when the file cannot be read, is no
// journal or has a damaged line; a last line without its newline is reported in the reading
// instead.
JournalReading StabilityJournal::Read(const QString& path)
{
    std::optional<FileDescriptor> fd;
    try {
        fd.emplace(OpenRegularFile(path));
    } catch (const NotRegularFileError& e) {
        throw NotAJournal(path, e.Reason());
    } catch (const EInOutError& e) {
        throw StabilityError(StabilityJournal::tr("Das Protokoll „%1“ kann nicht gelesen werden: %2")
                                 .arg(path, EInOutError::TextFor(e.ErrorCode())));
    }

    JournalReading reading;
    Replay replay(reading);
    qint64 lineNumber = 0;
    qint64 offset = 0; // of `pending` in the file
    QByteArray pending;
    const auto take = [&](const QByteArray& line, bool last) {
        ++lineNumber;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            if (lineNumber == 1)
                throw NotAJournal(path, StabilityJournal::tr("die erste Zeile ist kein JSON"));
            if (last) { // a write the crash tore
                reading.tornLine = true;
                return;
            }
            throw StabilityError(
                StabilityJournal::tr("Das Protokoll „%1“ ist in Zeile %2 beschädigt.").arg(path).arg(lineNumber));
        }
        const QJsonObject o = document.object();
        const QString event = o[QStringLiteral("event")].toString();
        if (lineNumber == 1) {
            if (o[QStringLiteral("program")].toString() != QStringLiteral("kringelwert")
                || o[QStringLiteral("kind")].toString() != QStringLiteral("stability_test")
                || event != QStringLiteral("start"))
                throw NotAJournal(path, StabilityJournal::tr("die erste Zeile ist nicht der Start eines Dauertests"));
            // Compared as written: toInt() reads a fraction or a number past 32 bits as 0.
            const QJsonValue format = o[QStringLiteral("format")];
            if (format.toDouble() != StabilityJson::JsonFormat)
                throw StabilityError(
                    StabilityJournal::tr("Das Protokoll „%1“ hat das Format %2; diese Version liest %3.")
                        .arg(path,
                             format.isDouble() ? QString::number(format.toDouble(), 'g', 17) : QStringLiteral("?"))
                        .arg(StabilityJson::JsonFormat));
            replay.Start(o);
        } else if (event == QStringLiteral("start")) {
            // Appended by an earlier version, or by hand: the two would read as one test.
            throw StabilityError(StabilityJournal::tr("„%1“ hält mehr als einen Test: in Zeile %2 beginnt ein "
                                                      "zweiter. Ein Protokoll hält genau einen Test.")
                                     .arg(path)
                                     .arg(lineNumber));
        } else {
            replay.Event(event, o);
        }
        // Set only after the line was replayed. `offset` already counts its newline, so lines of
        // 100 and 60 bytes followed by 20 torn bytes leave 160, the length up to which the file
        // holds whole lines.
        if (!last)
            reading.wholeBytes = offset;
    };

    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd->Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw StabilityError(StabilityJournal::tr("Das Protokoll „%1“ kann nicht gelesen werden: %2")
                                     .arg(path, EInOutError::TextFor(errno)));
        if (n == 0)
            break;
        pending.append(buffer, n);
        qsizetype start = 0;
        for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1) {
            offset += end + 1 - start;
            take(pending.mid(start, end - start), false);
        }
        // What follows the last newline stays and is completed by the next block, as a line may
        // cross the border between two blocks.
        pending.remove(0, start);
        // Checked on the unfinished rest, so a file without newlines is given up early instead of
        // being gathered whole in memory.
        if (pending.size() > MaxLineBytes)
            throw NotAJournal(path, StabilityJournal::tr("eine Zeile ist länger als %1 MiB").arg(MaxLineBytes >> 20));
    }
    if (!pending.isEmpty()) {
        reading.tornLine = true; // without its newline, even where it parses, it may be cut short
        // A line without its newline is replayed only when it is the first: the header check can
        // then say whether this is a journal at all. A later one is left out, and `wholeBytes`
        // stops before it.
        if (lineNumber == 0)
            take(pending, true);
    }
    if (lineNumber == 0)
        throw NotAJournal(path, StabilityJournal::tr("die Datei ist leer"));
    replay.Finish();
    return reading;
}

} // namespace kw
