// rangliste: the ranking as a table, CSV, JSON or page, or what it leaves out.
#include "collector/ReportCheck.h"
#include "collector/Subcommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/EntryPages.h"
#include "collector/Nickname.h"
#include "collector/Plausibility.h"
#include "collector/RankingPageSet.h"
#include "collector/TerminalText.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <sys/stat.h>

#include <sysexits.h>

namespace kw {
namespace {

// Isolated on a terminal, so that a right-to-left name cannot reorder the line; plain text
// to a pipe or file carries no invisible characters.
QString Shown(const QString& nick, bool terminal)
{
    return terminal ? TerminalText::Isolated(nick) : nick;
}

// What the ranking leaves out, for the operator: the number to pass to einblenden, and why.
int Excluded(CollectorDatabase& db, TextOutput& out, bool terminal)
{
    const QList<RankingEntry> excluded = RankingRules::Excluded(db.Accepted());
    for (const RankingEntry& e : excluded) {
        QStringList why;
        if (e.mark == RankingEntry::Mark::Implausible)
            why << CollectorCommand::tr("unplausibel (höchstens %1 Takte je Iteration, mindestens %2 möglich)")
                       .arg(QLocale().toString(Plausibility::TicksPerIteration(e.score, e.clockMHz), 'f', 2),
                            QLocale().toString(Plausibility::MinTicksPerIteration, 'f', 2));
        if (e.hidden)
            why << CollectorCommand::tr("ausgeblendet");
        if (!e.checkNote.isEmpty())
            why << CollectorCommand::tr("Bericht nicht geprüft: %1").arg(ReportCheck::NoteShown(e.checkNote));
        out.Line(CollectorCommand::tr("Nr. %1  %2  %3  %4  %5 Kw @ %6 MHz\n    %7")
                     .arg(QString::number(e.id), e.receivedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                          Shown(TerminalText::Fitted(Nickname::Clean(e.nickname), 30), terminal),
                          RankingReport::Printable(e.address), QString::number(e.score), QString::number(e.clockMHz),
                          why.join(QStringLiteral(", "))));
    }
    if (excluded.isEmpty())
        out.Line(CollectorCommand::tr("Keine unplausiblen oder ausgeblendeten Ergebnisse."));
    return EX_OK;
}

// The path with its links and ".." resolved, also for a file yet to be made.
QString Resolved(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Why the page must not be written to `path`, or empty: never over the database or its
// journal, and only to a regular file or a new one.
QString PageRefusal(const QString& path, const DatabaseSettings& database)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return CollectorCommand::tr("Der Verweis %1 zeigt ins Leere.").arg(path);
    if (info.exists() && !info.isFile())
        return CollectorCommand::tr("%1 ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe).").arg(path);
    if (database.kind != DatabaseSettings::Kind::SQLite || database.sqliteFile.isEmpty())
        return QString();
    const QString page = Resolved(path);
    const QString db = Resolved(database.sqliteFile);
    struct stat pageStat {};
    const bool pageExists = ::stat(QFile::encodeName(page).constData(), &pageStat) == 0;
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        struct stat dbStat {};
        // A hard link is the same file under another name.
        const bool same = page == db + suffix
            || (pageExists && ::stat(QFile::encodeName(db + suffix).constData(), &dbStat) == 0
                && pageStat.st_dev == dbStat.st_dev && pageStat.st_ino == dbStat.st_ino);
        if (same)
            return CollectorCommand::tr(
                       "%1 ist die Datenbank selbst oder ihr Journal; die Seite würde sie überschreiben.")
                .arg(path);
    }
    return QString();
}

} // namespace

int Ranking(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    const bool toFile = !call.html.isEmpty() && call.html != QLatin1String("-");
    if (toFile) {
        for (const QString& path : {call.html, call.csvFile, call.jsonFile})
            if (const QString refusal = path.isEmpty() ? QString() : PageRefusal(path, call.database);
                !refusal.isEmpty()) {
                err.Line(QStringLiteral("kringelwert-sammler: %1").arg(RankingReport::Printable(refusal)));
                return EX_CANTCREAT;
            }
    }
    CollectorDatabase db(call.database);
    if (call.excluded)
        return Excluded(db, out, context.outIsTerminal);
    const RankingReport report(RankingRules::Ranking(db.Candidates()), db.TagKey(), context.now(), call.ranking);
    if (toFile) {
        // The entries' own pages first, so that no answer's link waits for the set; those of
        // entries no longer ranked go with them.
        if (const auto failed =
                EntryPages::Write(report, QFileInfo(call.html).absolutePath(), QFileInfo(call.html).fileName(),
                                  call.ranking.language, [&db](qint64 id) { return db.Report(id); })) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 lässt sich nicht schreiben: %2")
                         .arg(RankingReport::Printable(failed->path), failed->why));
            return EX_CANTCREAT;
        }
        const auto refusal = [&](const QString& path) { return PageRefusal(path, call.database); };
        if (const auto failed = RankingPageSet::Write(report, call.html, call.csvFile, call.jsonFile, refusal)) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 lässt sich nicht schreiben: %2")
                         .arg(RankingReport::Printable(failed->path), failed->why));
            return EX_CANTCREAT;
        }
        return EX_OK;
    }
    // JSON and CSV go out piece by piece, as they go into files; a failed write stops them.
    const auto toOut = [&out](QByteArrayView bytes) {
        out << bytes.toByteArray();
        return !out.Failed();
    };
    if (call.html.isEmpty() && call.json)
        report.WriteJson(toOut);
    else if (call.html.isEmpty() && call.csv)
        report.WriteCsv(toOut);
    else
        out << (!call.html.isEmpty() ? report.Html() : report.Table(context.outIsTerminal, call.reasons));
    return EX_OK;
}

} // namespace kw
