/*
 * Builds the readable report of a session as one string and writes it to the output in a single
 * step at the end. `Write` puts the machine rows first, then the clock, the runs, the statistics,
 * the all-core part, the comparison and the outcome of the save. The all-core, comparison and save
 * parts appear only when the result has something for them. Small helpers pad the rows and put one
 * word in place of missing values.
 */
#include "cli/RunTextReporter.h"

#include "score/ReferenceMachines.h"
#include "bench/RunTexts.h"
#include "score/Scoring.h"
#include "report/NumberText.h"
#include "report/ReportWriter.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

// A median is whole unless it is the mean of two middle scores.
QString Median(double median)
{
    // A median of 900 prints as 900, while 900 and 901 average to 900.5, which keeps one decimal.
    // The cast loses no fraction, as only whole values reach it.
    return median == std::floor(median) ? QString::number(std::int64_t(median)) : NumberText::Decimal(median, 1);
}

QString Unknown()
{
    return RunTextReporter::tr("unbekannt");
}

QString YesNo(const std::optional<bool>& value)
{
    if (!value)
        return Unknown();
    return *value ? RunTextReporter::tr("ja") : RunTextReporter::tr("nein");
}

QString Row(const QString& label, const QString& value)
{
    // The label and its colon are padded on the right to 22 characters, then a space follows, so
    // values start in column 24. A longer label is not cut but pushes its value to the right.
    return QStringLiteral("%1 %2\n").arg(label + QLatin1Char(':'), -22).arg(value);
}

} // namespace

QString RunTextReporter::MachineRows(const MachineState& m, const BuildInfo& build)
{
    QString out;
    //: The labels of this table are at most 21 characters long.
    out += Row(RunTextReporter::tr("Prozessor"), m.processorModel.value_or(Unknown()));
    out += Row(RunTextReporter::tr("Prozessoren online"),
               m.onlineProcessors ? QString::number(*m.onlineProcessors) : Unknown());
    out += Row(RunTextReporter::tr("Taktregler"), m.governor.value_or(Unknown()));
    out +=
        Row(RunTextReporter::tr("Last (1 Minute)"), m.loadAverage ? NumberText::Decimal(*m.loadAverage, 2) : Unknown());
    out += Row(RunTextReporter::tr("Akkubetrieb"), YesNo(m.onBattery));
    out += Row(RunTextReporter::tr("Virtuelle Maschine"), YesNo(m.virtualMachine));
    out += Row(QStringLiteral("Build"),
               build.Line() + (build.Comparable() ? QString() : RunTextReporter::tr(" – nicht vergleichbar")));
    return out;
}

