/*
 * Builds the bytes of each CGI answer. Error and Answer only choose the status and the JSON
 * fields; both end in Response, which puts the status line, headers and body together. Error is
 * for requests that failed, Answer for a message that was judged, even if it was refused. The
 * words of a refusal come from Reason, which the caller asks before it fills Judged.
 */
#include "collector/HttpAnswer.h"

#include "language/Translations.h"

#include <QJsonDocument>

namespace kw {
namespace {

const char* Phrase(int status)
{
    // A status not listed gets the phrase of 500, so a new one needs its case here: 404 would go
    // out as "404 Internal Server Error".
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 429:
        return "Too Many Requests";
    case 503:
        return "Service Unavailable";
    default:
        return "Internal Server Error";
    }
}

} // namespace

QString HttpAnswer::Text(Language language, const char* source)
{
    return Translations::Text(language, "HttpAnswer", source);
}

QByteArray HttpAnswer::Response(int status, const QJsonObject& body, const Headers& headers)
{
    // Only our own fixed texts and numbers go into the headers; what the request brought
    // goes into the JSON alone, escaped there.
    QByteArray answer = "Status: " + QByteArray::number(status) + ' ' + Phrase(status) + "\r\n";
    answer += "Content-Type: application/json; charset=utf-8\r\nCache-Control: no-store\r\n";
    // Names and values are written as they are. A line break in one would end its header early, so
    // callers must pass plain single-line text.
    for (const auto& [name, value] : headers)
        answer += name + ": " + value + "\r\n";
    // The empty line ends the headers; what follows is the body.
    answer += "\r\n";
    answer += QJsonDocument(body).toJson(QJsonDocument::Compact);
    answer += '\n';
    return answer;
}

QByteArray HttpAnswer::Error(int status, const char* code, const QString& message, const Headers& headers)
{
    return Response(status,
                    QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                {QStringLiteral("error"), QLatin1String(code)},
                                {QStringLiteral("message"), message}},
                    headers);
}

QString HttpAnswer::Reason(const QString& code, const QString& german, Language language)
{
    // An empty `german` goes on to the table even for German, which lets a caller without words of
    // its own pass just the code.
    if (language == Language::German && !german.isEmpty())
        return german;
    static const std::pair<const char*, const char*> reasons[] = {
        {"not_mail", QT_TRANSLATE_NOOP("HttpAnswer", "Die Nachricht ist keine lesbare Mail.")},
        {"no_result", QT_TRANSLATE_NOOP("HttpAnswer", "Die Nachricht hat keinen Anhang „Ergebnis.bh“.")},
        {"hostile", QT_TRANSLATE_NOOP("HttpAnswer", "Die Nachricht ist zu verschachtelt, um sie zu lesen.")},
        {"too_large", QT_TRANSLATE_NOOP("HttpAnswer", "Die Nachricht ist zu groß.")},
        {"no_sender", QT_TRANSLATE_NOOP("HttpAnswer", "Die Nachricht hat keinen Absender mit Adresse (From).")},
        {"bad_result", QT_TRANSLATE_NOOP("HttpAnswer", "Die Ergebnis-Datei im Anhang ist nicht gültig.")},
        {"implausible",
         QT_TRANSLATE_NOOP("HttpAnswer",
                           "Das Ergebnis ist bei dieser Taktrate unmöglich schnell; es wird nicht "
                           "gezählt.")},
    };
    for (const auto& [key, text] : reasons)
        if (code == QLatin1String(key))
            return Text(language, text);
    // A code the table lacks keeps the collector's German words whatever the language, so each new
    // code needs a row above to be translated.
    return german;
}

QByteArray HttpAnswer::Answer(const Judged& judged)
{
    QJsonObject body;
    // The reason code alone makes the answer a refusal; a standing or links set beside it are left
    // out. The status is still 200, because the request itself was in order and only the result
    // was turned down.
    if (!judged.reasonCode.isEmpty()) {
        body.insert(QStringLiteral("status"), QStringLiteral("refused"));
        body.insert(QStringLiteral("reason_code"), judged.reasonCode);
        body.insert(QStringLiteral("reason"), judged.reason);
        return Response(200, body);
    }
    body.insert(QStringLiteral("status"), judged.stored ? QStringLiteral("accepted") : QStringLiteral("known"));
    // Place and model fields are optional for the client: without a ranked standing all of them
    // are missing, and without a processor model the three model fields are.
    if (const std::optional<Standing>& s = judged.standing; s && s->ranked) {
        body.insert(QStringLiteral("place"), s->place);
        body.insert(QStringLiteral("of"), s->of);
        if (!s->model.isEmpty()) {
            body.insert(QStringLiteral("model"), s->model);
            body.insert(QStringLiteral("model_place"), s->modelPlace);
            body.insert(QStringLiteral("model_of"), s->modelOf);
        }
    }
    if (!judged.link.isEmpty())
        body.insert(QStringLiteral("link"), judged.link);
    if (!judged.report.isEmpty())
        body.insert(QStringLiteral("report"), judged.report);
    return Response(200, body);
}

} // namespace kw
