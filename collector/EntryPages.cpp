/*
 * Publishes a small HTML page for each ranking row that has a key, with the report as JSON beside
 * it where there is one. Write drives the rest: for each row it settles the report first, because
 * the page links to it only if it exists, then renders and compares the page. It notes every name
 * it still needs and at the end removes those of its own files that no row claimed. Key and Link
 * name an entry without writing anything, so an address can be given out apart from a run of
 * Write.
 */
#include "collector/EntryPages.h"

#include "language/Translations.h"
#include "platform/CheckedOutput.h"
#include "report/ReportFormat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace kw {
namespace {

// OwnFile builds its pattern from this length too. After a change here, files with keys of the old
// length would no longer match and would stay in the folder for good.
constexpr int KeyLength = 24; // hex digits: 96 bits

// The same context as in the QT_TRANSLATE_NOOP marks below; a text marked under another one would
// not be found in the translation.
const char* const Context = "EntryPages";

QString Text(Language language, const char* source)
{
    return Translations::Text(language, Context, source);
}

// A file of ours in the folder, so that removing stale pages never touches another file.
const QRegularExpression& OwnFile()
{
    // Lower-case hex digits only, and exactly KeyLength of them: a name such as "index.html" or a
    // key with one digit more does not match and is left alone.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{%1}\\.(html|json)$").arg(KeyLength));
    return pattern;
}

} // namespace

QString EntryPages::Key(Nickname::Tagger& tagger, qint64 id)
{
    // "eintrag:" and a number is never an address, so no entry's key is a sender's code.
    return tagger(QStringLiteral("eintrag:%1").arg(id), KeyLength);
}

QString EntryPages::Key(const QByteArray& tagKey, qint64 id)
{
    // Makes a tagger for this one key. A caller with many keys should make its own and use the
    // other overload.
    Nickname::Tagger tagger(tagKey);
    return Key(tagger, id);
}

QString EntryPages::Link(const QString& base, const QString& key, const QString& suffix)
{
    // Callers take the empty text as "no link", so a missing base or key must never give half an
    // address. With both present, a base ending in "/x" and one ending in "/x/" both lead to
    // "/x/eintrag/<key>" and the suffix.
    if (base.isEmpty() || key.isEmpty())
        return QString();
    return base + (base.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + QLatin1String(Folder)
        + QLatin1Char('/') + key + suffix;
}

QByteArray EntryPages::Published(const QByteArray& stored)
{
    if (stored.isEmpty())
        return QByteArray();
    // Bytes that do not parse give a null document, which is no object either, so damaged text and
    // a JSON array take the same way out.
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    if (!document.isObject())
        return QByteArray();
    // Only what a report of the program has: a stranger's own keys are not published.
    static const QLatin1String keys[] = {
        ReportKey::Format,      ReportKey::Program,        ReportKey::Version,
        ReportKey::Build,       ReportKey::IterationLimit, ReportKey::ExpectedFingerprint,
        ReportKey::Environment, ReportKey::ClockMHz,       ReportKey::Runs,
        ReportKey::Summary,     ReportKey::AllCore,        ReportKey::References,
        ReportKey::Valid};
    const QJsonObject all = document.object();
    QJsonObject published;
    for (const QLatin1String& key : keys)
        if (all.contains(key))
            published.insert(key, all.value(key));
    return QJsonDocument(published).toJson(QJsonDocument::Indented);
}

QByteArray EntryPages::Html(const RankingReport::Row& row, bool report, const QString& ranking, Language language)
{
    const RankingEntry& e = row.entry;
    const QLocale locale = Translations::LocaleOf(language);
    // Nickname and processor model are free text. Unescaped, a "<" in one of them would be read as
    // markup.
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
    QString nick = row.nick;
    if (!row.tag.isEmpty())
        nick += QStringLiteral(" #") + row.tag;
    // Both values go in with one arg call, which does not search inserted text for place markers:
    // a nickname such as "%1" stays as it is.
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>%2</title>\n<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;"
                       "padding:0 1em}dt{font-weight:bold}</style>\n</head>\n<body>\n<h1>%2</h1>\n<dl>\n")
            .arg(language == Language::English ? QStringLiteral("en") : QStringLiteral("de"),
                 escaped(Text(language, QT_TRANSLATE_NOOP("EntryPages", "Kringelwert von %1")).arg(nick)));
    const auto item = [&](const char* label, const QString& value) {
        html += QStringLiteral("<dt>%1</dt><dd>%2</dd>\n").arg(escaped(Text(language, label)), escaped(value));
    };
    item(QT_TRANSLATE_NOOP("EntryPages", "Punkte"), locale.toString(e.score) + QStringLiteral(" Kw"));
    item(QT_TRANSLATE_NOOP("EntryPages", "Taktrate"), locale.toString(e.clockMHz) + QStringLiteral(" MHz"));
    if (!e.processorModel.isEmpty())
        item(QT_TRANSLATE_NOOP("EntryPages", "Prozessor"), e.processorModel);
    if (e.allCore.score)
        item(QT_TRANSLATE_NOOP("EntryPages", "Mehrkern"), locale.toString(*e.allCore.score) + QStringLiteral(" Kw"));
    // The thread count only explains the multi-core score, so it is left out when that score is
    // missing, even if the count is known.
    if (e.allCore.score && e.allCore.threads)
        item(QT_TRANSLATE_NOOP("EntryPages", "Mehrkern-Threads"), locale.toString(*e.allCore.threads));
    // The day alone, in the same form for both languages, unlike the numbers above, which follow
    // the locale.
    item(QT_TRANSLATE_NOOP("EntryPages", "Eingang"), e.receivedAt.toString(QStringLiteral("yyyy-MM-dd")));
    item(QT_TRANSLATE_NOOP("EntryPages", "Prüfung"),
         Text(language,
              e.mark == RankingEntry::Mark::Checked ? QT_TRANSLATE_NOOP("EntryPages", "geprüft")
                                                    : QT_TRANSLATE_NOOP("EntryPages", "ungeprüft")));
    html += QStringLiteral("</dl>\n<p>");
    if (report)
        html += QStringLiteral("<a href=\"%1.json\">%2</a> · ")
                    .arg(row.entryKey, escaped(Text(language, QT_TRANSLATE_NOOP("EntryPages", "Bericht (JSON)"))));
    // The page lies one folder below the ranking, hence "../". The file name is percent-encoded
    // first, as a "#" in it would otherwise cut the address short: "a#b.html" becomes
    // "a%23b.html".
    html += QStringLiteral("<a href=\"../%1\">%2</a></p>\n</body>\n</html>\n")
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(ranking)).toHtmlEscaped(),
                     escaped(Text(language, QT_TRANSLATE_NOOP("EntryPages", "Zur Rangliste"))));
    return html.toUtf8();
}

