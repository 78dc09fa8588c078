/*
 * Takes one accepted result out of the ranking or puts it back, as the constructor's flag says. A
 * bad number, a missing database and an unknown entry each end with an exit code of their own.
 */
#include "collector/HideCommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/RankingReport.h"

#include <QFileInfo>

#include <sysexits.h>

namespace kw {

int HideCommand::Run(const Invocation& call, const CollectorContext&, TextOutput& out, TextOutput& err)
{
    const std::optional<qint64> id = EntryNumber(call.arguments[0], err);
    if (!id)
        return EX_USAGE;
    // Changes an entry, but never makes a database where there is none.
    if (call.database.kind == DatabaseSettings::Kind::SQLite && !QFileInfo::exists(call.database.sqliteFile)) {
        err.Line(
            CollectorCommand::tr("kringelwert-sammler: Die Datenbank %1 gibt es nicht.").arg(call.database.sqliteFile));
        return EX_NOINPUT;
    }
    CollectorDatabase db(call.database);
    // False means that no accepted result has this number; nothing is reported as changed then.
    if (!db.SetHidden(*id, hide_)) {
        err.Line(CollectorCommand::tr("kringelwert-sammler: kein angenommenes Ergebnis Nr. %1.")
                     .arg(RankingReport::Printable(call.arguments[0])));
        return EX_DATAERR;
    }
    out.Line(hide_ ? CollectorCommand::tr("Nr. %1 ist ausgeblendet.").arg(*id)
                   : CollectorCommand::tr("Nr. %1 ist wieder sichtbar.").arg(*id));
    return EX_OK;
}

} // namespace kw
