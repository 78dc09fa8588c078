/*
 * Runs one exchange at a time and turns its end into a single HttpAnswer. Get and Post lead to
 * Start, which clears the previous exchange with Stop and connects the reply's signals; the body
 * gathers in received_ until OnReplyFinished builds the answer. The deadline, the size checks and
 * Cancel all go through Abort, which notes a reason and aborts the reply, so the outcome is still
 * decided in OnReplyFinished.
 */
#include "platform/network/BoundedHttp.h"

#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>

#include <algorithm>

namespace kw {
namespace {

// Lends the translation context of BoundedHttp to code outside that class, such as
// HttpAnswer::StatusText.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(BoundedHttp)

public:
    static QString Seconds(std::chrono::milliseconds ms)
    {
        // Three significant digits: 15000 ms reads as 15 s, 1234 ms as 1.23 s with the locale's
        // decimal sign.
        return tr("%1 s").arg(QLocale().toString(double(ms.count()) / 1000.0, 'g', 3));
    }
};

} // namespace

QString HttpAnswer::StatusText() const
{
    // Trimmed because an empty reason phrase would leave a space at the end.
    return Texts::tr("der Server antwortet mit HTTP %1 %2").arg(status).arg(reasonPhrase).trimmed();
}

QList<QSslCertificate> BoundedHttp::ReadAuthorities(const QString& path)
{
    BoundedContent content;
    try {
        content = ReadRegularFile(path, MaxAuthorityFileBytes);
    } catch (const EInOutError& e) {
        throw Exception(tr("Die Zertifikatsdatei %1 lässt sich nicht lesen: %2").arg(path, e.Message()));
    }
    // Incomplete content is not parsed at all: it ends in the exception below rather than in a
    // list that silently lacks some authorities.
    const QList<QSslCertificate> certificates =
        content.complete ? QSslCertificate::fromData(content.bytes, QSsl::Pem) : QList<QSslCertificate>();
    if (certificates.isEmpty())
        throw Exception(tr("Die Zertifikatsdatei %1 enthält kein Zertifikat im PEM-Format").arg(path));
    return certificates;
}

std::optional<qint64> BoundedHttp::RetryAfter(const QByteArray& value, const QDateTime& now)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A week is longer than any collector asks for; a larger figure is no real wait.
    constexpr qint64 Longest = 7 * 24 * 3600;
    bool number = false;
    const qint64 seconds = text.toLongLong(&number);
    // toLongLong also accepts a sign, so "+5" is turned down here by its first character and "-5"
    // by the range.
    if (number)
        return seconds >= 0 && seconds <= Longest && text.front() != '+' ? std::optional<qint64>(seconds)
                                                                         : std::nullopt;
    // An HTTP date ends in "GMT", which Qt's RFC 2822 reading takes only as an offset.
    QString date = QString::fromLatin1(text);
    if (date.endsWith(QLatin1String(" GMT")))
        date = date.left(date.size() - 4) + QStringLiteral(" +0000");
    const QDateTime at = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!at.isValid())
        return std::nullopt;
    // A date already past gives 0 and one ten days ahead gives 604800, whereas a plain number
    // above 604800 gives nothing.
    return std::clamp<qint64>(now.secsTo(at), 0, Longest);
}

BoundedHttp::BoundedHttp(HttpLimits limits, QObject* parent) : QObject(parent), limits_(std::move(limits))
{
    network_.setCookieJar(nullptr);
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this,
            [this] { Abort(tr("keine vollständige Antwort in %1").arg(Texts::Seconds(limits_.totalTimeout))); });
}

BoundedHttp::~BoundedHttp()
{
    // Disconnected first, because abort() emits finished and would call into an object that is
    // being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void BoundedHttp::Get(const QUrl& url, const Headers& headers)
{
    Start(url, QByteArray(), nullptr, headers);
}

void BoundedHttp::Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body, const Headers& headers)
{
    Start(url, contentType, &body, headers);
}

void BoundedHttp::Stop()
{
    // Without the disconnect, abort() would reach OnReplyFinished and emit a Finished for an
    // exchange that was meant to end silently.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    deadline_.stop();
    received_.clear();
    abortReason_.clear();
    canceled_ = false;
    tlsErrors_.clear();
}

void BoundedHttp::FinishLater(const QString& error)
{
    // Queued, so that Finished arrives after Get or Post has returned, as it does for a real
    // exchange.
    QMetaObject::invokeMethod(
        this,
        [this, error] {
            HttpAnswer answer;
            answer.error = error;
            emit Finished(answer);
        },
        Qt::QueuedConnection);
}

