// The collector's answer to a request over HTTP, as a CGI program writes it: a Status line,
// the headers and a small JSON body. The words are in the language the request asked for.
#pragma once

#include "collector/CollectorDatabase.h"
#include "language/Language.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace kw {

class HttpAnswer {
    Q_DECLARE_TR_FUNCTIONS(HttpAnswer)

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // The whole CGI answer: "Status: 413 Content Too Large", the content type, no caching.
    static QByteArray Response(int status, const QJsonObject& body, const Headers& headers = {});
    // {"status":"error","error":code,"message":words}
    static QByteArray Error(int status, const char* code, const QString& message, const Headers& headers = {});

    // A message that was read and judged: accepted (with its standing), known or refused.
    struct Judged {
        bool stored = false;
        bool accepted = false;
        QString reasonCode; // refused: why, as a stable code
        QString reason;     // refused: why, in words
        std::optional<Standing> standing;
        QString link, report; // the entry's page and report; empty when not ranked or no base is set
    };
    static QByteArray Answer(const Judged& judged);

    // The words of a refusal with `code`, in `language`; `german` is the collector's own
    // reason, used as it is for German.
    static QString Reason(const QString& code, const QString& german, Language language);
    // One of this class's texts in `language`.
    static QString Text(Language language, const char* source);
};

} // namespace kw
