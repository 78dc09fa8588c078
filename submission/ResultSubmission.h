// Sends a result to the collector over HTTPS: the very mail the mail program would take,
// posted as message/rfc822 to the collector's address, without blocking. One send at a
// time; it can be cancelled, and nothing is sent again without the user.
#pragma once

#include "platform/network/BoundedHttp.h"
#include "submission/SubmissionAnswer.h"
#include "submission/SubmissionSettings.h"

#include <QByteArray>
#include <QObject>

namespace kw {

class ResultSubmission : public QObject {
    Q_OBJECT

public:
    explicit ResultSubmission(SubmissionSettings settings, QObject* parent = nullptr);

    // Posts the composed mail; Finished comes exactly once, from the event loop. A send
    // under way is ended first, without its Finished.
    void Send(const QByteArray& mail);
    void Cancel() { http_.Cancel(); }
    bool Busy() const { return http_.Busy(); }
    const SubmissionSettings& Settings() const { return settings_; }

    // Sends and waits on an event loop of its own: for the command line, which has no
    // window to keep alive.
    static SubmissionAnswer SendAndWait(const SubmissionSettings& settings, const QByteArray& mail);

signals:
    void Finished(const kw::SubmissionAnswer& answer);

private:
    SubmissionSettings settings_;
    BoundedHttp http_;
};

} // namespace kw
