/*
 * Checks the collector's address, posts the mail through the bounded HTTP exchange and turns its
 * answer into a SubmissionAnswer. A bad address ends in the same Finished signal as a real
 * exchange, so callers handle one path. SendAndWait wraps this in a local event loop.
 */
#include "submission/ResultSubmission.h"

#include <QEventLoop>
#include <QUrl>

namespace kw {

// http_ takes its limits from settings_, not from the moved-from parameter, so settings_ must stay
// declared before http_.
ResultSubmission::ResultSubmission(SubmissionSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), http_(settings_.limits)
{
    connect(&http_, &BoundedHttp::Finished, this,
            [this](const HttpAnswer& answer) { emit Finished(SubmissionAnswer::FromHttp(answer)); });
}

void ResultSubmission::Send(const QByteArray& mail)
{
    const QString problem = SubmissionSettings::AddressProblem(settings_.address);
    if (!problem.isEmpty()) {
        http_.Stop();
        // Queued, because a direct emit would call quit() in SendAndWait before its loop runs, and
        // exec() would then wait forever.
        QMetaObject::invokeMethod(
            this,
            [this, problem] {
                SubmissionAnswer answer;
                answer.failure = problem;
                emit Finished(answer);
            },
            Qt::QueuedConnection);
        return;
    }
    const QByteArray language = settings_.language.isEmpty() ? QByteArrayLiteral("de") : settings_.language.toLatin1();
    http_.Post(QUrl(settings_.address, QUrl::StrictMode), QByteArrayLiteral("message/rfc822"), mail,
               {{"Accept", "application/json"},
                {"Accept-Language", language},
                {"User-Agent", "Kringelwert/" + settings_.version.toLatin1()}});
}

SubmissionAnswer ResultSubmission::SendAndWait(const SubmissionSettings& settings, const QByteArray& mail)
{
    ResultSubmission submission(settings);
    SubmissionAnswer result;
    QEventLoop loop;
    connect(&submission, &ResultSubmission::Finished, &loop, [&result, &loop](const SubmissionAnswer& answer) {
        result = answer;
        loop.quit();
    });
    submission.Send(mail);
    loop.exec();
    return result;
}

} // namespace kw
