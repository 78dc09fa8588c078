#include "collector/RankingPageSet.h"

#include "platform/CheckedFileSet.h"

#include <QFile>
#include <QFileInfo>

namespace kw {

QString RankingPageSet::PagePath(const QString& first, int page)
{
    if (page <= 1)
        return first;
    const QFileInfo info(first);
    const QString suffix = info.suffix();
    return first.left(first.lastIndexOf(QLatin1Char('/')) + 1) + info.completeBaseName()
        + QStringLiteral("-%1").arg(page) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

std::optional<RankingPageSet::Failure> RankingPageSet::Write(const RankingReport& report, const QString& first,
                                                             const QString& csvFile, const QString& jsonFile,
                                                             const std::function<QString(const QString&)>& refusal)
{
    const QList<RankingReport::PageRange> pages = report.Pages();
    const QString firstName = QFileInfo(first).fileName();
    const auto fileName = [&](int page) { return QFileInfo(PagePath(firstName, page)).fileName(); };
    CheckedFileSet set;
    const auto stage = [&](const QString& path, const auto& bytes) -> std::optional<Failure> {
        if (path.isEmpty())
            return std::nullopt;
        if (const QString why = refusal(path); !why.isEmpty())
            return Failure{path, why};
        if (const QString why = set.Stage(path, bytes()); !why.isEmpty())
            return Failure{path, why};
        return std::nullopt;
    };
    // Renamed in this order: what a page links to is in place before the page.
    // The CSV and JSON of a million rows go to their files piece by piece.
    using Writer = CheckedFileSet::Writer;
    if (auto failed = stage(csvFile, [&] { return [&](const Writer& write) { report.WriteCsv(write); }; }))
        return failed;
    if (auto failed = stage(jsonFile, [&] { return [&](const Writer& write) { report.WriteJson(write, pages); }; }))
        return failed;
    for (int i = int(pages.size()) - 1; i >= 0; --i)
        if (auto failed = stage(PagePath(first, i + 1), [&] { return report.HtmlPage(pages, i, fileName); }))
            return failed;
    if (const QString why = set.Commit(); !why.isEmpty())
        return Failure{set.FailedPath(), why};
    // Pages of a larger earlier set, now linked from nowhere; the last first, so that an
    // interrupted removal leaves no gap for the next run to stop at.
    int last = int(pages.size());
    while (QFileInfo::exists(PagePath(first, last + 1)))
        ++last;
    for (int page = last; page > int(pages.size()); --page)
        QFile::remove(PagePath(first, page));
    return std::nullopt;
}

} // namespace kw
