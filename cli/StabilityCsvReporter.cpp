/*
 * Writes a stability result as CSV, with one row for each pairing of a processor and a unit of the
 * test. Write builds the whole text first and hands it over once; the two helpers turn missing
 * values into empty fields, so that unknown stays distinct from zero.
 */
#include "cli/StabilityCsvReporter.h"

#include "cli/CsvField.h"
#include "platform/linux/ProcessorTopology.h"

#include <cmath>

namespace kw {
namespace {

template <class T>
QString Whole(const std::optional<T>& value)
{
    return value ? QString::number(*value) : QString();
}

// Fixed decimals, as the JSON rounds them; QString::number is C locale whatever the user's.
QString Decimal(const std::optional<double>& value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals) : QString();
}

} // namespace

// The names must stay in step with the list in Write, which fills the columns by position alone.
const QString StabilityCsvReporter::Header = QStringLiteral(
    "processor,core,package,core_type,unit,unit_pictures,pictures,errors,tested_ms,first_error_after_ms,"
    "start_pictures_per_minute,end_pictures_per_minute,hottest_celsius,lowest_clock_mhz,throttle_events");

void StabilityCsvReporter::Write(const StabilityResult& r, const ReportContext&, TextOutput& out) const
{
    QString text = Header + QLatin1Char('\n');
    for (const ProcessorResult& p : r.processors) {
        // Only the unit and its picture count differ between a processor's rows. Its other figures
        // repeat, so adding up `pictures` over the rows counts them once per unit.
        for (const ArithmeticUnit unit : r.options.units) {
            // With a single unit the processor's total must be that unit's; with several, a
            // missing count is written as 0.
            const auto counted = p.picturesPerUnit.find(unit);
            // A journal from before the units counted the x87's pictures alone.
            const std::int64_t unitPictures = counted != p.picturesPerUnit.end() ? counted->second
                : r.options.units.size() == 1                                    ? p.pictures
                                                                                 : 0;
            text += CsvLine({QString::number(p.where.processor), Whole(p.where.core), Whole(p.where.package),
                             p.where.coreType ? ProcessorTopology::Key(*p.where.coreType) : QString(),
                             ArithmeticUnits::Key(unit), QString::number(unitPictures), QString::number(p.pictures),
                             QString::number(p.errors), QString::number(p.testedMs), Whole(p.firstErrorAfterMs),
                             Decimal(p.startRate, 3), Decimal(p.endRate, 3), Decimal(r.HottestFor(p.where), 1),
                             Decimal(p.lowestClockMHz, 0), Whole(p.throttleEvents)});
        }
    }
    out << text;
}

} // namespace kw
