// One request over HTTP as the web server hands it to a CGI program (RFC 3875): the method,
// the content type and length from the environment, and exactly as many bytes of the body
// from standard input, up to a limit. Nothing of it is trusted: what does not fit is a
// refusal, never an error that ends the program.
#pragma once

#include "collector/RawMessage.h"
#include "language/Language.h"

#include <QIODevice>
#include <QProcessEnvironment>
#include <QString>

namespace kw {

struct HttpRequest {
    enum class Refusal {
        None,
        Method,   // not POST: 405
        Type,     // not message/rfc822: 415
        NoLength, // no CONTENT_LENGTH: 411
        TooLarge, // over the limit: 413
        Length,   // CONTENT_LENGTH no number: 400
        Short,    // the body ended before its length: 400
    };
    Refusal refusal = Refusal::None;
    RawMessage message;
    QString client;                       // REMOTE_ADDR; only ever stored as a keyed hash
    Language language = Language::German; // from Accept-Language: de unless en is preferred

    static constexpr const char* Type = "message/rfc822";

    // Reads the request; `in` is never read past the length. A body refused for its method or
    // type is read and dropped (up to the limit), so that the web server can finish sending it.
    static HttpRequest Read(const QProcessEnvironment& environment, QIODevice* in, qint64 limit);
    // The language an Accept-Language header prefers, of German and English; German when neither.
    static Language Preferred(const QString& acceptLanguage);
};

} // namespace kw
