/*
 * Derives the address of a report from a shared entry's link, fetches it and reports the bytes or
 * an error sentence. Load remembers the link, because the HTTP answer is matched to it only when
 * the exchange ends. A link that yields no address skips the network but still answers through
 * Finished, and LoadAndWait blocks on that signal in a loop of its own.
 */
#include "submission/SharedReport.h"

#include <QEventLoop>
#include <QUrlQuery>

namespace kw {

SharedReport::SharedReport(HttpLimits limits, QObject* parent) : QObject(parent), http_(std::move(limits))
{
    connect(&http_, &BoundedHttp::Finished, this, [this](const HttpAnswer& answer) {
        SharedReportResult result{link_, {}, {}};
        // An exchange error takes precedence over a non-success status; an empty reason means
        // success.
        const QString why = !answer.error.isEmpty() ? answer.error
            : !answer.Success()                     ? answer.StatusText()
                                                    : QString();
        // Both values go into one arg() call, so a sequence such as %2F in the link is not taken
        // for a placeholder.
        if (why.isEmpty())
            result.report = answer.body;
        else
            result.error = tr("Der Bericht hinter %1 ließ sich nicht laden: %2.").arg(link_, why);
        emit Finished(result);
    });
}

HttpLimits SharedReport::DefaultLimits()
{
    HttpLimits limits;
    limits.maxBytes = MaxReportBytes;
    return limits;
}

bool SharedReport::IsLink(const QString& text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

std::optional<QUrl> SharedReport::ReportAddress(const QString& link)
{
    if (!IsLink(link))
        return std::nullopt;
    QUrl url(link, QUrl::StrictMode);
    // User info in the link is refused, so no name or password from it is sent along.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    url.setFragment(QString());
    url.setQuery(QUrlQuery());
    QString path = url.path();
    // The suffix matches in any case: K.HTML?x=1#top becomes K.json, the 5 being the length of
    // ".html".
    if (path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        path = path.left(path.size() - 5) + QStringLiteral(".json");
    else if (!path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return std::nullopt;
    url.setPath(path);
    return url;
}

void SharedReport::Load(const QString& link)
{
    link_ = link;
    const std::optional<QUrl> address = ReportAddress(link);
    if (!address) {
        http_.Stop();
        // Queued so that LoadAndWait is already inside exec() when its quit() is called.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit Finished({link_,
                               {},
                               tr("%1 ist kein Link auf einen Eintrag eines Sammlers (…/eintrag/….html oder .json).")
                                   .arg(link_)});
            },
            Qt::QueuedConnection);
        return;
    }
    http_.Get(*address, {{"Accept", "application/json"}});
}

SharedReportResult SharedReport::LoadAndWait(const HttpLimits& limits, const QString& link)
{
    SharedReport loader(limits);
    SharedReportResult result;
    QEventLoop loop;
    connect(&loader, &SharedReport::Finished, &loop, [&result, &loop](const SharedReportResult& r) {
        result = r;
        loop.quit();
    });
    loader.Load(link);
    loop.exec();
    return result;
}

} // namespace kw
