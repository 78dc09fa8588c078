#include "references/ReferenceLoader.h"

#include "platform/BoundedRead.h"
#include "platform/CheckedOutput.h"
#include "platform/Exceptions.h"
#include "references/ReferenceFile.h"
#include "shared/ShownText.h"

#include <QDir>
#include <QLocale>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslError>
#include <QStandardPaths>
#include <QUrl>

namespace kw {
namespace {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(ReferenceLoader)

public:
    static QString Seconds(std::chrono::milliseconds ms)
    {
        return tr("%1 s").arg(QLocale().toString(double(ms.count()) / 1000.0, 'g', 3));
    }
};

bool IsWebAddress(const QString& source)
{
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

QString ReferenceSettings::DefaultCacheFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("kringelwert"));
}

QString ReferenceSettings::DefaultSource()
{
    return QStringLiteral(KW_REFERENCES_URL);
}

ReferenceLoader::ReferenceLoader(ReferenceSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings))
{
    // Nothing is remembered between loads: no cookies, no cache of the network's own.
    network_.setCookieJar(nullptr);
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this,
            [this] { Abort(tr("keine vollständige Antwort in %1").arg(Texts::Seconds(settings_.totalTimeout))); });
}

ReferenceLoader::~ReferenceLoader()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void ReferenceLoader::Load(const QString& source)
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    deadline_.stop();
    source_ = source;
    received_.clear();
    abortReason_.clear();
    tlsErrors_.clear();

    if (!IsWebAddress(source)) {
        if (source.contains(QLatin1String("://"))) {
            QMetaObject::invokeMethod(
                this, [this] { Finish({}, tr("nur ein Dateipfad oder eine http(s)-Adresse geht")); },
                Qt::QueuedConnection);
            return;
        }
        // A local file: read at once, bounded and only a regular file, reported later
        // like a download so that callers see one way.
        QByteArray bytes;
        QString error;
        try {
            const BoundedContent content = ReadRegularFile(source, qsizetype(settings_.maxBytes));
            if (content.complete)
                bytes = content.bytes;
            else
                error = TooLarge();
        } catch (const EInOutError& e) {
            error = tr("die Datei lässt sich nicht lesen (%1)").arg(ReadFailureText(e));
        }
        QMetaObject::invokeMethod(
            this, [this, bytes, error] { Finish(bytes, error); }, Qt::QueuedConnection);
        return;
    }

    const QUrl url(source, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this] { Finish({}, tr("die Adresse ist ungültig")); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(settings_.maxRedirects);
    request.setTransferTimeout(int(settings_.stallTimeout.count()));
    // Qt refuses a packed answer that unpacks to more than 10 MiB at a high ratio. The bound
    // that counts is the program's own, on the unpacked bytes as they arrive: Qt's is set
    // past it, so that an answer under the limit is read and one over it is told as too large.
    request.setDecompressedSafetyCheckThreshold(2 * settings_.maxBytes);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kringelwert"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!settings_.extraAuthorities.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(settings_.extraAuthorities);
        request.setSslConfiguration(tls);
    }
    reply_ = network_.get(request);
    deadline_.start(settings_.totalTimeout);
    started_.start();
    headersComplete_ = false;

    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        headersComplete_ = true;
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > settings_.maxBytes)
            Abort(TooLarge());
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (received_.size() + reply_->bytesAvailable() > settings_.maxBytes) {
            Abort(TooLarge());
            return;
        }
        received_ += reply_->readAll();
    });
    // Certificate problems end the download: they are reported, never ignored.
    connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            tlsErrors_ << e.errorString();
    });
    connect(reply_, &QNetworkReply::finished, this, &ReferenceLoader::OnReplyFinished);
}

void ReferenceLoader::Abort(const QString& why)
{
    if (!reply_ || !abortReason_.isEmpty())
        return;
    abortReason_ = why;
    reply_->abort(); // finished follows, with OperationCanceledError
}

