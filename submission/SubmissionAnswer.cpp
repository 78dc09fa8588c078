/*
 * Turns the collector's HTTP answer into an outcome with filtered fields, and that outcome into a
 * text for the user or into JSON. FromHttp sorts by cancellation, exchange error, status code and
 * finally the body's status field; the words, counts and links it takes from the body pass through
 * helpers that shorten or drop unusable values. Text and Json only read the result. Kept produces
 * the JSON to store, and FromJson rebuilds accepted or known answers from it with the same
 * filters, so a restored answer can be shown like a fresh one.
 */
#include "submission/SubmissionAnswer.h"

#include "shared/ProcessorModel.h"
#include "shared/ShownText.h"

#include <QJsonDocument>
#include <QLocale>
#include <QUrl>

namespace kw {
namespace {

// The collector's words are a sentence, not a page.
constexpr qsizetype MaxWords = 500;
// Counts beyond this are no ranking's.
constexpr double MaxCount = 1e12;

// A value that is not a string becomes empty text. Longer text is cut to 499 characters plus the
// ellipsis, which makes exactly MaxWords.
QString Words(const QJsonValue& value)
{
    QString text = ShownText::Clean(value.toString());
    if (text.size() > MaxWords)
        text = text.left(MaxWords - 1) + QStringLiteral("…");
    return text;
}

// Accepts whole numbers from 1 to MaxCount; 0, 2.5 and the string "7" all give no value. The range
// is tested before the cast, since converting a double outside the range of qint64 is undefined.
std::optional<qint64> Count(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 1 || number > MaxCount || number != double(qint64(number)))
        return std::nullopt;
    return qint64(number);
}

// Only an http(s) address with a host is a link; anything else is dropped.
QString WebAddress(const QJsonValue& value)
{
    const QString text = value.toString();
    // Text that cleaning would change is dropped whole, not repaired, because a repaired address
    // could lead somewhere else.
    if (text.size() > 2048 || ShownText::Clean(text) != text)
        return QString();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QString();
    return text;
}

// The collector's sentence inside one of ours: its own full stop goes.
QString Inner(QString text)
{
    // Removes every trailing full stop, so "Zu alt..." becomes "Zu alt" before the surrounding
    // sentence adds its own.
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// QJsonValue gets a double here, which holds whole numbers exactly up to 2^53, far above MaxCount.
QJsonValue OrNull(const std::optional<qint64>& value)
{
    return value ? QJsonValue(double(*value)) : QJsonValue();
}

// Below 120 the wait is given in seconds, from there in minutes rounded up: 120 gives 2 minutes
// and 121 gives 3, so the user is never told to come back too early.
QString Later(std::optional<qint64> seconds)
{
    if (!seconds)
        return QString();
    if (*seconds < 120)
        return SubmissionAnswer::tr(" (in %n Sekunden)", nullptr, int(*seconds));
    return SubmissionAnswer::tr(" (in %n Minuten)", nullptr, int((*seconds + 59) / 60));
}

} // namespace

// These keys go into the JSON, and FromJson compares against "accepted" and "known", so changing
// either makes stored answers unreadable.
QString SubmissionAnswer::StatusKey(Kind kind)
{
    switch (kind) {
    case Kind::Accepted:
        return QStringLiteral("accepted");
    case Kind::Known:
        return QStringLiteral("known");
    case Kind::Refused:
        return QStringLiteral("refused");
    case Kind::Later:
        return QStringLiteral("later");
    case Kind::Canceled:
        return QStringLiteral("canceled");
    case Kind::Failed:
        break;
    }
    return QStringLiteral("error");
}

SubmissionAnswer SubmissionAnswer::Canceled()
{
    SubmissionAnswer answer;
    answer.kind = Kind::Canceled;
    return answer;
}

// The order of the checks decides the outcome. Paths that set only a failure or a reason leave
// kind at its default.
SubmissionAnswer SubmissionAnswer::FromHttp(const HttpAnswer& http)
{
    SubmissionAnswer answer;
    if (http.canceled)
        return Canceled();
    if (!http.error.isEmpty()) {
        answer.failure = http.error;
        return answer;
    }
    answer.httpStatus = http.status;
    answer.retryAfterSeconds = http.retryAfterSeconds;
    QJsonParseError parseError;
    // Parsed before the status is looked at, because error answers may carry JSON as well. A body
    // that does not parse yields an empty object, whose lookups give empty words.
    const QJsonDocument document = QJsonDocument::fromJson(http.body, &parseError);
    const QJsonObject json = document.object();
    // Must come before the general check for non-2xx codes, which would otherwise take these two
    // as well and lose the advice to retry.
    if (http.status == 429 || http.status == 503) {
        answer.kind = Kind::Later;
        answer.code = Words(json.value(QStringLiteral("error")));
        answer.reason = Words(json.value(QStringLiteral("message")));
        return answer;
    }
    if (http.status < 200 || http.status >= 300) {
        answer.code = Words(json.value(QStringLiteral("error")));
        answer.reason = Words(json.value(QStringLiteral("message")));
        if (answer.reason.isEmpty())
            answer.failure = http.StatusText();
        return answer;
    }
    // A body that is no JSON object matters only from here on, where a 2xx answer has to name its
    // status.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        answer.failure = tr("die Antwort des Sammlers ist kein JSON-Objekt");
        return answer;
    }
    const QString status = json.value(QStringLiteral("status")).toString();
    if (status == QLatin1String("accepted"))
        answer.kind = Kind::Accepted;
    else if (status == QLatin1String("known"))
        answer.kind = Kind::Known;
    else if (status == QLatin1String("refused"))
        answer.kind = Kind::Refused;
    else {
        answer.failure = tr("die Antwort des Sammlers nennt keinen bekannten Status");
        return answer;
    }
    // A refusal arrives with a 2xx code and returns here, so it carries no place, model or link.
    if (answer.kind == Kind::Refused) {
        answer.code = Words(json.value(QStringLiteral("reason_code")));
        answer.reason = Words(json.value(QStringLiteral("reason")));
        return answer;
    }
    answer.place = Count(json.value(QStringLiteral("place")));
    answer.of = Count(json.value(QStringLiteral("of")));
    // A contradictory pair such as place 5 of 3 is dropped. A place without its total stays in the
    // field, but PlaceText and Json use the two only together.
    if (answer.place && answer.of && *answer.place > *answer.of)
        answer.place = answer.of = std::nullopt;
    answer.model = ProcessorModel::Clean(json.value(QStringLiteral("model")).toString());
    answer.modelPlace = Count(json.value(QStringLiteral("model_place")));
    answer.modelOf = Count(json.value(QStringLiteral("model_of")));
    // Stricter than above: the model's pair is kept complete or not at all.
    if (!answer.modelPlace || !answer.modelOf || *answer.modelPlace > *answer.modelOf)
        answer.modelPlace = answer.modelOf = std::nullopt;
    answer.link = WebAddress(json.value(QStringLiteral("link")));
    answer.report = WebAddress(json.value(QStringLiteral("report")));
    return answer;
}