std::optional<EntryPages::Failure> EntryPages::Write(const RankingReport& report, const QString& folder,
                                                     const QString& ranking, Language language,
                                                     const std::function<QByteArray(qint64)>& reportOf)
{
    const QDir dir(QDir(folder).filePath(QLatin1String(Folder)));
    // Only inside the pages' folder, never a folder of its own making above it.
    if (!dir.exists() && !QDir(folder).mkdir(QLatin1String(Folder)))
        return Failure{dir.path(), tr("Der Ordner lässt sich nicht anlegen.")};
    QSet<QString> kept;
    for (const RankingReport::Row& row : report.Rows()) {
        // A row without a key has no file name. It is not entered in `kept` either, so it protects
        // no file from the removal below.
        if (row.entryKey.isEmpty())
            continue;
        const QString json = dir.filePath(row.entryKey + QStringLiteral(".json"));
        // A report never changes for its result: written once.
        bool hasReport = QFile::exists(json);
        // The stored report is fetched only while its file is missing, which spares a lookup per
        // entry on later runs. It also means that a change to the key list in Published does not
        // reach files already there.
        if (!hasReport) {
            const QByteArray published = Published(reportOf(row.entry.id));
            if (!published.isEmpty()) {
                // A failure ends the run at once. What has been written stays, nothing has been
                // removed yet, and the next run finds the finished files and goes on from there.
                if (const QString why = CheckedOutput::WriteFile(json, published); !why.isEmpty())
                    return Failure{json, why};
                hasReport = true;
            }
        }
        if (hasReport)
            kept.insert(row.entryKey + QStringLiteral(".json"));
        const QString page = dir.filePath(row.entryKey + QStringLiteral(".html"));
        const QByteArray html = Html(row, hasReport, ranking, language);
        QFile old(page);
        // The size is compared first, so a page of another length is not read at all. A missing
        // page fails to open and is written too; an unchanged one keeps its modification time.
        if (!(old.open(QIODevice::ReadOnly) && old.size() == html.size() && old.readAll() == html))
            if (const QString why = CheckedOutput::WriteFile(page, html); !why.isEmpty())
                return Failure{page, why};
        kept.insert(row.entryKey + QStringLiteral(".html"));
    }
    // One name at a time: a sorted list would hold a file's details for each of a million files.
    QStringList stale;
    for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden); it.hasNext();) {
        const QString name = it.nextFileInfo().fileName();
        if (!kept.contains(name) && OwnFile().match(name).hasMatch())
            stale << name;
    }
    // Removed only after the walk, so that the folder does not change under the iterator.
    for (const QString& name : std::as_const(stale))
        QFile::remove(dir.filePath(name));
    return std::nullopt;
}

} // namespace kw
