// One HTTP(S) request and its answer, without blocking: the event loop runs on while a
// server answers. The exchange is bounded in time (no byte for a while, and the whole),
// in the answer's size and in redirects; a redirect from https to http is refused; TLS
// errors end it and are named, never ignored. Nothing is retried, nothing is remembered
// between requests (no cookies, no cache). Every exchange with a server goes through here.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

namespace kw {

struct HttpLimits {
    qint64 maxBytes = 16 * 1024 * 1024; // the answer's body
    // No byte for this long ends an exchange; so does the whole taking longer than total.
    std::chrono::milliseconds stallTimeout = std::chrono::seconds(15);
    std::chrono::milliseconds totalTimeout = std::chrono::seconds(60);
    int maxRedirects = 5;
    // Certificates trusted as authorities beside the system's, for a server with a
    // certificate of its own (a test's); certificate errors are never ignored.
    QList<QSslCertificate> extraAuthorities;
};

struct HttpAnswer {
    // Empty when an HTTP answer came whole, whatever its status; else why none did, as a
    // German phrase without a full stop ("der Server schwieg länger als 15 s").
    QString error;
    bool canceled = false; // Cancel() ended it
    int status = 0;        // 0: no HTTP answer
    QString reasonPhrase;
    QByteArray contentType;
    QByteArray body;
    // Retry-After in seconds (a number, or a date from now), when the server sent one.
    std::optional<qint64> retryAfterSeconds;

    bool Success() const { return error.isEmpty() && status >= 200 && status < 300; }
    // "der Server antwortet mit HTTP 404 Not Found"
    QString StatusText() const;
};

class BoundedHttp : public QObject {
    Q_OBJECT

public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    explicit BoundedHttp(HttpLimits limits, QObject* parent = nullptr);
    ~BoundedHttp() override;

    // Starts the request; Finished comes exactly once, from the event loop, never from
    // within this call. An exchange still running is ended first without its Finished.
    void Get(const QUrl& url, const Headers& headers = {});
    void Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body, const Headers& headers = {});
    // Ends the exchange under way; its Finished follows with `canceled`.
    void Cancel();
    // Ends the exchange under way without its Finished.
    void Stop();
    bool Busy() const { return reply_ != nullptr; }
    const HttpLimits& Limits() const { return limits_; }

    // The certificates of a PEM file, trusted as authorities beside the system's (a
    // collector of one's own, a test's server). Read bounded, only a regular file; throws
    // Exception (with the path) when the file cannot be read or holds no certificate.
    static QList<QSslCertificate> ReadAuthorities(const QString& path);
    static constexpr qsizetype MaxAuthorityFileBytes = 1024 * 1024;

    // "Retry-After: 120" or an HTTP date; none for anything else.
    static std::optional<qint64> RetryAfter(const QByteArray& value, const QDateTime& now);

signals:
    void Finished(const kw::HttpAnswer& answer);

private:
    void Start(const QUrl& url, const QByteArray& contentType, const QByteArray* body, const Headers& headers);
    void FinishLater(const QString& error);
    void OnReplyFinished();
    void Abort(const QString& why, bool canceled = false);
    QString TooLarge() const;

    HttpLimits limits_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QByteArray received_;
    QString abortReason_;
    bool canceled_ = false;
    QStringList tlsErrors_;
    QTimer deadline_;
    QElapsedTimer started_;
    bool headersComplete_ = false;
};

} // namespace kw