void ReferenceLoader::OnReplyFinished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    reply_ = nullptr;
    deadline_.stop();
    reply->deleteLater();

    QString error = abortReason_;
    if (error.isEmpty() && reply->error() == QNetworkReply::NoError) {
        received_ += reply->readAll();
        if (received_.size() > settings_.maxBytes)
            error = TooLarge();
    }
    if (error.isEmpty()) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        switch (reply->error()) {
        case QNetworkReply::NoError:
            break;
        case QNetworkReply::TooManyRedirectsError:
            error = tr("zu viele Weiterleitungen (mehr als %n)", nullptr, settings_.maxRedirects);
            break;
        case QNetworkReply::InsecureRedirectError:
            error = tr("eine Weiterleitung von https auf http wurde abgelehnt");
            break;
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            // Before the header is complete nothing tells a silent server from one that
            // sends a header slowly or without end; what is known is said.
            error = headersComplete_
                ? tr("der Server schwieg länger als %1").arg(Texts::Seconds(settings_.stallTimeout))
                : tr("in %1 kamen keine vollständigen Kopfzeilen")
                      .arg(Texts::Seconds(std::chrono::milliseconds(started_.elapsed())));
            break;
        case QNetworkReply::UnknownContentError:
            if (const QByteArray packing = reply->rawHeader("Content-Encoding"); !packing.isEmpty()) {
                // Qt's own text leaves the reason empty here.
                error = tr("die gepackte Antwort (%1) lässt sich nicht entpacken")
                            .arg(ShownText::Clean(QString::fromLatin1(packing.left(40))));
                break;
            }
            error = reply->errorString();
            break;
        case QNetworkReply::SslHandshakeFailedError:
            error = tr("die sichere Verbindung (TLS) ist gescheitert: %1")
                        .arg(tlsErrors_.isEmpty() ? reply->errorString() : tlsErrors_.join(QStringLiteral("; ")));
            break;
        default:
            error = status >= 400 ? tr("der Server antwortet mit HTTP %1 %2")
                                        .arg(status)
                                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                        .trimmed()
                                  : reply->errorString();
            break;
        }
    }
    Finish(error.isEmpty() ? received_ : QByteArray(), error);
}

void ReferenceLoader::Finish(const QByteArray& bytes, QString error)
{
    ReferenceOutcome outcome;
    outcome.source = source_;
    if (error.isEmpty()) {
        try {
            outcome.data = ReferenceFile::Parse(bytes);
            if (IsWebAddress(source_))
                KeepCopy(bytes, outcome);
            emit Finished(outcome);
            return;
        } catch (const EReferences& e) {
            outcome.error = e.Message();
        }
    } else {
        outcome.error = tr("Die Vergleichswerte aus %1 ließen sich nicht laden: %2.").arg(source_, error);
    }

    // The last good copy stands in for a source that gave nothing usable.
    if (IsWebAddress(source_) && !settings_.cacheFolder.isEmpty()) {
        try {
            const BoundedContent copy =
                ReadRegularFile(QDir(settings_.cacheFolder).filePath(QString::fromLatin1(ReferenceSettings::CacheFile)),
                                qsizetype(settings_.maxBytes));
            if (copy.complete) {
                outcome.data = ReferenceFile::Parse(copy.bytes);
                outcome.fromCache = true;
            }
        } catch (const Exception&) {
            // No copy, or none that is usable: the error stands alone.
        }
    }
    emit Finished(outcome);
}

QString ReferenceLoader::TooLarge() const
{
    return tr("die Datei ist größer als %1").arg(QLocale().formattedDataSize(settings_.maxBytes, 0));
}

void ReferenceLoader::KeepCopy(const QByteArray& bytes, ReferenceOutcome& outcome) const
{
    if (settings_.cacheFolder.isEmpty())
        return;
    const QString path = QDir(settings_.cacheFolder).filePath(QString::fromLatin1(ReferenceSettings::CacheFile));
    // A folder that cannot be made is told by the write; the write is checked whole, as a
    // buffered one that fails only at the commit would go unnoticed.
    QDir().mkpath(settings_.cacheFolder);
    const QString failure = CheckedOutput::WriteFile(path, bytes);
    if (!failure.isEmpty())
        outcome.note = tr("Die Kopie für unterwegs ließ sich nicht in %1 speichern: %2.").arg(path, failure);
}

} // namespace kw
