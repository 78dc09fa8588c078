/*
 * Supplies what subcommands share: a ReadOptions for those that read no options, and the reading
 * of entry numbers.
 */
#include "collector/Subcommand.h"

#include "collector/RankingReport.h"

#include <algorithm>

namespace kw {

Subcommand::~Subcommand() = default;

std::optional<QString> Subcommand::ReadOptions(const QCommandLineParser&, const CollectorContext&)
{
    return std::nullopt;
}

std::optional<qint64> Subcommand::EntryNumber(const QString& text, TextOutput& err)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // toLongLong alone would also take "+5" or " 5", which the digit test refuses; `ok` refuses
    // numbers beyond 64 bits.
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (ok && digits && number >= 1)
        return number;
    err.Line(CollectorCommand::tr("kringelwert-sammler: „%1“ ist keine Nummer (eine ganze Zahl ab 1).")
                 .arg(RankingReport::Printable(text)));
    return std::nullopt;
}

} // namespace kw
