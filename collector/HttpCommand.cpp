// http: one result over HTTP, answered as a CGI program run by a web server (nginx with
// fcgiwrap, Apache with mod_cgid). The same checks and the same transaction as einliefern,
// then the result's place from the database at once; every refusal a status and a short JSON.
#include "collector/HttpCommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/DeliveryDeadline.h"
#include "collector/EntryPages.h"
#include "collector/HttpAnswer.h"
#include "collector/HttpRequest.h"
#include "collector/Nickname.h"
#include "collector/Plausibility.h"
#include "collector/RankingReport.h"
#include "collector/SharedOptions.h"

#include <QCommandLineParser>
#include <QUrl>

#include <sysexits.h>

#include <exception>

namespace kw {
namespace {

// The limits count the last hour.
constexpr qint64 WindowSeconds = 3600;
// How long a client waits when the database is busy or down.
constexpr int BusySeconds = 30;

// Seconds until the oldest counted entry leaves the window, plus one so that it is surely out by
// then. With the oldest at 12:00:00 and now 12:50:00 that is 600 + 1 = 601. The clamp keeps the
// value useful at the edges: an entry of this very second gives 3600 instead of 3601, and one
// already past the window gives 1, never zero or less.
QByteArray RetryAfter(const QDateTime& oldest, const QDateTime& now)
{
    return QByteArray::number(std::clamp<qint64>(now.secsTo(oldest.addSecs(WindowSeconds)) + 1, 1, WindowSeconds));
}

// Answers a request that was turned down on its form alone, before any database was opened. Run
// calls it only with a refusal set; for None the result is empty, which would be no valid CGI
// answer.
QByteArray Refused(const HttpRequest& request)
{
    const Language l = request.language;
    using Refusal = HttpRequest::Refusal;
    switch (request.refusal) {
    case Refusal::Method:
        // HTTP requires a 405 to name the permitted methods in an Allow header.
        return HttpAnswer::Error(405, "method",
                                 HttpAnswer::Text(l, QT_TRANSLATE_NOOP("HttpAnswer", "Nur POST wird angenommen.")),
                                 {{"Allow", "POST"}});
    case Refusal::Type:
        return HttpAnswer::Error(
            415, "type",
            HttpAnswer::Text(l, QT_TRANSLATE_NOOP("HttpAnswer", "Erwartet wird eine Mail (message/rfc822).")));
    case Refusal::NoLength:
        return HttpAnswer::Error(411, "length",
                                 HttpAnswer::Text(l, QT_TRANSLATE_NOOP("HttpAnswer", "Die Länge der Anfrage fehlt.")));
    case Refusal::TooLarge:
        return HttpAnswer::Error(
            413, "too_large",
            HttpAnswer::Text(l, QT_TRANSLATE_NOOP("HttpAnswer", "Die Anfrage ist größer als erlaubt (1 MiB).")));
    case Refusal::Length:
        return HttpAnswer::Error(
            400, "length",
            HttpAnswer::Text(l, QT_TRANSLATE_NOOP("HttpAnswer", "Die Länge der Anfrage ist keine Zahl.")));
    case Refusal::Short:
        return HttpAnswer::Error(
            400, "short",
            HttpAnswer::Text(l, QT_TRANSLATE_NOOP("HttpAnswer", "Die Anfrage ist kürzer als ihre Länge.")));
    case Refusal::None:
        break;
    }
    return QByteArray();
}

QByteArray TooMany(Language language, const QDateTime& oldest, const QDateTime& now)
{
    // Serves both limits, per client and per sender, with the same words; only `oldest` differs,
    // and with it the waiting time.
    return HttpAnswer::Error(
        429, "too_many",
        HttpAnswer::Text(
            language,
            QT_TRANSLATE_NOOP("HttpAnswer", "Zu viele Sendungen in der letzten Stunde; bitte später noch einmal.")),
        {{"Retry-After", RetryAfter(oldest, now)}});
}

// Refusals that say the body is no result mail at all; the others are a result mail refused.
bool NoResultMail(const QString& code)
{
    // Judge answers these codes with 400 and an error, other refusals with 200 and "refused". The
    // "too_large" here is the verdict on the message; a request refused for its size was answered
    // with 413 before.
    return code == QLatin1String("not_mail") || code == QLatin1String("no_result") || code == QLatin1String("hostile")
        || code == QLatin1String("too_large");
}

// Made anew for each use, in the language in force.
struct OptionSet {
    QCommandLineOption pages{
        QStringList{QStringLiteral("seiten-adresse"), QStringLiteral("pages-url")},
        CollectorCommand::tr("http: die Adresse der veröffentlichten Seiten, für den Verweis auf den Eintrag."),
        QStringLiteral("URL")};
    QCommandLineOption perClient{
        QStringList{QStringLiteral("je-adresse"), QStringLiteral("per-client")},
        CollectorCommand::tr("http: höchstens N Anfragen je Client-Adresse und Stunde (Vorgabe 60, 0: keine Grenze)."),
        QStringLiteral("N")};
    QCommandLineOption perSender{
        QStringList{QStringLiteral("je-absender"), QStringLiteral("per-sender")},
        CollectorCommand::tr("http: höchstens N neue Ergebnisse je Absender und Stunde (Vorgabe 20, 0: keine Grenze)."),
        QStringLiteral("N")};
};

// Judges one request that is in order and returns its answer. The order of the steps matters: the
// client's limit comes before the message is parsed, the lookup of a known result before the
// sender's limit, and storing before the place is read. A limit of 0 switches its check off, and a
// request without a client address skips the client's limit. Database errors are not caught here;
// Run turns them into an answer.
QByteArray Judge(const Invocation& call, const HttpCommand::Settings& settings, const CollectorContext& context,
                 const HttpRequest& request)
{
    const QDateTime now = context.now();
    // Starts before the database is opened, as connecting can hang too, and is destroyed after it.
    const DeliveryDeadline deadline(settings.deadline, context.answerExpired);
    CollectorDatabase db(call.database);
    const QByteArray tagKey = db.TagKey();
    Nickname::Tagger tagger(tagKey);
    // The client is known by a keyed hash of its address alone: the table never holds an address.
    if (settings.perClient > 0 && !request.client.isEmpty())
        if (const auto oldest = db.NoteRequest(tagger(QStringLiteral("client:") + request.client, 32), now,
                                               now.addSecs(-WindowSeconds), settings.perClient))
            return TooMany(request.language, *oldest, now);

    const Submission submission = Submission::FromMessage(request.message, now);
    // Looked up before storing, to tell a repeat from a new result. A known one skips both the
    // sender's limit and Store, so a client that lost the first answer can send again and still
    // learn its place.
    std::optional<Standing> standing = db.StandingOf(submission.key);
    const bool known = standing.has_value();
    if (!known && submission.accepted && settings.perSender > 0)
        if (const auto oldest = db.ResultsSince(submission.address, now.addSecs(-WindowSeconds), settings.perSender))
            return TooMany(request.language, *oldest, now);
    HttpAnswer::Judged judged;
    // Store has the last word: another process may have stored the same message since the lookup.
    // Then `stored` stays false, no standing is read, and the answer is "known" without a place.
    judged.stored = !known && db.Store(submission);
    // The first lookup found nothing, so the place has to be read again now that the result is in
    // the database.
    if (judged.stored)
        standing = db.StandingOf(submission.key);
    // A refused message has gone through Store as well by now; the refusal only shapes the answer.
    if (!submission.accepted) {
        if (NoResultMail(submission.reasonCode))
            return HttpAnswer::Error(400, submission.reasonCode.toLatin1().constData(),
                                     HttpAnswer::Reason(submission.reasonCode, submission.reason, request.language));
        judged.reasonCode = submission.reasonCode;
        judged.reason = HttpAnswer::Reason(submission.reasonCode, submission.reason, request.language);
        return HttpAnswer::Answer(judged);
    }
    // The submission was accepted and stored, but the ranking does not count it, so the client is
    // told of a refusal. The empty German text makes Reason take its words from the table in
    // either language.
    if (standing && !standing->plausible) {
        judged.reasonCode = QStringLiteral("implausible");
        judged.reason = HttpAnswer::Reason(judged.reasonCode, QString(), request.language);
        return HttpAnswer::Answer(judged);
    }
    judged.standing = standing;
    // The entry's key is a hash made with the tag key, and only ranked entries have pages. Without
    // either the answer still gives the standing, just no links.
    if (standing && standing->ranked && !tagKey.isEmpty()) {
        const QString key = EntryPages::Key(tagger, standing->id);
        judged.link = EntryPages::Link(settings.pagesBase, key, QStringLiteral(".html"));
        // The same filter that EntryPages::Write applies decides whether there is a report to link
        // to. Only addresses are made here; no page is written.
        if (!EntryPages::Published(db.Report(standing->id)).isEmpty())
            judged.report = EntryPages::Link(settings.pagesBase, key, QStringLiteral(".json"));
    }
    return HttpAnswer::Answer(judged);
}

} // namespace

QList<QCommandLineOption> HttpCommand::Options() const
{
    const OptionSet o;
    return {SharedOptions::Deadline(), o.pages, o.perClient, o.perSender};
}

std::optional<QString> HttpCommand::ReadOptions(const QCommandLineParser& parser, const CollectorContext& context)
{
    if (auto refusal = SharedOptions::ReadDeadline(parser, settings_.deadline))
        return refusal;
    // A second set, apart from the one Options gave out. QCommandLineParser looks options up by
    // name, so the copy answers just as well.
    const OptionSet o;
    // An option not given keeps the default. "0" is accepted, "-1" and "5x" are not. The limit is
    // overwritten even then, with 0 for "5x", so a false result must end ReadOptions, as it does
    // below.
    const auto limitAccepted = [&](const QCommandLineOption& option, int& limit) {
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        limit = parser.value(option).toInt(&ok);
        return ok && limit >= 0;
    };
    if (!limitAccepted(o.perClient, settings_.perClient))
        return CollectorCommand::tr("--je-adresse braucht eine ganze Zahl ab 0.");
    if (!limitAccepted(o.perSender, settings_.perSender))
        return CollectorCommand::tr("--je-absender braucht eine ganze Zahl ab 0.");
    // The option wins over the environment variable, even when given empty: that turns the links
    // off.
    settings_.pagesBase = parser.isSet(o.pages)
        ? parser.value(o.pages)
        : context.environment.value(QString::fromLatin1(CollectorCommand::PagesVariable));
    if (!settings_.pagesBase.isEmpty()) {
        // The base becomes part of links handed to clients, so it must be a full web address. One
        // without a scheme or without a host is refused here, at the start, instead of showing up
        // as a dead link later.
        const QUrl url(settings_.pagesBase, QUrl::StrictMode);
        if (!url.isValid() || !(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            || url.host().isEmpty())
            return CollectorCommand::tr("--seiten-adresse braucht eine http(s)-Adresse.");
    }
    return std::nullopt;
}

int HttpCommand::Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    // Reads the request before anything else, so that a refused one costs no database connection.
    // Every path ends in EX_OK: the outcome is in the Status line, which the web server passes on,
    // not in the exit code.
    const HttpRequest request = HttpRequest::Read(context.environment, context.in, RawMessage::SizeLimit);
    if (request.refusal != HttpRequest::Refusal::None) {
        out << Refused(request);
        return EX_OK;
    }
    QByteArray answer;
    // The answer is collected first and written after the handlers. An exception halfway through
    // Judge therefore leaves nothing half written, and the client still gets a complete answer.
    try {
        answer = Judge(call, settings_, context, request);
    } catch (const DatabaseError& error) {
        // For the operator in the web server's log; the client learns only that it may try again.
        err.Line(QStringLiteral("kringelwert-sammler http: %1").arg(RankingReport::Printable(error.Message())));
        // Only a temporary trouble is worth another try, so only this kind gets a 503 with a
        // waiting time. The others, such as a damaged database or a later schema, would fail again
        // in 30 seconds.
        if (error.ErrorKind() == DatabaseError::Kind::Temporary)
            answer = HttpAnswer::Error(503, "busy",
                                       HttpAnswer::Text(request.language,
                                                        QT_TRANSLATE_NOOP("HttpAnswer",
                                                                          "Der Sammler ist gerade "
                                                                          "beschäftigt; bitte später "
                                                                          "noch einmal.")),
                                       {{"Retry-After", QByteArray::number(BusySeconds)}});
        else
            answer = HttpAnswer::Error(
                500, "database",
                HttpAnswer::Text(request.language,
                                 QT_TRANSLATE_NOOP("HttpAnswer", "Der Sammler hat ein Problem mit seiner Datenbank.")));
    } catch (const std::exception& error) {
        err.Line(QStringLiteral("kringelwert-sammler http: %1")
                     .arg(RankingReport::Printable(QString::fromLocal8Bit(error.what()))));
        answer = HttpAnswer::Error(
            500, "internal",
            HttpAnswer::Text(request.language, QT_TRANSLATE_NOOP("HttpAnswer", "Der Sammler hat einen Fehler.")));
    }
    out << answer;
    return EX_OK;
}

} // namespace kw
