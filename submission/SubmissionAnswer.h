// The collector's answer to a sent result, read from its JSON and its HTTP status, and
// put in words: accepted with the place, already known, refused with the collector's
// reason, "später noch einmal" when it is busy, or why no answer came. Everything the
// collector says is a stranger's text: it is cleaned and shown as plain text, and only an
// http(s) address is kept as the entry's link.
#pragma once

#include "platform/network/BoundedHttp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kw {

struct SubmissionAnswer {
    Q_DECLARE_TR_FUNCTIONS(SubmissionAnswer)

public:
    enum class Kind {
        Accepted, // taken into the collection
        Known,    // this very result was there before
        Refused,  // read and judged, not taken (reason)
        Later,    // 429 or 503: the collector asks to come back later
        Failed,   // no usable answer: an HTTP error, a broken answer, no connection
        Canceled, // the user ended the send
    };
    Kind kind = Kind::Failed;
    int httpStatus = 0;
    QString code;    // refused: reason_code; an error's "error"
    QString reason;  // the collector's words (refused: reason; an error: message)
    QString failure; // Failed without the collector's words: why (German phrase)
    std::optional<qint64> place, of, modelPlace, modelOf;
    QString model;
    QString link;   // the entry's page, http(s) only
    QString report; // the report published beside it, http(s) only
    std::optional<qint64> retryAfterSeconds;

    bool Delivered() const { return kind == Kind::Accepted || kind == Kind::Known; }

    static SubmissionAnswer FromHttp(const HttpAnswer& answer);
    static SubmissionAnswer Canceled();

    // For people, in the process's language, numbers in its locale: one or two lines,
    // the link on a line of its own ("Eintrag: https://…").
    QString Text() const;
    // The place alone ("Platz 17 von 1.234; 5. von 40 mit AMD Ryzen 9 7950X"); empty without one.
    QString PlaceText() const;
    // For machines (--senden --json) and the history: keys in English; status as the
    // collector's ("accepted", "known", "refused"), or "later", "error", "canceled".
    QJsonObject Json() const;
    // What the history keeps of a delivered answer: Json() without the words, with the
    // collector's address and the time of the send.
    QJsonObject Kept(const QString& collector, const QDateTime& at) const;
    // An answer kept in the history; none for anything else.
    static std::optional<SubmissionAnswer> FromJson(const QJsonObject& object);
    static QString StatusKey(Kind kind);
};

} // namespace kw
