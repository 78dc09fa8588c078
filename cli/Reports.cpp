/*
 * Turns a finished headless measurement into a table for people and into an indented JSON
 * document. Text and Json both start from the same SessionResult and ask it for statistics and
 * ratios instead of computing them; they differ in rounding and in how a gap shows: a word such as
 * "unbekannt" in the table, null in the JSON. MachineRows and EnvironmentJson present the machine
 * state in the two forms, and GaugePercent gives both the same gauge figure. No state is kept
 * between calls, and the finished text or bytes go back to the caller, who does the output.
 */
#include "cli/Reports.h"

#include "bench/ReferenceMachines.h"
#include "bench/RunTexts.h"
#include "bench/Scoring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

// A median is whole unless it is the mean of two middle scores.
QString Median(double median)
{
    // 4120.0 prints as 4120, and 4120.5 keeps its one decimal.
    return median == std::floor(median) ? QString::number(std::int64_t(median)) : Reports::Decimal(median, 1);
}

QString Unknown()
{
    return Reports::tr("unbekannt");
}

QString YesNo(const std::optional<bool>& value)
{
    if (!value)
        return Unknown();
    return *value ? Reports::tr("ja") : Reports::tr("nein");
}

// Rounds by scaling: 2.3456 with two decimals becomes 234.56, then 235, then 2.35.
double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Keeps the key in the document when the value is missing. The explicit Null matters: QJsonObject
// drops a member whose value is Undefined. `convert` runs only on a value that is there.
template <class T, class F>
QJsonValue OrNull(const std::optional<T>& value, F&& convert)
{
    return value ? QJsonValue(convert(*value)) : QJsonValue(QJsonValue::Null);
}

// The negative width pads on the right: a label of up to 21 characters plus its colon fills 22
// columns, and the values line up behind it. A longer label is not cut but pushes its value out of
// line. The label must not contain a place marker such as %1, since the second arg() would fill
// that one first.
QString Row(const QString& label, const QString& value)
{
    return QStringLiteral("%1 %2\n").arg(label + QLatin1Char(':'), -22).arg(value);
}

} // namespace

