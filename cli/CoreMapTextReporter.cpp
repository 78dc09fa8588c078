/*
 * Lays the core map out as a table under the machine's rows, one line per processor, followed by
 * the spread, a note on an interrupted map and the list of processors with a wrong picture. The
 * whole text is gathered in a string and written at the end. Small helpers turn each optional
 * value into its cell, with a dash where nothing is known.
 */
#include "cli/CoreMapTextReporter.h"

#include "cli/RunTextReporter.h"
#include "report/NumberText.h"

#include <QLocale>
#include <QStringList>

namespace kw {
namespace {

QString Dash()
{
    return QStringLiteral("–");
}

QString Siblings(const LogicalProcessor& p)
{
    QStringList names;
    for (const int s : p.siblings)
        names << QString::number(s);
    return names.isEmpty() ? Dash() : names.join(QLatin1Char(','));
}

QString TypeText(const LogicalProcessor& p)
{
    if (!p.coreType)
        return Dash();
    return *p.coreType == CoreType::Performance ? CoreMapTextReporter::tr("Leistung")
                                                : CoreMapTextReporter::tr("Effizienz");
}

// The hint of a preferred core: the highest clock, else CPPC's highest performance.
QString HintText(const LogicalProcessor& p)
{
    // Whole division turns kHz into MHz: 5250000 becomes 5250, and a remainder below 1 MHz is
    // dropped.
    if (p.maxClockKHz)
        return QStringLiteral("%1 MHz").arg(QLocale().toString(*p.maxClockKHz / 1000));
    if (p.highestPerf)
        return QStringLiteral("CPPC %1").arg(*p.highestPerf);
    return Dash();
}

} // namespace

void CoreMapTextReporter::Write(const CoreMapResult& r, const ReportContext& context, TextOutput& output) const
{
    QString out = CoreMapTextReporter::tr("Kringelwert %1 – Kernkarte\n\n").arg(context.version);
    out += RunTextReporter::MachineRows(context.machine, context.build);
    //: The head of the per-processor table; each column keeps its German width.
    out += CoreMapTextReporter::tr(
        "\n CPU  Kern  Paket  SMT-Geschwister  Kernart    höchster Takt   Zeit (ms)  Punktwert\n");
    for (const CoreMapEntry& e : r.entries) {
        QString mark;
        // A wrong picture comes first, so its line never carries the mark of the fastest or
        // slowest.
        if (!e.drawing.exact)
            mark = CoreMapTextReporter::tr("FALSCHES BILD");
        else if (e.fastest)
            mark = CoreMapTextReporter::tr("← schnellster");
        else if (e.slowest)
            mark = CoreMapTextReporter::tr("← langsamster");
        // A positive width aligns right, the negative one of the core type aligns left. The widths
        // belong to the heading above; changing one side alone shifts the columns.
        QString line = QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9")
                           .arg(e.where.processor, 4)
                           .arg(e.where.core ? QString::number(*e.where.core) : Dash(), 4)
                           .arg(e.where.package ? QString::number(*e.where.package) : Dash(), 5)
                           .arg(Siblings(e.where), 15)
                           .arg(TypeText(e.where), -9)
                           .arg(HintText(e.where), 14)
                           .arg(QLocale().toString(qint64(e.drawing.elapsedMs)), 10)
                           .arg(e.drawing.exact && r.Scored() ? QLocale().toString(e.score) : Dash(), 9)
                           .arg(mark);
        // Without a mark the line would end in the two spaces that stand before %9.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    if (r.spreadPercent)
        out += CoreMapTextReporter::tr("\nStreuung: Der langsamste Prozessor braucht %1 % länger als der schnellste.\n")
                   .arg(NumberText::Decimal(*r.spreadPercent, 1));
    if (r.interrupted)
        out += CoreMapTextReporter::tr("Abgebrochen: Die Karte zeigt nur die Prozessoren bis dahin.\n");
    // Gathered in a second pass, so that one sentence at the end names every processor whose time
    // does not count, however long the table is.
    QStringList wrong;
    for (const CoreMapEntry& e : r.entries)
        if (!e.drawing.exact)
            wrong << QStringLiteral("CPU %1").arg(e.where.processor);
    if (!wrong.isEmpty())
        out +=
            CoreMapTextReporter::tr("\nErgebnis: NICHT bestanden – falsches Bild auf %1; diese Zeiten zählen nicht.\n")
                .arg(wrong.join(QStringLiteral(", ")));
    output << out;
}

} // namespace kw