// Empty unless place and total are both known; the model's place is only ever an addition to them.
QString SubmissionAnswer::PlaceText() const
{
    if (!place || !of)
        return QString();
    const QLocale locale;
    //: The result's place among all ranked results.
    QString text = tr("Platz %1 von %2").arg(locale.toString(*place), locale.toString(*of));
    // All three values go into one arg() call, so a percent sign in the model name cannot be taken
    // for a placeholder.
    if (modelPlace && modelOf && !model.isEmpty())
        //: The place among the results of the same processor model: "5. von 40 mit AMD Ryzen 9 7950X".
        text += tr("; %1. von %2 mit %3").arg(locale.toString(*modelPlace), locale.toString(*modelOf), model);
    return text;
}

QString SubmissionAnswer::Text() const
{
    QString text;
    const QString placed = PlaceText();
    switch (kind) {
    case Kind::Accepted:
        text = placed.isEmpty() ? tr("Angenommen; in der Rangliste steht das Ergebnis noch nicht.")
                                : tr("Angenommen: %1.").arg(placed);
        break;
    case Kind::Known:
        text = placed.isEmpty() ? tr("Schon bekannt: dieses Ergebnis kam schon einmal an.")
                                : tr("Schon bekannt: dieses Ergebnis kam schon einmal an; %1.").arg(placed);
        break;
    case Kind::Refused:
        // The collector's sentence is preferred, then its code, then a fixed phrase, so the text
        // never ends in an empty reason.
        text = tr("Abgelehnt: %1.").arg(!reason.isEmpty() ? Inner(reason) : !code.isEmpty() ? code : tr("ohne Grund"));
        break;
    case Kind::Later:
        text = (httpStatus == 429 ? tr("Der Sammler nimmt gerade nicht mehr an; bitte später noch einmal "
                                       "senden%1.")
                                  : tr("Der Sammler ist gerade nicht bereit; bitte später noch einmal senden%1."))
                   .arg(Later(retryAfterSeconds));
        break;
    case Kind::Canceled:
        text = tr("Das Senden wurde abgebrochen; ob der Sammler das Ergebnis schon hat, ist offen.");
        break;
    case Kind::Failed:
        // 413 has its own sentence, which wins over any reason the collector sent. Below, the
        // number is filled in before the reason, so a "%1" inside the reason stays as it is.
        if (httpStatus == 413)
            text = tr("Der Sammler nimmt eine so große Sendung nicht an (HTTP 413).");
        else if (!reason.isEmpty())
            text = tr("Der Sammler hat nicht angenommen (HTTP %1): %2.").arg(httpStatus).arg(Inner(reason));
        else
            text = tr("Nicht gesendet: %1.").arg(failure);
        break;
    }
    // Applies to any kind, though FromHttp and FromJson set a link only for accepted and known
    // results.
    if (!link.isEmpty())
        text += QLatin1Char('\n') + tr("Eintrag: %1").arg(link);
    return text;
}

