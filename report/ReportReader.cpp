/*
 * Turns the bytes of a report into a ReadReport in two stages. Read() first settles whether the
 * document counts as a report at all, and throws before a single figure is taken. After that each
 * value passes through a small typed helper that gives nothing for a wrong type, so one damaged
 * field does not cost the others. The format number from the first stage decides how the reference
 * rows are understood. No state is kept between calls.
 */
#include "report/ReportReader.h"

#include "report/ReportFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace kw {
namespace {

namespace K = ReportKey;

std::optional<QString> Text(const QJsonValue& value)
{
    // Nothing is converted: a number 5 does not become the text "5", it reads as unknown.
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<bool> Flag(const QJsonValue& value)
{
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

// An integer from JSON, or nothing for anything else (a fraction, a text, a huge number).
// The range is checked before the conversion: converting a double out of range is undefined.
std::optional<std::int32_t> Whole(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The range test is a negated "inside", so that a NaN, which fails every comparison, is
    // refused too. 5891.0 passes as 5891; 5891.5 fails the trunc test and 2147483648 the range.
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != std::trunc(d))
        return std::nullopt;
    return std::int32_t(d);
}

// A whole number of milliseconds, or nothing; within 2^53, where a double holds every integer.
std::optional<std::int64_t> WholeMs(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!(std::abs(d) <= 9007199254740992.0) || d != std::trunc(d))
        return std::nullopt;
    return std::int64_t(d);
}

// A format number as it was written: a whole one in full (3000000000, not 3e+09).
QString FormatText(double format)
{
    // The bound of 1e15 keeps the cast to qint64 in range. 2.5 and 1e20 take the other branch,
    // which writes the shortest text that reads back as the same double.
    return format == std::trunc(format) && std::abs(format) < 1e15
        ? QString::number(qint64(format))
        : QString::number(format, 'g', QLocale::FloatingPointShortest);
}

} // namespace

MachineState ReportReader::EnvironmentOf(const QJsonObject& e)
{
    MachineState m;
    m.processorModel = Text(e.value(K::ProcessorModel));
    const std::optional<std::int32_t> online = Whole(e.value(K::OnlineProcessors));
    if (online && std::abs(*online) <= 1000000000)
        m.onlineProcessors = *online;
    m.governor = Text(e.value(K::Governor));
    const QJsonValue load = e.value(K::LoadAverage);
    if (load.isDouble() && std::isfinite(load.toDouble()))
        m.loadAverage = load.toDouble();
    m.onBattery = Flag(e.value(K::OnBattery));
    m.virtualMachine = Flag(e.value(K::VirtualMachine));
    return m;
}

ReportBuild ReportReader::BuildOf(const QJsonObject& o)
{
    return ReportBuild{Text(o.value(K::Type)), Text(o.value(K::Compiler)), Flag(o.value(K::Optimized)),
                       Flag(o.value(K::Sanitized))};
}

std::optional<MeasuredRun> ReportRun::Measured() const
{
    // `valid` is an optional, so this asks whether the flag is known, not whether it is true: a
    // run marked false is still returned, with its false.
    if (!elapsedMs || !score || !valid)
        return std::nullopt;
    // A processor number out of range costs only itself: with 70000 the run comes back without a
    // processor, its time and score intact.
    const bool known = processor && *processor >= 0 && *processor <= 65535;
    return MeasuredRun{*elapsedMs, *score, *valid, known ? std::optional<int>(*processor) : std::nullopt};
}

ReportRun ReportReader::RunOf(const QJsonObject& o)
{
    ReportRun run;
    run.score = Whole(o.value(K::Score));
    run.valid = Flag(o.value(K::Valid));
    // Unlike the other fields this one has no unknown state: a missing or non-text fingerprint
    // becomes an empty string.
    run.fingerprint = o.value(K::Fingerprint).toString();
    run.elapsedMs = WholeMs(o.value(K::ElapsedMs));
    run.processor = Whole(o.value(K::Processor));
    return run;
}