void RunTextReporter::Write(const SessionResult& r, const ReportContext& context, TextOutput& output) const
{
    const QString& version = context.version;
    const BuildInfo& build = context.build;
    QString out = RunTextReporter::tr("Kringelwert %1 – Messung ohne Fenster\n\n").arg(version);
    out += MachineRows(r.machine, build);
    out += Row(RunTextReporter::tr("Takt vor den Läufen"), RunTextReporter::tr("%1 MHz").arg(r.clockBeforeMHz));
    out += Row(RunTextReporter::tr("Takt nach den Läufen"), RunTextReporter::tr("%1 MHz").arg(r.clockAfterMHz));

    //: The head of the runs' table: run, time in ms, score, picture; the columns are 4, 9, 7 wide.
    out += RunTextReporter::tr("\nLauf   Zeit (ms)    Punkte   Bild\n");
    // Widths 4, 9 and 7 with three spaces between them match the heading, right-aligned: a score
    // of 920 gets four extra spaces in front. An invalid run keeps its row and score, and only the
    // last column tells it apart.
    for (const RunRecord& run : r.runs)
        out += QStringLiteral("%1   %2   %3   %4\n")
                   .arg(run.index, 4)
                   .arg(run.elapsedMs, 9)
                   .arg(run.score, 7)
                   .arg(run.valid ? RunTextReporter::tr("exakt") : RunTextReporter::tr("FALSCH – ungültig"));
    out += QLatin1Char('\n');

    // Empty statistics lead to the message below and also drop the comparison further down, which
    // needs a median.
    const auto stats = r.Statistics();
    if (stats) {
        out += Row(RunTextReporter::tr("Median"), Median(stats->median) + QStringLiteral(" Kw"));
        out += Row(RunTextReporter::tr("Minimum"), QStringLiteral("%1 Kw").arg(stats->minimum));
        out += Row(RunTextReporter::tr("Maximum"), QStringLiteral("%1 Kw").arg(stats->maximum));
        // The spread is optional within the statistics: the other figures can be there without it.
        out += Row(RunTextReporter::tr("Streuung (VK)"),
                   stats->spreadPercent ? NumberText::Decimal(*stats->spreadPercent, 2) + QStringLiteral(" %")
                                        : RunTextReporter::tr("– (erst ab zwei Läufen)"));
        const auto perGHz = r.ScorePerGHz();
        out += Row(RunTextReporter::tr("Punkte je GHz"), perGHz ? NumberText::Decimal(*perGHz, 1) : Unknown());
    } else {
        out += RunTextReporter::tr("Kein gültiger Lauf.\n");
    }

    if (r.allCore) {
        const AllCoreRecord& a = *r.allCore;
        // `%n` takes `a.threads` as the count, so that a translation can choose singular or
        // plural.
        out += RunTextReporter::tr("\nAlle Kerne (%n Zeichnungen gleichzeitig):\n", nullptr, a.threads);
        out += Row(RunTextReporter::tr("Wandzeit"),
                   RunTextReporter::tr("%1 ms, %2 ms je Bild").arg(a.wallMs).arg(a.msPerPicture));
        if (a.Valid()) {
            out += Row(RunTextReporter::tr("Mehrkernwert"), QStringLiteral("%1 Kw").arg(a.score));
            const auto ratio = r.PicturesPerSecondRatio();
            out += Row(RunTextReporter::tr("Bilder/s zu 1 Thread"), ratio ? NumberText::Decimal(*ratio, 2) : Unknown());
        } else {
            out += Row(RunTextReporter::tr("Mehrkernwert"),
                       RunTextReporter::tr("ungültig: %1 von %2 Bildern falsch").arg(a.wrongPictures).arg(a.threads));
        }
    }

    if (stats) {
        // The comparison panel of the window, with the median in the local line.
        const std::int32_t median = std::int32_t(stats->median);
        out += RunTextReporter::tr("\nVergleich wie im Fenster:\n");
        const QString local = RunTexts::LocalSystem(r.clockAfterMHz) + RunTextReporter::tr("%1 Punkte").arg(median);
        // Each line is a left-aligned text of 52 and a right-aligned number of 3; the last `%` is
        // followed by the line break, not a digit, so `arg` leaves it as a percent sign.
        out += QStringLiteral("  %1 %2%\n").arg(local, -52).arg(ReportWriter::GaugePercent(median), 3);
        for (const ReferenceMachine* row : ReferenceMachines::Rows())
            out += QStringLiteral("  %1 %2%\n").arg(row->Label(), -52).arg(row->GaugeValue(), 3);
    }

    const SaveRecord& s = r.save;
    if (s.requested) {
        out += QLatin1Char('\n');
        // The order decides which message wins: an error hides the rest, and `candidate` is tested
        // before the call to `NewBest` dereferences it.
        if (!s.error.isEmpty())
            out += RunTextReporter::tr("result.bh: nicht gespeichert (%1)\n").arg(s.error);
        else if (!s.candidate)
            out += RunTextReporter::tr("result.bh: kein gültiger Lauf, nichts gespeichert\n");
        else if (s.saved)
            out += RunTextReporter::tr("result.bh: neuer Bestwert gespeichert. %1\n")
                       .arg(RunTexts::NewBest(*s.candidate, r.clockAfterMHz));
        else
            out += RunTextReporter::tr("result.bh: kein neuer Bestwert (gespeichert sind %1 Kw)\n").arg(s.storedBefore);
    }
    output << out;
}

} // namespace kw
