#include "collector/HttpRequest.h"

#include <QStringList>

#include <algorithm>

namespace kw {
namespace {

// A body refused for its method or type is still read, up to its stated length and the limit:
// a CGI program that ends before the web server has written the body makes the server reset
// the connection (Apache's mod_cgid does), and the client then gets the answer cut short.
void Discard(const QProcessEnvironment& environment, QIODevice* in, qint64 limit)
{
    bool ok = false;
    const qint64 length = environment.value(QStringLiteral("CONTENT_LENGTH")).trimmed().toLongLong(&ok);
    if (!in || !ok || length <= 0 || length > limit)
        return;
    char buffer[64 * 1024];
    for (qint64 left = length; left > 0;) {
        const qint64 got = in->read(buffer, std::min<qint64>(left, qint64(sizeof buffer)));
        if (got <= 0)
            return;
        left -= got;
    }
}

} // namespace

Language HttpRequest::Preferred(const QString& acceptLanguage)
{
    // "en-GB;q=0.9, de;q=0.8": the first of the highest weight among de and en.
    double best = 0;
    Language chosen = Language::German;
    for (const QString& item : acceptLanguage.split(QLatin1Char(','))) {
        const QStringList parts = item.split(QLatin1Char(';'));
        const QString tag = parts.front().trimmed().toLower();
        double weight = 1;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString parameter = parts[i].trimmed();
            if (parameter.startsWith(QLatin1String("q="))) {
                bool ok = false;
                weight = parameter.mid(2).toDouble(&ok);
                if (!ok)
                    weight = 0;
            }
        }
        const bool english = tag == QLatin1String("en") || tag.startsWith(QLatin1String("en-"));
        const bool german = tag == QLatin1String("de") || tag.startsWith(QLatin1String("de-"));
        if ((english || german) && weight > best) {
            best = weight;
            chosen = english ? Language::English : Language::German;
        }
    }
    return chosen;
}

HttpRequest HttpRequest::Read(const QProcessEnvironment& environment, QIODevice* in, qint64 limit)
{
    HttpRequest request;
    request.client = environment.value(QStringLiteral("REMOTE_ADDR"));
    request.language = Preferred(environment.value(QStringLiteral("HTTP_ACCEPT_LANGUAGE")));
    if (environment.value(QStringLiteral("REQUEST_METHOD")) != QLatin1String("POST")) {
        request.refusal = Refusal::Method;
        Discard(environment, in, limit);
        return request;
    }
    // The media type without its parameters, in any case ("Message/RFC822; charset=…").
    const QString type = environment.value(QStringLiteral("CONTENT_TYPE")).section(QLatin1Char(';'), 0, 0).trimmed();
    if (type.compare(QLatin1String(Type), Qt::CaseInsensitive) != 0) {
        request.refusal = Refusal::Type;
        Discard(environment, in, limit);
        return request;
    }
    const QString lengthText = environment.value(QStringLiteral("CONTENT_LENGTH")).trimmed();
    if (lengthText.isEmpty()) {
        request.refusal = Refusal::NoLength;
        return request;
    }
    // RFC 3875: 1*digit. A sign, a space or an exponent is no length.
    bool digits = lengthText.size() <= 18;
    for (const QChar c : lengthText)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits) {
        request.refusal = lengthText.size() > 18 && lengthText.front().isDigit() ? Refusal::TooLarge : Refusal::Length;
        return request;
    }
    const qint64 length = lengthText.toLongLong();
    if (length > limit) {
        request.refusal = Refusal::TooLarge;
        return request;
    }
    RawMessage::Builder builder;
    QByteArray buffer;
    while (in && builder.Size() < length) {
        buffer.resize(qsizetype(std::min<qint64>(length - builder.Size(), 64 * 1024)));
        // Standard input blocks until bytes come; nothing more is the end of the body.
        const qint64 got = in->read(buffer.data(), buffer.size());
        if (got <= 0)
            break;
        builder.Add(QByteArrayView(buffer.constData(), got));
    }
    if (builder.Size() < length) {
        request.refusal = Refusal::Short;
        return request;
    }
    request.message = builder.Finish();
    return request;
}

} // namespace kw
