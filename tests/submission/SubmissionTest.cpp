// A result sent to a loopback HTTPS collector of the test's own: the request is the very
// mail as message/rfc822, each kind of answer comes out in words (and as JSON), the limits
// and the certificate checks end a bad exchange with its reason, and a slow one can be
// cancelled while the event loop runs on.
#include "submission/ResultSubmission.h"

#include "LoopbackHttps.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace kw {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttps;
using Reply = LoopbackHttps::Reply;

const QByteArray Mail = "From: Kalle <kalle@example.de>\nTo: ergebnisse@example.org\nSubject: x\n\nbody\n";

class Submission : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "Qt has no TLS backend here";
        ASSERT_TRUE(server.Ready()) << "openssl could not make a certificate";
    }
    SubmissionSettings Settings(const QString& path = QStringLiteral("/senden"), bool trusted = true) const
    {
        SubmissionSettings s;
        s.address = server.Url(path);
        s.language = QStringLiteral("de");
        s.version = QStringLiteral("1.0.0");
        s.limits.stallTimeout = 500ms;
        s.limits.totalTimeout = 5s;
        if (trusted)
            s.limits.extraAuthorities = {server.certificate};
        return s;
    }
    SubmissionAnswer Send(const SubmissionSettings& settings)
    {
        ResultSubmission submission(settings);
        std::optional<SubmissionAnswer> answer;
        int finished = 0;
        QEventLoop loop;
        QObject::connect(&submission, &ResultSubmission::Finished, &loop, [&](const SubmissionAnswer& a) {
            ++finished;
            answer = a;
            loop.quit();
        });
        QTimer::singleShot(20s, &loop, &QEventLoop::quit); // only against a hang of the test itself
        submission.Send(Mail);
        EXPECT_FALSE(answer) << "Finished came from within Send";
        loop.exec();
        EXPECT_EQ(finished, 1);
        return answer.value_or(SubmissionAnswer{});
    }

    QTemporaryDir folder;
    LoopbackHttps server{folder.path()};
};

const QByteArray Accepted = R"({"status":"accepted","place":17,"of":1234,"model":"AMD Ryzen 9 7950X",
    "model_place":5,"model_of":40,"link":"https://example.org/rangliste/eintrag/k1.html",
    "report":"https://example.org/rangliste/eintrag/k1.json"})";

struct AnswerCase {
    const char* name;
    Reply reply;
    SubmissionAnswer::Kind kind;
    const char* text;    // in Text()
    const char* jsonKey; // a key Json() carries, with jsonValue
    const char* jsonValue;
};
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class Answers : public Submission, public ::testing::WithParamInterface<AnswerCase> {};

// Each answer in words, and the same as JSON; the request is the mail itself.
TEST_P(Answers, InWordsAndAsJson)
{
    const AnswerCase& c = GetParam();
    server.handler = [&c](const LoopbackHttps::Request&) { return c.reply; };
    const SubmissionAnswer answer = Send(Settings());
    EXPECT_EQ(int(answer.kind), int(c.kind)) << answer.Text().toStdString();
    EXPECT_TRUE(answer.Text().contains(QString::fromUtf8(c.text))) << answer.Text().toStdString();
    EXPECT_EQ(answer.Json().value(QLatin1String(c.jsonKey)).toVariant().toString(), QString::fromUtf8(c.jsonValue))
        << QJsonDocument(answer.Json()).toJson().toStdString();

    ASSERT_EQ(server.requests.size(), 1) << "nothing is sent twice";
    const LoopbackHttps::Request& request = server.requests.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/senden");
    EXPECT_EQ(request.Header("Content-Type"), "message/rfc822");
    EXPECT_EQ(request.Header("Content-Length"), QByteArray::number(Mail.size()));
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_EQ(request.Header("Accept-Language"), "de");
    EXPECT_EQ(request.Header("User-Agent"), "Kringelwert/1.0.0");
    EXPECT_EQ(request.body, Mail);
}