QJsonObject SubmissionAnswer::Json() const
{
    QJsonObject json{{QStringLiteral("status"), StatusKey(kind)}};
    if (httpStatus != 0)
        json.insert(QStringLiteral("http_status"), httpStatus);
    // Empty strings are left out, so a reader must treat a missing key as no value.
    const auto put = [&json](const char* key, const QString& value) {
        if (!value.isEmpty())
            json.insert(QLatin1String(key), value);
    };
    // Code and reason change their keys with the kind: a refusal uses the names of the collector's
    // own refusal, other kinds those of its error bodies.
    put(kind == Kind::Refused ? "reason_code" : "error", code);
    put(kind == Kind::Refused ? "reason" : "message", reason);
    put("failure", failure);
    if (place && of) {
        json.insert(QStringLiteral("place"), OrNull(place));
        json.insert(QStringLiteral("of"), OrNull(of));
    }
    put("model", model);
    if (modelPlace && modelOf) {
        json.insert(QStringLiteral("model_place"), OrNull(modelPlace));
        json.insert(QStringLiteral("model_of"), OrNull(modelOf));
    }
    put("link", link);
    put("report", report);
    if (retryAfterSeconds)
        json.insert(QStringLiteral("retry_after_seconds"), OrNull(retryAfterSeconds));
    json.insert(QStringLiteral("text"), Text());
    return json;
}

QJsonObject SubmissionAnswer::Kept(const QString& collector, const QDateTime& at) const
{
    QJsonObject json = Json();
    // The text can be made again from the other fields by Text(), in the language then in use.
    json.remove(QStringLiteral("text"));
    json.insert(QStringLiteral("collector"), collector);
    json.insert(QStringLiteral("sent_at"), at.toUTC().toString(Qt::ISODate));
    return json;
}

std::optional<SubmissionAnswer> SubmissionAnswer::FromJson(const QJsonObject& object)
{
    SubmissionAnswer answer;
    const QString status = object.value(QStringLiteral("status")).toString();
    if (status == QLatin1String("accepted"))
        answer.kind = Kind::Accepted;
    else if (status == QLatin1String("known"))
        answer.kind = Kind::Known;
    else
        return std::nullopt; // only a delivered result is kept
    // The stored http_status is not read back: an answer kept with 202 returns as 200.
    answer.httpStatus = 200;
    answer.place = Count(object.value(QStringLiteral("place")));
    answer.of = Count(object.value(QStringLiteral("of")));
    // Here a lone place or total is dropped too, unlike in FromHttp.
    if (!answer.place || !answer.of || *answer.place > *answer.of)
        answer.place = answer.of = std::nullopt;
    answer.model = ProcessorModel::Clean(object.value(QStringLiteral("model")).toString());
    answer.modelPlace = Count(object.value(QStringLiteral("model_place")));
    answer.modelOf = Count(object.value(QStringLiteral("model_of")));
    if (!answer.modelPlace || !answer.modelOf || *answer.modelPlace > *answer.modelOf)
        answer.modelPlace = answer.modelOf = std::nullopt;
    answer.link = WebAddress(object.value(QStringLiteral("link")));
    answer.report = WebAddress(object.value(QStringLiteral("report")));
    return answer;
}

} // namespace kw