namespace {

ReportAllCore AllCore(const QJsonObject& o)
{
    ReportAllCore a;
    a.valid = Flag(o.value(K::Valid));
    a.score = Whole(o.value(K::Score));
    a.threads = Whole(o.value(K::Threads));
    const QJsonValue wrong = o.value(K::WrongPictures);
    // Only an absent key is undefined. An explicit null is a value of another type, so it goes
    // through Whole() and ends as nothing instead of 0.
    a.wrongPictures = wrong.isUndefined() ? std::optional<std::int32_t>(0) : Whole(wrong);
    return a;
}

// Formats 1 and 2 named a row by the window's caption: "AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw",
// "AMD K6/2 333 (64MB RAM):", "Rekord:". The machine is what stands before the last colon.
QString MachineOfCaption(const QString& caption)
{
    // The last colon is taken so that one inside the machine's name survives. "Rekord:" gives
    // "Rekord"; a caption without a colon is kept whole, apart from the trimming.
    const qsizetype colon = caption.lastIndexOf(QLatin1Char(':'));
    return (colon < 0 ? caption : caption.left(colon)).trimmed();
}

ReportReference Reference(const QJsonObject& o, int format)
{
    ReportReference row;
    const QString name = o.value(K::Name).toString();
    // From format 3 on the name is already the machine alone and must not be cut, or a colon in it
    // would lose its tail.
    row.name = format >= 3 ? name : MachineOfCaption(name);
    row.score = Whole(o.value(K::Score));
    if (format >= 3)
        row.clockMHz = Whole(o.value(K::ClockMHz));
    return row;
}

} // namespace

ReadReport ReportReader::Read(const QByteArray& json, const QString& label)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw ReportError(ReportError::Kind::NotJson,
                          tr("%1 ist kein JSON-Bericht von Kringelwert (%2).").arg(label, error.errorString()));
    if (!document.isObject())
        throw ReportError(ReportError::Kind::NotJson,
                          tr("%1 ist kein JSON-Bericht von Kringelwert (eine Liste statt eines Objekts).").arg(label));
    const QJsonObject report = document.object();
    const QJsonValue format = report.value(K::Format);
    // Checked before the format's range, so that another program's JSON is reported as foreign and
    // not as an unknown format. A numeric format such as 2.5 gets past here and is refused below.
    if (report.value(K::Program).toString() != QLatin1String("kringelwert") || !format.isDouble())
        throw ReportError(ReportError::Kind::NotOurs, tr("%1 ist kein JSON-Bericht von Kringelwert.").arg(label));
    const std::optional<std::int32_t> number = Whole(format);
    if (!number || *number < ReportFormat::Oldest || *number > ReportFormat::Current)
        throw ReportError(ReportError::Kind::UnknownFormat,
                          tr("%1 hat das Berichtsformat %2; gelesen werden die Formate %3 bis %4.")
                              .arg(label, FormatText(format.toDouble()))
                              .arg(ReportFormat::Oldest)
                              .arg(ReportFormat::Current));

    ReadReport r;
    r.format = *number;
    r.version = Text(report.value(K::Version));
    r.expectedFingerprint = report.value(K::ExpectedFingerprint).toString();
    const QJsonValue runs = report.value(K::Runs);
    if (runs.isArray()) {
        // Created before the loop, so that an empty list stays distinct from no list at all. An
        // entry that is no object still adds a run, with its figures unknown, which keeps the
        // count and the order.
        r.runs.emplace();
        for (const QJsonValue& value : runs.toArray())
            r.runs->push_back(RunOf(value.toObject()));
    }
    r.valid = Flag(report.value(K::Valid));
    const QJsonObject environment = report.value(K::Environment).toObject();
    r.environment = EnvironmentOf(environment);
    // The warnings are taken as the report states them, not worked out again from the
    // environment's figures.
    for (const QJsonValue& warning : environment.value(K::Warnings).toArray())
        r.warnings << warning.toString();
    r.clockAfterMHz = Whole(report.value(K::ClockMHz).toObject().value(K::After));
    r.build = BuildOf(report.value(K::Build).toObject());
    const QJsonValue allCore = report.value(K::AllCore);
    // The writer puts null here when there was no all-core measurement; that and an empty object
    // both leave the field unset.
    if (allCore.isObject() && !allCore.toObject().isEmpty())
        r.allCore = AllCore(allCore.toObject());
    for (const QJsonValue& row : report.value(K::References).toArray())
        r.references.push_back(Reference(row.toObject(), r.format));
    return r;
}

} // namespace kw