void BoundedHttp::Start(const QUrl& url, const QByteArray& contentType, const QByteArray* body, const Headers& headers)
{
    // Also empties abortReason_, which matters for the new exchange: Abort does nothing while a
    // reason is set.
    Stop();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        FinishLater(tr("die Adresse ist ungültig"));
        return;
    }
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(limits_.maxRedirects);
    request.setTransferTimeout(int(limits_.stallTimeout.count()));
    // Qt refuses a packed answer that unpacks to more than 10 MiB at a high ratio. The bound
    // that counts is the program's own, on the unpacked bytes as they arrive: Qt's is set
    // past it, so that an answer under the limit is read and one over it is told as too large.
    request.setDecompressedSafetyCheckThreshold(2 * limits_.maxBytes);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kringelwert"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Set after the User-Agent, so a caller's header of that name replaces it; for a Post the
    // content type and length are set later still and win over the caller's.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    if (!limits_.extraAuthorities.isEmpty()) {
        // Works on a copy of the default configuration, so the extra authorities count for this
        // request only.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(limits_.extraAuthorities);
        request.setSslConfiguration(tls);
    }
    // The pointer, not the size, tells a Post from a Get: an empty body is still posted.
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        reply_ = network_.post(request, *body);
    } else {
        reply_ = network_.get(request);
    }
    deadline_.start(limits_.totalTimeout);
    started_.start();
    headersComplete_ = false;

    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        headersComplete_ = true;
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // Ends an oversized answer before its body is loaded; without a declared length the count
        // in readyRead decides.
        if (length.isValid() && length.toLongLong() > limits_.maxBytes)
            Abort(TooLarge());
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        // Counts the waiting bytes before they are taken over, so received_ does not grow past the
        // limit here; a body of exactly maxBytes passes.
        if (received_.size() + reply_->bytesAvailable() > limits_.maxBytes) {
            Abort(TooLarge());
            return;
        }
        received_ += reply_->readAll();
    });
    // Certificate problems end the exchange: they are reported, never ignored.
    connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            tlsErrors_ << e.errorString();
    });
    connect(reply_, &QNetworkReply::finished, this, &BoundedHttp::OnReplyFinished);
}

void BoundedHttp::Cancel()
{
    Abort(tr("abgebrochen"), true);
}

void BoundedHttp::Abort(const QString& why, bool canceled)
{
    // The first reason stands: a Cancel after the deadline has struck changes neither the text nor
    // canceled_.
    if (!reply_ || !abortReason_.isEmpty())
        return;
    // Both are set before abort(), as OnReplyFinished may run inside that call and reads them.
    abortReason_ = why;
    canceled_ = canceled;
    reply_->abort(); // finished follows, with OperationCanceledError
}

void BoundedHttp::OnReplyFinished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    // Released before Finished is emitted, so that a handler can start the next request without
    // its Stop touching this reply.
    reply_ = nullptr;
    deadline_.stop();
    reply->deleteLater();

    HttpAnswer answer;
    answer.canceled = canceled_;
    answer.error = abortReason_;
    // An answer with an HTTP status of its own (a 404, a 503) is an answer: its body is
    // read like any other, and the caller decides what the status means.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 404 carries a content error, which lies past ContentAccessDenied in Qt's numbering. A
    // connection lost midway has a lower, network-level code and is no answer even after a 404
    // header; a 200 that fails to unpack is none either, because its status is below 400.
    const bool answered = reply->error() == QNetworkReply::NoError
        || (status >= 400 && reply->error() >= QNetworkReply::ContentAccessDenied);
    if (answer.error.isEmpty() && answered) {
        // Takes what came since the last readyRead, hence the second size check.
        received_ += reply->readAll();
        if (received_.size() > limits_.maxBytes)
            answer.error = TooLarge();
    }
    if (answer.error.isEmpty() && !answered) {
        switch (reply->error()) {
        case QNetworkReply::TooManyRedirectsError:
            answer.error = tr("zu viele Weiterleitungen (mehr als %n)", nullptr, limits_.maxRedirects);
            break;
        case QNetworkReply::InsecureRedirectError:
            answer.error = tr("eine Weiterleitung von https auf http wurde abgelehnt");
            break;
        // A deadline, Cancel or size abort has already filled answer.error and skips this switch,
        // so the transfer timeout set in Start is what arrives here.
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            // Before the header is complete nothing tells a silent server from one that
            // sends a header slowly or without end; what is known is said.
            answer.error = headersComplete_
                ? tr("der Server schwieg länger als %1").arg(Texts::Seconds(limits_.stallTimeout))
                : tr("in %1 kamen keine vollständigen Kopfzeilen")
                      .arg(Texts::Seconds(std::chrono::milliseconds(started_.elapsed())));
            break;
        case QNetworkReply::UnknownContentError:
            if (const QByteArray packing = reply->rawHeader("Content-Encoding"); !packing.isEmpty()) {
                // Qt's own text leaves the reason empty here. The server's word is shown as
                // visible ASCII only, never as what it may hold besides.
                QString shown;
                // Looks at no more than 40 bytes. Bytes above 127 drop out whether char is signed
                // (negative, so below the space) or unsigned.
                for (const char c : packing.left(40))
                    if (c > ' ' && c < 127)
                        shown += QLatin1Char(c);
                answer.error = tr("die gepackte Antwort (%1) lässt sich nicht entpacken").arg(shown);
                break;
            }
            answer.error = reply->errorString();
            break;
        case QNetworkReply::SslHandshakeFailedError:
            // The list is empty when the handshake failed for something other than a certificate;
            // then Qt's own text has to serve.
            answer.error =
                tr("die sichere Verbindung (TLS) ist gescheitert: %1")
                    .arg(tlsErrors_.isEmpty() ? reply->errorString() : tlsErrors_.join(QStringLiteral("; ")));
            break;
        default:
            answer.error = reply->errorString();
            break;
        }
    }
    // After an error the status stays 0 and the body empty, so a partial body is not handed out.
    if (answer.error.isEmpty()) {
        answer.status = status;
        answer.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        answer.body = received_;
        answer.retryAfterSeconds = RetryAfter(reply->rawHeader("Retry-After"), QDateTime::currentDateTimeUtc());
    }
    received_.clear();
    emit Finished(answer);
}

QString BoundedHttp::TooLarge() const
{
    return tr("die Antwort ist größer als %1").arg(QLocale().formattedDataSize(limits_.maxBytes, 0));
}

} // namespace kw