INSTANTIATE_TEST_SUITE_P(
    Collector, Answers,
    ::testing::Values(
        AnswerCase{"Accepted", Reply::Json("200 OK", Accepted), SubmissionAnswer::Kind::Accepted,
                   "Angenommen: Platz 17 von 1.234; 5. von 40 mit AMD Ryzen 9 7950X.\n"
                   "Eintrag: https://example.org/rangliste/eintrag/k1.html",
                   "report", "https://example.org/rangliste/eintrag/k1.json"},
        AnswerCase{"AcceptedNotRanked", Reply::Json("200 OK", R"({"status":"accepted"})"),
                   SubmissionAnswer::Kind::Accepted, "Angenommen; in der Rangliste steht das Ergebnis noch nicht.",
                   "status", "accepted"},
        AnswerCase{"Known",
                   Reply::Json("200 OK", R"({"status":"known","place":3,"of":9,"link":"https://e.org/a.html"})"),
                   SubmissionAnswer::Kind::Known, "Schon bekannt: dieses Ergebnis kam schon einmal an; Platz 3 von 9.",
                   "link", "https://e.org/a.html"},
        AnswerCase{"Refused",
                   Reply::Json("200 OK",
                               R"({"status":"refused","reason_code":"implausible",)"
                               R"("reason":"Der Punktwert passt nicht zum Takt."})"),
                   SubmissionAnswer::Kind::Refused, "Abgelehnt: Der Punktwert passt nicht zum Takt.", "reason_code",
                   "implausible"},
        AnswerCase{
            "TooLarge",
            Reply::Json("413 Payload Too Large", R"({"status":"error","error":"too_large","message":"zu groß"})"),
            SubmissionAnswer::Kind::Failed, "nimmt eine so große Sendung nicht an (HTTP 413)", "http_status", "413"},
        AnswerCase{"TooMany",
                   Reply::Json("429 Too Many Requests", R"({"status":"error","error":"rate_limited"})",
                               "Retry-After: 120\r\n"),
                   SubmissionAnswer::Kind::Later, "später noch einmal senden (in 2 Minuten)", "retry_after_seconds",
                   "120"},
        AnswerCase{
            "Busy",
            Reply::Json("503 Service Unavailable", R"({"status":"error","error":"busy"})", "Retry-After: 30\r\n"),
            SubmissionAnswer::Kind::Later, "später noch einmal senden (in 30 Sekunden)", "status", "later"},
        AnswerCase{"ServerError",
                   Reply::Json("500 Internal Server Error",
                               R"({"status":"error","error":"internal","message":"Die Datenbank klemmt."})"),
                   SubmissionAnswer::Kind::Failed, "nicht angenommen (HTTP 500): Die Datenbank klemmt.", "error",
                   "internal"},
        AnswerCase{"ServerErrorWithoutJson", Reply{"500 Internal Server Error", {}, "<html>oops</html>"},
                   SubmissionAnswer::Kind::Failed, "HTTP 500 Internal Server Error", "status", "error"},
        AnswerCase{"NotJson", Reply{"200 OK", {}, "<html>hello</html>"}, SubmissionAnswer::Kind::Failed,
                   "kein JSON-Objekt", "status", "error"},
        // A hostile collector: a link that is no web address is dropped, a model's markup
        // stays text, control characters go, a place past the count is no place.
        AnswerCase{"Hostile",
                   Reply::Json("200 OK",
                               R"({"status":"accepted","place":50,"of":9,"model":"<b>X</b>\u0007",)"
                               R"x("model_place":1,"model_of":2,"link":"javascript:alert(1)"})x"),
                   SubmissionAnswer::Kind::Accepted, "Angenommen; in der Rangliste", "model", "<b>X</b>"},
        AnswerCase{"Slow", Reply{"200 OK", {}, {}, Reply::Mode::Silent}, SubmissionAnswer::Kind::Failed,
                   "kamen keine vollständigen Kopfzeilen", "status", "error"},
        AnswerCase{"Endless", Reply{"200 OK", "Content-Type: application/json\r\n", {}, Reply::Mode::Endless},
                   SubmissionAnswer::Kind::Failed, "die Antwort ist größer als 64 KiB", "status", "error"},
        AnswerCase{"RedirectToHttp", Reply{"307 Temporary Redirect", "Location: http://127.0.0.1:9/senden\r\n", {}},
                   SubmissionAnswer::Kind::Failed, "eine Weiterleitung von https auf http wurde abgelehnt", "status",
                   "error"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit on the answer at its edge: exactly 64 KiB is read, one byte more is refused.
TEST_F(Submission, AnAnswerOfExactlyTheLimitIsRead)
{
    const QByteArray body = R"({"status":"known"})";
    for (const qint64 extra : {qint64(0), qint64(1)}) {
        const QByteArray padded = body + QByteArray(SubmissionSettings::MaxAnswerBytes - body.size() + extra, ' ');
        server.handler = [&padded](const LoopbackHttps::Request&) { return Reply::Json("200 OK", padded); };
        const SubmissionAnswer answer = Send(Settings());
        EXPECT_EQ(answer.kind, extra == 0 ? SubmissionAnswer::Kind::Known : SubmissionAnswer::Kind::Failed)
            << extra << ": " << answer.Text().toStdString();
    }
}

// A certificate nobody vouches for ends the send with its error named; nothing reached
// the collector.
TEST_F(Submission, RefusesAnUntrustedCertificateAndNamesTheError)
{
    const SubmissionAnswer answer = Send(Settings("/senden", false));
    EXPECT_EQ(answer.kind, SubmissionAnswer::Kind::Failed);
    EXPECT_TRUE(answer.Text().contains("die sichere Verbindung (TLS) ist gescheitert")) << answer.Text().toStdString();
    EXPECT_TRUE(answer.Text().contains(QSslError(QSslError::SelfSignedCertificate).errorString()))
        << answer.Text().toStdString();
    EXPECT_TRUE(server.requests.isEmpty());
}

// Only https: the nickname and address never cross the net in the clear; no request is made.
TEST_F(Submission, RefusesAnAddressThatIsNotHttps)
{
    SubmissionSettings settings = Settings();
    for (const char* address :
         {"http://127.0.0.1:9/senden", "ftp://example.org/", "https://", "https://u:p@example.org/"}) {
        settings.address = QString::fromLatin1(address);
        EXPECT_FALSE(SubmissionSettings::AddressProblem(settings.address).isEmpty()) << address;
        const SubmissionAnswer answer = Send(settings);
        EXPECT_EQ(answer.kind, SubmissionAnswer::Kind::Failed) << address;
    }
    EXPECT_TRUE(SubmissionSettings::AddressProblem(server.Url("/senden")).isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
}

// While the collector keeps silent the event loop runs on (a window repaints and takes
// input), and a cancel ends the send at once with one Finished.
TEST_F(Submission, ASlowCollectorCanBeCancelledWhileTheLoopRuns)
{
    server.handler = [](const LoopbackHttps::Request&) { return Reply{"200 OK", {}, {}, Reply::Mode::Silent}; };
    SubmissionSettings settings = Settings();
    settings.limits.stallTimeout = 30s;
    ResultSubmission submission(settings);
    int ticks = 0;
    std::optional<SubmissionAnswer> answer;
    int finished = 0;
    QEventLoop loop;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Cancelled once the request has arrived and the loop has gone round a while.
        if (++ticks == 50 && !server.requests.isEmpty())
            submission.Cancel();
        else if (ticks == 50)
            ticks = 0;
    });
    QObject::connect(&submission, &ResultSubmission::Finished, &loop, [&](const SubmissionAnswer& a) {
        ++finished;
        answer = a;
        loop.quit();
    });
    QTimer::singleShot(20s, &loop, &QEventLoop::quit);
    ticker.start(1);
    submission.Send(Mail);
    EXPECT_TRUE(submission.Busy());
    loop.exec();
    ticker.stop();
    QCoreApplication::processEvents();
    ASSERT_TRUE(answer);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(answer->kind, SubmissionAnswer::Kind::Canceled);
    EXPECT_TRUE(answer->Text().contains("abgebrochen"));
    EXPECT_FALSE(submission.Busy());
    EXPECT_EQ(server.requests.size(), 1) << "nothing is sent again";
}

// A hostile collector's answer, read without a server: only an http(s) address with a host
// is a link, a model's markup stays text and loses its control characters, a place past its
// count is no place.
TEST(SubmissionAnswerFromHttp, KeepsOnlyWhatCanBeShown)
{
    HttpAnswer http;
    http.status = 200;
    for (const char* link : {"javascript:alert(1)", "ftp://example.org/eintrag/k1.html",
                             "file://example.org/etc/passwd", "https://example.org/\u0007k1.html"}) {
        http.body = QJsonDocument(QJsonObject{{"status", "accepted"},
                                              {"link", QString::fromUtf8(link)},
                                              {"report", QString::fromUtf8(link)},
                                              {"place", 50},
                                              {"of", 9},
                                              {"model", "<b>X</b>\u0007"},
                                              {"model_place", 1},
                                              {"model_of", 2}})
                        .toJson();
        const SubmissionAnswer answer = SubmissionAnswer::FromHttp(http);
        EXPECT_EQ(answer.kind, SubmissionAnswer::Kind::Accepted);
        EXPECT_TRUE(answer.link.isEmpty()) << link;
        EXPECT_TRUE(answer.report.isEmpty()) << link;
        EXPECT_FALSE(answer.Text().contains("Eintrag:")) << answer.Text().toStdString();
        EXPECT_FALSE(answer.place.has_value());
        EXPECT_EQ(answer.model, "<b>X</b>");
    }
    http.body = R"({"status":"known","place":9,"of":9,"link":"HTTPS://example.org/eintrag/k1.html"})";
    const SubmissionAnswer edge = SubmissionAnswer::FromHttp(http);
    EXPECT_EQ(edge.place, 9) << "the last place is a place";
    EXPECT_EQ(edge.link, "HTTPS://example.org/eintrag/k1.html");
}

struct WaitCase {
    qint64 seconds;
    const char* words;
};

// The wait the collector asks for: in seconds below two minutes, from there in whole
// minutes, rounded up.
TEST(SubmissionAnswerFromHttp, SaysHowLongToWait)
{
    HttpAnswer http;
    http.status = 429;
    http.body = R"({"status":"error","error":"rate_limited"})";
    for (const WaitCase& c : {WaitCase{0, "(in 0 Sekunden)"}, WaitCase{119, "(in 119 Sekunden)"},
                              WaitCase{120, "(in 2 Minuten)"}, WaitCase{121, "(in 3 Minuten)"}}) {
        http.retryAfterSeconds = c.seconds;
        const SubmissionAnswer answer = SubmissionAnswer::FromHttp(http);
        EXPECT_EQ(answer.kind, SubmissionAnswer::Kind::Later) << c.seconds;
        EXPECT_TRUE(answer.Text().contains(QString::fromUtf8(c.words))) << answer.Text().toStdString();
    }
}

struct RetryCase {
    const char* value;
    std::optional<qint64> seconds;
};

// Retry-After as seconds or as a date, up to a week (604800 s); anything else is no wait.
TEST(RetryAfter, SecondsOrADate)
{
    const QDateTime now(QDate(2027, 1, 3), QTime(20, 0), QTimeZone::utc());
    for (const RetryCase& c :
         {RetryCase{"120", 120}, RetryCase{"0", 0}, RetryCase{" 30 ", 30},
          RetryCase{"Sun, 03 Jan 2027 20:05:00 GMT", 300}, RetryCase{"-5", std::nullopt}, RetryCase{"+5", std::nullopt},
          RetryCase{"soon", std::nullopt}, RetryCase{"604800", 604800}, RetryCase{"604801", std::nullopt},
          RetryCase{"", std::nullopt}})
        EXPECT_EQ(BoundedHttp::RetryAfter(c.value, now), c.seconds) << c.value;
}

} // namespace
} // namespace kw
