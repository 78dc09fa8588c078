/*
 * Prints the ranking as a table, CSV, JSON or HTML page, or writes it as a set of files, or lists
 * the results it leaves out. ReadOptions turns the command line into settings_ and must have
 * accepted it before Run, which reads nothing but settings_ and its arguments. Run first refuses
 * output paths that would hit the database, then opens the database and builds one report that
 * feeds every output form. Refusals and write failures go to the error output with EX_CANTCREAT.
 */
#include "collector/RankingCommand.h"

#include "collector/ReportCheck.h"

#include "collector/CollectorDatabase.h"
#include "collector/EntryPages.h"
#include "collector/Nickname.h"
#include "collector/Plausibility.h"
#include "collector/RankingPageSet.h"
#include "collector/SharedOptions.h"
#include "collector/TerminalText.h"
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <sys/stat.h>

#include <sysexits.h>

namespace kw {
namespace {

// Made anew for each use, in the language in force.
struct OptionSet {
    QCommandLineOption csv{QStringLiteral("csv"), CollectorCommand::tr("Rangliste als CSV.")};
    QCommandLineOption json = SharedOptions::Json();
    QCommandLineOption html{QStringLiteral("html"),
                            CollectorCommand::tr("Rangliste als HTML-Seite in DATEI (\"-\": Standardausgabe)."),
                            CollectorCommand::tr("DATEI")};
    QCommandLineOption top{QStringLiteral("top"),
                           CollectorCommand::tr("rangliste: nur die ersten N Plätze (Gleichstände eingeschlossen)."),
                           QStringLiteral("N")};
    // Both spellings belong to one option, so ReadOptions finds it whichever the caller typed.
    QCommandLineOption csvLink{QStringList{QStringLiteral("csv-verweis"), QStringLiteral("csv-link")},
                               CollectorCommand::tr("--html: die Seite verweist auf die CSV-Fassung unter URL."),
                               QStringLiteral("URL")};
    QCommandLineOption jsonLink{QStringList{QStringLiteral("json-verweis"), QStringLiteral("json-link")},
                                CollectorCommand::tr("--html: die Seite verweist auf die JSON-Fassung unter URL."),
                                QStringLiteral("URL")};
    QCommandLineOption excluded{
        QStringList{QStringLiteral("unplausibel"), QStringLiteral("implausible")},
        CollectorCommand::tr("rangliste: die nicht gezählten Ergebnisse (unplausibel, ausgeblendet) mit Nummer.")};
    QCommandLineOption csvFile{QStringList{QStringLiteral("csv-datei"), QStringLiteral("csv-file")},
                               CollectorCommand::tr("--html DATEI: dieselbe Rangliste auch als CSV in CSV-DATEI."),
                               QStringLiteral("CSV-DATEI")};
    QCommandLineOption jsonFile{QStringList{QStringLiteral("json-datei"), QStringLiteral("json-file")},
                                CollectorCommand::tr("--html DATEI: dieselbe Rangliste auch als JSON in JSON-DATEI."),
                                QStringLiteral("JSON-DATEI")};
    QCommandLineOption reasons{
        QStringList{QStringLiteral("grund"), QStringLiteral("reasons")},
        CollectorCommand::tr("rangliste: in der Tabelle auch, warum ein Eintrag ungeprüft ist.")};
    QCommandLineOption pageRows{
        QStringList{QStringLiteral("je-seite"), QStringLiteral("per-page")},
        CollectorCommand::tr(
            "--html DATEI: höchstens N Einträge je Seite, weitere in DATEI-2, DATEI-3, … (Vorgabe 500)."),
        QStringLiteral("N")};
    QCommandLineOption language{
        QStringList{QStringLiteral("sprache"), QStringLiteral("language")},
        CollectorCommand::tr("--html: die Sprache der Seite, de oder en (Vorgabe de, unabhängig vom Gebietsschema)."),
        CollectorCommand::tr("SPRACHE")};
};

// Isolated on a terminal, so that a right-to-left name cannot reorder the line; plain text
// to a pipe or file carries no invisible characters.
QString Shown(const QString& nick, bool terminal)
{
    return terminal ? TerminalText::Isolated(nick) : nick;
}

// What the ranking leaves out, for the operator: the number to pass to einblenden, and why.
int Excluded(CollectorDatabase& db, TextOutput& out, bool terminal)
{
    // Reads Accepted() and not Candidates(): the candidate query drops hidden and clearly
    // implausible rows, the very ones to be listed here.
    const QList<RankingEntry> excluded = RankingRules::Excluded(db.Accepted());
    for (const RankingEntry& e : excluded) {
        QStringList why;
        // For example, score 100000 at 300 MHz allows 150000000 / 102000 = 1471 ms, so at most
        // 0.71 ticks per iteration where 1.80 are needed. Both figures follow the reader's locale.
        if (e.mark == RankingEntry::Mark::Implausible)
            why << CollectorCommand::tr("unplausibel (höchstens %1 Takte je Iteration, mindestens %2 möglich)")
                       .arg(QLocale().toString(Plausibility::TicksPerIteration(e.score, e.clockMHz), 'f', 2),
                            QLocale().toString(Plausibility::MinTicksPerIteration, 'f', 2));
        // Tested on its own, not as an alternative: a row can be implausible and hidden at once,
        // and the line then names both reasons, joined by a comma.
        if (e.hidden)
            why << CollectorCommand::tr("ausgeblendet");
        if (!e.checkNote.isEmpty())
            why << CollectorCommand::tr("Bericht nicht geprüft: %1").arg(ReportCheck::NoteShown(e.checkNote));
        // The name is cleaned, then fitted to 30, and isolated last, so that the fitting sees the
        // name alone and cannot cut off an isolating character. The address comes from a
        // stranger's mail too and goes through Printable.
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
    // canonicalFilePath() is empty for a file that does not exist, so a new file needs the way
    // through its folder below.
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // Only the folder is resolved and the bare file name put back. If the folder is missing as
    // well, the absolute path stands with its links unresolved.
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Why the page must not be written to `path`, or empty: never over the database or its
// journal, and only to a regular file or a new one.
QString PageRefusal(const QString& path, const DatabaseSettings& database)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, which would otherwise pass the next
    // test as a file yet to be made.
    if (info.isSymLink() && !info.exists())
        return CollectorCommand::tr("Der Verweis %1 zeigt ins Leere.").arg(path);
    if (info.exists() && !info.isFile())
        return CollectorCommand::tr("%1 ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe).").arg(path);
    // Only SQLite keeps its data in a file named here; with another kind of database there is no
    // path to compare.
    if (database.kind != DatabaseSettings::Kind::SQLite || database.sqliteFile.isEmpty())
        return QString();
    // Both sides are resolved before the comparison, so a relative path or a linked folder leading
    // to the database still yields the same string.
    const QString page = Resolved(path);
    const QString db = Resolved(database.sqliteFile);
    struct stat pageStat {};
    const bool pageExists = ::stat(QFile::encodeName(page).constData(), &pageStat) == 0;
    // The empty suffix stands for the database file itself, the others for the files SQLite keeps
    // beside it.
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

QList<QCommandLineOption> RankingCommand::Options() const
{
    const OptionSet o;
    return {o.csv,      o.json,    o.html,     o.top,     o.csvLink,  o.jsonLink,
            o.excluded, o.csvFile, o.jsonFile, o.reasons, o.pageRows, o.language};
}

// Returns the refusal to show, or nullopt when all options are accepted. The first failing check
// ends the reading, so after a refusal settings_ is only partly filled.
std::optional<QString> RankingCommand::ReadOptions(const QCommandLineParser& parser, const CollectorContext&)
{
    const OptionSet o;
    settings_.csv = parser.isSet(o.csv);
    settings_.json = parser.isSet(o.json);
    settings_.html = parser.value(o.html);
    settings_.excluded = parser.isSet(o.excluded);
    settings_.reasons = parser.isSet(o.reasons);
    if (parser.isSet(o.pageRows)) {
        bool ok = false;
        // toInt() gives 0 and clears ok for text that is no number or does not fit an int; "0" and
        // "-3" parse but fail the sign test. Without the option the default in settings_ stays.
        settings_.ranking.pageRows = parser.value(o.pageRows).toInt(&ok);
        if (!ok || settings_.ranking.pageRows <= 0)
            return CollectorCommand::tr("--je-seite braucht eine positive ganze Zahl.");
    }
    if (parser.isSet(o.top)) {
        bool ok = false;
        settings_.ranking.top = parser.value(o.top).toInt(&ok);
        if (!ok || settings_.ranking.top <= 0)
            return CollectorCommand::tr("--top braucht eine positive ganze Zahl.");
    }
    // Each refusal names its option in the reader's language.
    const auto linkAccepted = [&](const QCommandLineOption& option, QString& link) {
        // An option not given is accepted and leaves the link as it was.
        if (!parser.isSet(option))
            return true;
        link = parser.value(option);
        const QUrl url(link, QUrl::StrictMode);
        // An empty scheme is a relative path such as "liste.csv". Any other scheme, "javascript"
        // for instance, is refused, since the link ends up on a page that others open. QUrl lowers
        // the case of the scheme, so "HTTPS:" passes as well; an empty value is no valid URL.
        return url.isValid()
            && (url.scheme().isEmpty() || url.scheme() == QLatin1String("http")
                || url.scheme() == QLatin1String("https"));
    };
    if (!linkAccepted(o.csvLink, settings_.ranking.csvLink))
        return CollectorCommand::tr("--csv-verweis braucht eine http(s)-Adresse oder einen relativen Pfad.");
    if (!linkAccepted(o.jsonLink, settings_.ranking.jsonLink))
        return CollectorCommand::tr("--json-verweis braucht eine http(s)-Adresse oder einen relativen Pfad.");
    if (parser.isSet(o.language)) {
        const QString code = parser.value(o.language);
        // "de" needs no assignment, as it is the default; it is only kept from being refused.
        if (code == QLatin1String("en"))
            settings_.ranking.language = Language::English;
        else if (code != QLatin1String("de"))
            return CollectorCommand::tr("--sprache braucht de oder en, nicht „%1“.")
                .arg(RankingReport::Printable(code));
    }
    settings_.csvFile = parser.value(o.csvFile);
    settings_.jsonFile = parser.value(o.jsonFile);
    // The extra files accompany a page written to a file, so "--html -" does not satisfy this. The
    // options are tested by isSet, so one given with an empty value is refused too.
    if ((parser.isSet(o.csvFile) || parser.isSet(o.jsonFile))
        && (settings_.html.isEmpty() || settings_.html == QLatin1String("-")))
        return CollectorCommand::tr("--csv-datei und --json-datei gelten nur mit --html DATEI.");
    // Each flag counts as 0 or 1: --csv with --json adds up to 2 and is refused, while a sum of 0
    // means the table.
    if (int(settings_.csv) + int(settings_.json) + int(parser.isSet(o.html)) > 1)
        return CollectorCommand::tr("--csv, --json und --html schließen einander aus.");
    return std::nullopt;
}

int RankingCommand::Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    const bool toFile = !settings_.html.isEmpty() && settings_.html != QLatin1String("-");
    if (toFile) {
        // All three targets are checked before the database is opened and before anything is
        // written, so a bad CSV path does not leave a new page behind. Files not asked for have an
        // empty path and are skipped.
        for (const QString& path : {settings_.html, settings_.csvFile, settings_.jsonFile})
            if (const QString refusal = path.isEmpty() ? QString() : PageRefusal(path, call.database);
                !refusal.isEmpty()) {
                err.Line(QStringLiteral("kringelwert-sammler: %1").arg(RankingReport::Printable(refusal)));
                return EX_CANTCREAT;
            }
    }
    CollectorDatabase db(call.database);
    // Takes the place of the ranking: no report is built and no file written.
    if (settings_.excluded)
        return Excluded(db, out, context.outIsTerminal);
    // The candidate rows are enough here, since they include every row the exact rules could
    // choose for an address; RankingRules makes the final choice.
    const RankingReport report(RankingRules::Ranking(db.Candidates()), db.TagKey(), context.now(), settings_.ranking);
    if (toFile) {
        // The entries' own pages first, so that no answer's link waits for the set; those of
        // entries no longer ranked go with them.
        if (const auto failed = EntryPages::Write(report, QFileInfo(settings_.html).absolutePath(),
                                                  QFileInfo(settings_.html).fileName(), settings_.ranking.language,
                                                  [&db](qint64 id) { return db.Report(id); })) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 lässt sich nicht schreiben: %2")
                         .arg(RankingReport::Printable(failed->path), failed->why));
            return EX_CANTCREAT;
        }
        // The same check goes along to the page set, which can put it to paths not known above,
        // such as those of DATEI-2 and DATEI-3.
        const auto refusal = [&](const QString& path) { return PageRefusal(path, call.database); };
        // The entry pages have been dealt with by now, so a failure here ends the command with
        // those already changed on disk.
        if (const auto failed =
                RankingPageSet::Write(report, settings_.html, settings_.csvFile, settings_.jsonFile, refusal)) {
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 lässt sich nicht schreiben: %2")
                         .arg(RankingReport::Printable(failed->path), failed->why));
            return EX_CANTCREAT;
        }
        return EX_OK;
    }
    // JSON and CSV go out piece by piece, as they go into files; a failed write stops them.
    const auto toOut = [&out](QByteArrayView bytes) {
        // The view does not own its bytes, so they are copied into an array for the stream.
        out << bytes.toByteArray();
        return !out.Failed();
    };
    // ReadOptions lets at most one output form through. A page name still set here can only be
    // "-", because the branch for files has returned.
    if (settings_.html.isEmpty() && settings_.json)
        report.WriteJson(toOut);
    else if (settings_.html.isEmpty() && settings_.csv)
        report.WriteCsv(toOut);
    else
        out << (!settings_.html.isEmpty() ? report.Html() : report.Table(context.outIsTerminal, settings_.reasons));
    return EX_OK;
}

} // namespace kw