// Fixed notation, so the number of decimals is constant and trailing zeros stay: 2.5 with two
// decimals gives 2,50 in German and 2.50 in English.
QString Reports::Decimal(double value, int decimals)
{
    // The language's own decimal sign: English where the English translation is in force
    // (it sets the default locale), else German, the program's own language.
    QLocale locale = QLocale().language() == QLocale::English ? QLocale() : QLocale(QLocale::German, QLocale::Germany);
    // Without this, 12345.6 would appear as 12.345,6 in German, while the whole numbers of the
    // table, made by QString::number and arg(), carry no group separator.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// Prints the same seven rows for any machine: a reading that could not be had shows as unknown
// instead of dropping its row.
QString Reports::MachineRows(const MachineState& m, const BuildInfo& build)
{
    QString out;
    //: The labels of this table are at most 21 characters long.
    out += Row(Reports::tr("Prozessor"), m.processorModel.value_or(Unknown()));
    out +=
        Row(Reports::tr("Prozessoren online"), m.onlineProcessors ? QString::number(*m.onlineProcessors) : Unknown());
    out += Row(Reports::tr("Taktregler"), m.governor.value_or(Unknown()));
    out += Row(Reports::tr("Last (1 Minute)"), m.loadAverage ? Decimal(*m.loadAverage, 2) : Unknown());
    out += Row(Reports::tr("Akkubetrieb"), YesNo(m.onBattery));
    out += Row(Reports::tr("Virtuelle Maschine"), YesNo(m.virtualMachine));
    // The remark is appended to the build's own line, so a build that is not comparable is marked
    // without an additional row.
    out += Row(QStringLiteral("Build"),
               build.Line() + (build.Comparable() ? QString() : Reports::tr(" – nicht vergleichbar")));
    return out;
}

// The machine state for programs. A missing reading becomes null, and the warnings go out as keys,
// not as translated sentences.
QJsonObject Reports::EnvironmentJson(const MachineState& m)
{
    // Generic because the optionals hold different types; QJsonValue's constructors do the
    // conversion.
    const auto identity = [](const auto& v) { return v; };
    return QJsonObject{
        {QStringLiteral("processor_model"), OrNull(m.processorModel, identity)},
        {QStringLiteral("online_processors"), OrNull(m.onlineProcessors, identity)},
        {QStringLiteral("governor"), OrNull(m.governor, identity)},
        {QStringLiteral("load_average_1min"), OrNull(m.loadAverage, identity)},
        {QStringLiteral("on_battery"), OrNull(m.onBattery, identity)},
        {QStringLiteral("virtual_machine"), OrNull(m.virtualMachine, identity)},
        {QStringLiteral("warnings"), QJsonArray::fromStringList(m.WarningKeys())},
    };
}

// `comparable` is the same verdict that MachineRows turns into a remark.
QJsonObject Reports::BuildJson(const BuildInfo& build)
{
    return QJsonObject{
        {QStringLiteral("type"), build.type},
        {QStringLiteral("compiler"), build.compiler},
        {QStringLiteral("optimized"), build.optimized},
        {QStringLiteral("sanitized"), build.sanitized},
        {QStringLiteral("comparable"), build.Comparable()},
    };
}

// A negative score never reaches GaugeValue and counts as 0. The clamp then holds the result
// within 0 to 100, which fits the three-character column of the table: a gauge value of 130 would
// show as 100.
int Reports::GaugePercent(std::int32_t score)
{
    return std::clamp(score < 0 ? 0 : Scoring::GaugeValue(score), 0, 100);
}

// Builds the table from top to bottom. The statistics and the comparison need valid runs, the
// multi-core part needs an all-core record, and the last part appears only if saving was
// requested.
QString Reports::Text(const SessionResult& r, const QString& version, const BuildInfo& build)
{
    QString out = Reports::tr("Kringelwert %1 – Messung ohne Fenster\n\n").arg(version);
    out += MachineRows(r.machine, build);
    out += Row(Reports::tr("Takt vor den Läufen"), Reports::tr("%1 MHz").arg(r.clockBeforeMHz));
    out += Row(Reports::tr("Takt nach den Läufen"), Reports::tr("%1 MHz").arg(r.clockAfterMHz));

    //: The head of the runs' table: run, time in ms, score, picture; the columns are 4, 9, 7 wide.
    out += Reports::tr("\nLauf   Zeit (ms)    Punkte   Bild\n");
    // Positive widths align to the right. With the three blanks between the columns they match the
    // heading, so a change of a width here needs the same change there, in the translations too.
    // Wrong runs are listed as well, with their score.
    for (const RunRecord& run : r.runs)
        out += QStringLiteral("%1   %2   %3   %4\n")
                   .arg(run.index, 4)
                   .arg(run.elapsedMs, 9)
                   .arg(run.score, 7)
                   .arg(run.valid ? Reports::tr("exakt") : Reports::tr("FALSCH – ungültig"));
    out += QLatin1Char('\n');

    // Empty when there is no figure to show; then one sentence replaces the rows and the
    // comparison below is left out.
    const auto stats = r.Statistics();
    if (stats) {
        out += Row(Reports::tr("Median"), Median(stats->median) + QStringLiteral(" Kw"));
        out += Row(Reports::tr("Minimum"), QStringLiteral("%1 Kw").arg(stats->minimum));
        out += Row(Reports::tr("Maximum"), QStringLiteral("%1 Kw").arg(stats->maximum));
        // The spread can be missing although the other statistics exist, as with a single run.
        out += Row(Reports::tr("Streuung (VK)"),
                   stats->spreadPercent ? Decimal(*stats->spreadPercent, 2) + QStringLiteral(" %")
                                        : Reports::tr("– (erst ab zwei Läufen)"));
        const auto perGHz = r.ScorePerGHz();
        out += Row(Reports::tr("Punkte je GHz"), perGHz ? Decimal(*perGHz, 1) : Unknown());
    } else {
        out += Reports::tr("Kein gültiger Lauf.\n");
    }

    if (r.allCore) {
        const AllCoreRecord& a = *r.allCore;
        // %n is replaced by the thread count, which also selects the plural form in a translation.
        out += Reports::tr("\nAlle Kerne (%n Zeichnungen gleichzeitig):\n", nullptr, a.threads);
        out += Row(Reports::tr("Wandzeit"), Reports::tr("%1 ms, %2 ms je Bild").arg(a.wallMs).arg(a.msPerPicture));
        // A score is shown only if the pictures were right. Otherwise the row keeps its label and
        // tells how many were wrong, for example 3 of 16.
        if (a.Valid()) {
            out += Row(Reports::tr("Mehrkernwert"), QStringLiteral("%1 Kw").arg(a.score));
            const auto ratio = r.PicturesPerSecondRatio();
            out += Row(Reports::tr("Bilder/s zu 1 Thread"), ratio ? Decimal(*ratio, 2) : Unknown());
        } else {
            out += Row(Reports::tr("Mehrkernwert"),
                       Reports::tr("ungültig: %1 von %2 Bildern falsch").arg(a.wrongPictures).arg(a.threads));
        }
    }

    // The cast below drops the half of a median between two scores: 4120.5 appears as 4120 here
    // and goes into the gauge as 4120, while the median row above shows the half.
    if (stats) {
        // The comparison panel of the window, with the median in the local line.
        const std::int32_t median = std::int32_t(stats->median);
        out += Reports::tr("\nVergleich wie im Fenster:\n");
        const QString local = RunTexts::LocalSystem(r.clockAfterMHz) + Reports::tr("%1 Punkte").arg(median);
        // The last percent sign is printed as it is, because no digit follows it. The reference
        // rows use the same widths, so the percentages stand in one column.
        out += QStringLiteral("  %1 %2%\n").arg(local, -52).arg(GaugePercent(median), 3);
        for (const ReferenceMachine* row : ReferenceMachines::Rows())
            out += QStringLiteral("  %1 %2%\n").arg(row->Label(), -52).arg(row->GaugeValue(), 3);
    }

    // The order of the tests counts: an error is reported before anything else, then the lack of a
    // valid run, and only then whether the candidate was saved. The last branch is thus reached
    // only with a candidate and without an error, and names the score that stayed.
    const SaveRecord& s = r.save;
    if (s.requested) {
        out += QLatin1Char('\n');
        if (!s.error.isEmpty())
            out += Reports::tr("result.bh: nicht gespeichert (%1)\n").arg(s.error);
        else if (!s.candidate)
            out += Reports::tr("result.bh: kein gültiger Lauf, nichts gespeichert\n");
        else if (s.saved)
            out += Reports::tr("result.bh: neuer Bestwert gespeichert. %1\n")
                       .arg(RunTexts::NewBest(*s.candidate, r.clockAfterMHz));
        else
            out += Reports::tr("result.bh: kein neuer Bestwert (gespeichert sind %1 Kw)\n").arg(s.storedBefore);
    }
    return out;
}

// Builds the document part by part and joins the parts at the end. Figures that could not be had
// are null, so a reader finds the same top-level keys in any report.
QByteArray Reports::Json(const SessionResult& r, const QString& version, const QByteArray& expectedFingerprint,
                         const BuildInfo& build)
{
    const QJsonObject environment = EnvironmentJson(r.machine);

    QJsonArray runs;
    // All runs go in, the wrong ones too, marked by `valid`. A default QJsonValue is null, which
    // stands for an unknown processor.
    for (const RunRecord& run : r.runs)
        runs.append(QJsonObject{
            {QStringLiteral("run"), run.index},
            {QStringLiteral("elapsed_ms"), qint64(run.elapsedMs)},
            {QStringLiteral("score"), run.score},
            {QStringLiteral("valid"), run.valid},
            {QStringLiteral("fingerprint"), QString::fromLatin1(run.fingerprint)},
            {QStringLiteral("processor"), run.processor ? QJsonValue(*run.processor) : QJsonValue()},
        });

    const auto stats = r.Statistics();
    const auto rounded2 = [](double v) { return Rounded(v, 2); };
    // Without statistics the count is 0 and the scores are null, so that no reader takes a missing
    // score for a score of 0. The spread needs two tests, since it is an optional inside an
    // optional. The median keeps its half here, but the gauge is taken from the truncated value,
    // as in the table.
    QJsonObject summary{
        {QStringLiteral("valid_runs"), stats ? stats->count : 0},
        {QStringLiteral("median_score"), stats ? QJsonValue(stats->median) : QJsonValue()},
        {QStringLiteral("min_score"), stats ? QJsonValue(stats->minimum) : QJsonValue()},
        {QStringLiteral("max_score"), stats ? QJsonValue(stats->maximum) : QJsonValue()},
        {QStringLiteral("spread_percent"), stats ? OrNull(stats->spreadPercent, rounded2) : QJsonValue()},
        {QStringLiteral("score_per_ghz"), OrNull(r.ScorePerGHz(), rounded2)},
        {QStringLiteral("gauge_percent"), stats ? QJsonValue(GaugePercent(std::int32_t(stats->median))) : QJsonValue()},
    };

    // Stays null when no all-core measurement was made.
    QJsonValue allCore;
    if (r.allCore) {
        const AllCoreRecord& a = *r.allCore;
        // Unlike the table, this gives the score even if pictures were wrong; a reader has to
        // check `valid` first.
        allCore = QJsonObject{
            {QStringLiteral("threads"), a.threads},
            {QStringLiteral("wall_ms"), qint64(a.wallMs)},
            {QStringLiteral("ms_per_picture"), qint64(a.msPerPicture)},
            {QStringLiteral("score"), a.score},
            {QStringLiteral("pictures_per_second_ratio"), OrNull(r.PicturesPerSecondRatio(), rounded2)},
            {QStringLiteral("valid"), a.Valid()},
            {QStringLiteral("wrong_pictures"), a.wrongPictures},
        };
    }

    // A reference without a positive score gets null there but keeps its gauge value.
    QJsonArray references;
    for (const ReferenceMachine* row : ReferenceMachines::Rows())
        references.append(QJsonObject{
            {QStringLiteral("name"), row->label},
            {QStringLiteral("score"), row->score > 0 ? QJsonValue(row->score) : QJsonValue()},
            {QStringLiteral("gauge_percent"), row->GaugeValue()},
        });

    const SaveRecord& s = r.save;
    // The earlier score is given only if saving was requested, had a candidate and met no error. A
    // stored 0 also becomes null.
    const QJsonObject save{
        {QStringLiteral("requested"), s.requested},
        {QStringLiteral("saved"), s.saved},
        {QStringLiteral("stored_score_before"),
         s.requested && s.candidate && s.error.isEmpty() && s.storedBefore != 0 ? QJsonValue(s.storedBefore)
                                                                                : QJsonValue()},
        {QStringLiteral("error"), s.error.isEmpty() ? QJsonValue() : QJsonValue(s.error)},
    };

    // `valid` is the session's own verdict on its pictures and is separate from the number of
    // valid runs in the summary.
    const QJsonObject document{
        {QStringLiteral("format"), JsonFormat},
        {QStringLiteral("program"), QStringLiteral("kringelwert")},
        {QStringLiteral("version"), version},
        {QStringLiteral("build"), BuildJson(build)},
        {QStringLiteral("iteration_limit"), Scoring::IterationLimit},
        {QStringLiteral("expected_fingerprint"), QString::fromLatin1(expectedFingerprint)},
        {QStringLiteral("environment"), environment},
        {QStringLiteral("clock_mhz"),
         QJsonObject{{QStringLiteral("before"), r.clockBeforeMHz}, {QStringLiteral("after"), r.clockAfterMHz}}},
        {QStringLiteral("runs"), runs},
        {QStringLiteral("summary"), summary},
        {QStringLiteral("all_core"), allCore},
        {QStringLiteral("references"), references},
        {QStringLiteral("save"), save},
        {QStringLiteral("valid"), r.AllPicturesExact()},
    };
    // Qt writes UTF-8 here, so the bytes can go out without further encoding.
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace kw
