#include "references/ReferenceLoader.h"

#include "platform/BoundedRead.h"
#include "platform/CheckedOutput.h"
#include "platform/Exceptions.h"
#include "references/ReferenceFile.h"
#include "shared/ShownText.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>

namespace kw {
namespace {

// Looks at the prefix alone. Load uses it to choose the way, Finish to decide whether a copy is
// kept and whether one may stand in.
bool IsWebAddress(const QString& source)
{
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

QString ReferenceSettings::DefaultCacheFolder()
{
    // Without a data location the result stays empty, which turns the copy off instead of yielding
    // a relative path.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("kringelwert"));
}

QString ReferenceSettings::DefaultSource()
{
    return QStringLiteral(KW_REFERENCES_URL);
}

HttpLimits ReferenceSettings::Limits() const
{
    HttpLimits limits;
    limits.maxBytes = maxBytes;
    limits.stallTimeout = stallTimeout;
    limits.totalTimeout = totalTimeout;
    limits.maxRedirects = maxRedirects;
    limits.extraAuthorities = extraAuthorities;
    return limits;
}

ReferenceLoader::ReferenceLoader(ReferenceSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), http_(settings_.Limits())
{
    connect(&http_, &BoundedHttp::Finished, this, &ReferenceLoader::OnAnswer);
}

ReferenceLoader::~ReferenceLoader() = default;

void ReferenceLoader::Load(const QString& source)
{
    // A load under way is ended without its Finished.
    http_.Stop();
    source_ = source;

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

    // An address without a host, or none at all, is refused by the exchange in its own words.
    http_.Get(QUrl(source, QUrl::StrictMode));
}

void ReferenceLoader::OnAnswer(const HttpAnswer& answer)
{
    if (!answer.error.isEmpty())
        Finish({}, answer.error);
    else if (!answer.Success())
        Finish({}, answer.StatusText());
    else
        Finish(answer.body, QString());
}

// A non-empty error is a fragment to be set into a sentence, whereas the message of EReferences is
// already a whole one. A copy is written only after Parse took the bytes, so a bad download cannot
// replace the last good one.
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
        // The copy passes the same size limit and the same Parse as a download. If it is usable,
        // the outcome carries both data and error, so the receiver can show the figures and still
        // say why the source failed.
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
    // An empty text means success. A failed write becomes a note only; the data just loaded stay
    // valid.
    const QString failure = CheckedOutput::WriteFile(path, bytes);
    if (!failure.isEmpty())
        outcome.note = tr("Die Kopie für unterwegs ließ sich nicht in %1 speichern: %2.").arg(path, failure);
}

} // namespace kw
