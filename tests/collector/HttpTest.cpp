// The collector as a CGI program: a table of requests against the status, the JSON and what
// the database holds after it, on both databases; the place it answers against rangliste.
#include "CollectorTestSupport.h"

#include "collector/HttpRequest.h"
#include "collector/RawMessage.h"

#include <QBuffer>

#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QSqlQuery>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::ResultBytes;
using test::ResultMail;

// One CGI reply taken apart. The defaults stand for no usable reply: as long as no header block is
// found, status stays 0 and json empty, which matches no expected status in these tests.
struct Answer {
    int code = -1;
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QJsonObject json;
    // The first header of that name wins, whatever its case. A missing header gives an empty
    // array, which toInt turns into 0, so a numeric check on an absent header fails instead of
    // crashing.
    QByteArray Header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return QByteArray();
    }
};

// The defaults make up a request that is in order but for its body, so a test names only the field
// it wants to bend.
struct Request {
    QString method = QStringLiteral("POST");
    QString type = QStringLiteral("message/rfc822");
    QString length = QStringLiteral("="); // "=": the body's; empty: none
    QByteArray body;
    QString client = QStringLiteral("192.0.2.7");
};

// Plays the web server for one request: the header fields go into the CGI environment, the body to
// standard input, and the collector's output is split back into an Answer. The exit code is filled
// in even if the output has no header block.
Answer Post(const QStringList& database, const Request& request, const QStringList& options = {},
            std::chrono::milliseconds busy = std::chrono::seconds(30))
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("GATEWAY_INTERFACE"), QStringLiteral("CGI/1.1"));
    environment.insert(QStringLiteral("REQUEST_METHOD"), request.method);
    // An empty type leaves the variable out altogether, which is not the same to a CGI program as
    // a variable set to nothing.
    if (!request.type.isEmpty())
        environment.insert(QStringLiteral("CONTENT_TYPE"), request.type);
    // Three cases: "=" states the true size, so a body of 500 bytes sends "500"; an empty string
    // sends no length at all; any other text goes out as it stands, which lets a test state a
    // length that is wrong or no number.
    if (!request.length.isEmpty())
        environment.insert(QStringLiteral("CONTENT_LENGTH"),
                           request.length == QLatin1String("=") ? QString::number(request.body.size())
                                                                : request.length);
    environment.insert(QStringLiteral("REMOTE_ADDR"), request.client);
    const test::CommandResult run = test::RunCollector(database + options + QStringList{QStringLiteral("http")},
                                                       request.body, busy, false, environment);
    Answer answer;
    answer.code = run.code;
    // The first empty line ends the headers. Without one the output is no CGI reply, and the
    // answer goes back with status 0.
    const qsizetype end = run.out.indexOf("\r\n\r\n");
    if (end < 0)
        return answer;
    // Splitting at the line feed leaves a carriage return at the end of each line but the last;
    // trimmed() takes it off. Only the first colon divides, so a value such as an https address
    // keeps its own.
    for (const QByteArray& line : run.out.left(end).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        answer.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // The status line carries number and text, as in "503 ..."; the first three characters are the
    // number.
    answer.status = answer.Header("Status").left(3).toInt();
    // The 4 steps over the two line ends that close the headers. A body that is no JSON object
    // gives an empty object, so that each value looked up in it is missing.
    answer.json = QJsonDocument::fromJson(run.out.mid(end + 4)).object();
    return answer;
}

QByteArray GoodMail(const QByteArray& address = "juergen@example.com", int score = 7777, int clock = 2096)
{
    ResultMail mail;
    mail.address = address;
    if (address != "juergen@example.com")
        mail.nick = address.left(address.indexOf('@'));
    mail.attachment = ResultBytes(clock, score);
    // The report's last figure is three times the score, 23331 for 7777. From 100000000 up the
    // score is used as it is: 999999999 tripled would be 2999999997, more than an int holds.
    mail.report = QJsonDocument(test::Report(clock, score, QStringLiteral("AMD Ryzen 9 7950X 16-Core Processor"),
                                             score < 100000000 ? score * 3 : score))
                      .toJson();
    return mail.Compose();
}

// Rows of submissions by verdict. The defaulted comparison lets a test set the whole pair against
// an expected one.
struct Counts {
    int accepted = 0;
    int rejected = 0;
    bool operator==(const Counts&) const = default;
};

// Counts over a connection of its own, apart from the collector's, so it sees only what was
// committed. If connecting or the query fails, both counts stay 0.
Counts Stored(test::TestDatabase& db)
{
    // Qt keeps connections by name for the whole process; a new number for each call keeps two
    // counts from sharing one.
    static int connection = 0;
    const QString name = QStringLiteral("http-count-%1").arg(++connection);
    Counts counts;
    if (db.Connect(name)) {
        QSqlQuery query(QSqlDatabase::database(name));
        // SUM over no rows is NULL, hence the COALESCE. Rejected is what remains: three rows with
        // accepted 1, 1 and 0 give 2 and 1.
        if (query.exec(QStringLiteral("SELECT COALESCE(SUM(accepted), 0), COUNT(*) - COALESCE(SUM(accepted), 0)"
                                      " FROM submissions"))
            && query.next())
            counts = {query.value(0).toInt(), query.value(1).toInt()};
    }
    // The query lives in the block above and is gone by now; Qt warns of a connection still in use
    // if it is removed while a query holds it.
    QSqlDatabase::removeDatabase(name);
    return counts;
}

// One row of the table: the request, and the three things it must lead to. The name ends up in the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    Request request;
    int status;
    const char* json; // "status", or the "error" of an error
    Counts stored;
};

// Takes the request by value, so the change lands in a copy and the shared good request stays
// whole. A plain function pointer accepts only lambdas that capture nothing.
Request With(Request r, void (*change)(Request&))
{
    change(r);
    return r;
}

// Has to stand before the table: globals of one source file are initialised in the order they are
// written, and the rows copy this one.
const Request good{.body = GoodMail()};

// The stored counts draw the line between two kinds of refusal. A request turned away for its
// method, type or length leaves no row, while a body that arrived whole is recorded even when it
// is no mail. Implausible shows that answer and row may differ: it is answered "refused" yet
// counted as accepted.
const Case cases[] = {
    {"Get", With(good, [](Request& r) { r.method = QStringLiteral("GET"); }), 405, "method", {}},
    {"PlainText", With(good, [](Request& r) { r.type = QStringLiteral("text/plain"); }), 415, "type", {}},
    {"TypeWithParameters",
     With(good, [](Request& r) { r.type = QStringLiteral("Message/RFC822; x=1"); }),
     200,
     "accepted",
     {1, 0}},
    {"NoLength", With(good, [](Request& r) { r.length.clear(); }), 411, "length", {}},
    {"LengthNoNumber", With(good, [](Request& r) { r.length = QStringLiteral("-5"); }), 400, "length", {}},
    {"JustOverTheLimit",
     With(good, [](Request& r) { r.length = QString::number(RawMessage::SizeLimit + 1); }),
     413,
     "too_large",
     {}},
    {"AtTheLimitNoMail",
     With(good, [](Request& r) { r.body = QByteArray(RawMessage::SizeLimit, 'x'); }),
     400,
     "not_mail",
     {0, 1}},
    {"ShorterThanItsLength",
     With(good, [](Request& r) { r.length = QString::number(r.body.size() + 1); }),
     400,
     "short",
     {}},
    {"NoResultAttached",
     With(good,
          [](Request& r) {
              ResultMail mail;
              mail.fileName = "Urlaub.jpg";
              r.body = mail.Compose();
          }),
     400,
     "no_result",
     {0, 1}},
    {"ResultThatDoesNotDecode",
     With(good,
          [](Request& r) {
              ResultMail mail;
              mail.attachment = QByteArray("x;1\r\n");
              r.body = mail.Compose();
          }),
     200,
     "refused",
     {0, 1}},
    {"Implausible",
     With(good, [](Request& r) { r.body = GoodMail("flink@example.com", 999999999, 1); }),
     200,
     "refused",
     {1, 0}},
    {"GoodReport", good, 200, "accepted", {1, 0}},
};

class HttpRequests : public ::testing::TestWithParam<std::tuple<Backend, Case>> {};

TEST_P(HttpRequests, AnswerStatusJsonAndDatabase)
{
    const auto& [backend, c] = GetParam();
    test::TestDatabase db;
    // Prepare gives a reason when this database cannot be used here; the test is then skipped, not
    // failed.
    if (const QString why = db.Prepare(backend); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);
    const Answer answer = Post(db.Arguments(), c.request);
    // Refusals too must end with 0: the verdict belongs in the Status header, and the exit code
    // only tells that an answer was given.
    EXPECT_EQ(answer.code, EX_OK);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.Header("Content-Type"), "application/json; charset=utf-8");
    // With 200 the verdict itself is in "status". Otherwise "status" is just the word "error", and
    // the particular code is in "error".
    const QString key = c.status == 200 ? QStringLiteral("status") : QStringLiteral("error");
    EXPECT_EQ(answer.json.value(key).toString(), QLatin1String(c.json))
        << QJsonDocument(answer.json).toJson().constData();
    if (c.status != 200) {
        EXPECT_EQ(answer.json.value(QStringLiteral("status")).toString(), QStringLiteral("error"));
        EXPECT_FALSE(answer.json.value(QStringLiteral("message")).toString().isEmpty());
    }
    if (c.status == 405) {
        EXPECT_EQ(answer.Header("Allow"), "POST");
    }
    EXPECT_TRUE(Stored(db) == c.stored) << "accepted " << Stored(db).accepted << ", rejected " << Stored(db).rejected;
    if (QLatin1String(c.json) == QLatin1String("refused")) {
        EXPECT_FALSE(answer.json.value(QStringLiteral("reason_code")).toString().isEmpty());
    }
}

// Every case runs on both databases, 24 tests from 12 rows. The name joins backend and case, so a
// failure tells which pair it was.
INSTANTIATE_TEST_SUITE_P(Requests, HttpRequests,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::ValuesIn(cases)),
                         [](const auto& info) {
                             return test::BackendName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

// A body refused for its method or type is still read to its stated length, so that the web
// server can finish writing it (Apache resets the connection, and cuts the answer short, when
// the program ends first); a length over the limit or none is never read.
struct DrainCase {
    const char* name;
    const char* method;
    const char* type;
    qint64 length; // -1: no CONTENT_LENGTH
    HttpRequest::Refusal refusal;
    qint64 read; // bytes taken from the body
};
// GoogleTest finds this by the argument's type and prints the name where it would otherwise dump
// the struct's bytes.
void PrintTo(const DrainCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedBody : public ::testing::TestWithParam<DrainCase> {};

TEST_P(RefusedBody, IsReadToItsLengthWithinTheLimit)
{
    const DrainCase& c = GetParam();
    constexpr qint64 limit = 1000;
    // Twice the limit, so longer than any length stated in the table: where reading stops is then
    // decided by the stated length and the limit, never by the end of the data.
    QByteArray body(2 * limit, 'x');
    QBuffer in(&body);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("REQUEST_METHOD"), QString::fromLatin1(c.method));
    environment.insert(QStringLiteral("CONTENT_TYPE"), QString::fromLatin1(c.type));
    if (c.length >= 0)
        environment.insert(QStringLiteral("CONTENT_LENGTH"), QString::number(c.length));
    const HttpRequest request = HttpRequest::Read(environment, &in, limit);
    EXPECT_EQ(request.refusal, c.refusal);
    // The buffer's position is the number of bytes taken, the drained ones included.
    EXPECT_EQ(in.pos(), c.read);
}

using R = HttpRequest::Refusal;
// The rows also fix which refusal wins when several apply: 1001 bytes of text/plain is refused for
// its type, not its size, and a GET with neither type nor length for its method. 1000 and 1001 are
// the two sides of the limit; over it nothing is read, not even the first 1000 bytes.
INSTANTIATE_TEST_SUITE_P(HttpRequest, RefusedBody,
                         ::testing::Values(DrainCase{"GetWithABody", "GET", "message/rfc822", 700, R::Method, 700},
                                           DrainCase{"PlainTextAtTheLimit", "POST", "text/plain", 1000, R::Type, 1000},
                                           DrainCase{"PlainTextOverTheLimit", "POST", "text/plain", 1001, R::Type, 0},
                                           DrainCase{"GetWithoutLength", "GET", "", -1, R::Method, 0},
                                           DrainCase{"OverTheLimit", "POST", "message/rfc822", 1001, R::TooLarge, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives each test a created database before its body runs; a skip or a failed assertion in SetUp
// keeps the body from running at all.
class Http : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_EQ(test::CreateDatabase(db_.Arguments()).code, EX_OK);
    }
    test::TestDatabase db_;
};

// The place comes from the database at once and is the one rangliste gives, ties shared;
// the link names the entry rangliste names, under the pages' address; the same mail again
// is known, with the same place, and stored once.
TEST_P(Http, PlaceAndLinkAreTheRankingsAndTheSameReportTwiceIsKnown)
{
    // With the 7777 posted below, the scores are 9000, 7777, 7777 and 5000, so the ranks are 1, 2,
    // 2 and 4. The tie is what tells a shared place from a mere row number.
    for (const auto& [address, score] :
         {std::pair{"a@example.org", 9000}, std::pair{"b@example.org", 7777}, std::pair{"c@example.org", 5000}})
        ASSERT_EQ(
            test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("einliefern")}, GoodMail(address, score))
                .code,
            EX_OK);
    const QStringList options{QStringLiteral("--seiten-adresse"), QStringLiteral("https://example.org/rangliste")};
    const Request request{.body = GoodMail("juergen@example.com", 7777)};
    const Answer first = Post(db_.Arguments(), request, options);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.json.value(QStringLiteral("status")).toString(), QStringLiteral("accepted"));
    const Answer again = Post(db_.Arguments(), request, options);
    EXPECT_EQ(again.json.value(QStringLiteral("status")).toString(), QStringLiteral("known"));
    EXPECT_EQ(Stored(db_), (Counts{4, 0}));

    const test::CommandResult ranking =
        test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
    const QJsonArray entries = QJsonDocument::fromJson(ranking.out).object().value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(entries.size(), 4);
    QJsonObject own;
    // Found by nick, since the default address keeps the one from ResultMail. If no entry matches,
    // own stays empty and the check for its key stops the test.
    for (const QJsonValue& entry : entries)
        if (entry.toObject().value(QStringLiteral("nick")).toString() == QStringLiteral("Jürgen"))
            own = entry.toObject();
    for (const Answer& answer : {first, again}) {
        EXPECT_EQ(answer.json.value(QStringLiteral("place")).toInt(), own.value(QStringLiteral("rank")).toInt());
        EXPECT_EQ(answer.json.value(QStringLiteral("place")).toInt(), 2) << "a tie shares the place";
        EXPECT_EQ(answer.json.value(QStringLiteral("of")).toInt(), 4);
        // GoodMail puts the same processor into every report, so the ranking within the model is
        // the whole ranking.
        EXPECT_EQ(answer.json.value(QStringLiteral("model_place")).toInt(), 2);
        EXPECT_EQ(answer.json.value(QStringLiteral("model_of")).toInt(), 4);
        EXPECT_EQ(answer.json.value(QStringLiteral("model")).toString(),
                  own.value(QStringLiteral("processor_model")).toString());
        const QString key = own.value(QStringLiteral("entry")).toString();
        ASSERT_FALSE(key.isEmpty());
        EXPECT_EQ(answer.json.value(QStringLiteral("link")).toString(),
                  QStringLiteral("https://example.org/rangliste/eintrag/%1.html").arg(key));
        EXPECT_EQ(answer.json.value(QStringLiteral("report")).toString(),
                  QStringLiteral("https://example.org/rangliste/eintrag/%1.json").arg(key));
    }
}

// Past the limit per client address and per sender: 429 with Retry-After, nothing stored;
// another client and another sender still get through.
TEST_P(Http, LimitsPerClientAndPerSenderAnswer429)
{
    // The first two posts use up the limit of 2 for the default client; the third is refused
    // although its sender is new.
    const QStringList perClient{QStringLiteral("--je-adresse"), QStringLiteral("2")};
    EXPECT_EQ(Post(db_.Arguments(), {.body = GoodMail("a@example.org")}, perClient).status, 200);
    EXPECT_EQ(Post(db_.Arguments(), {.body = GoodMail("b@example.org")}, perClient).status, 200);
    const Answer third = Post(db_.Arguments(), {.body = GoodMail("c@example.org")}, perClient);
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.json.value(QStringLiteral("error")).toString(), QStringLiteral("too_many"));
    const int retry = third.Header("Retry-After").toInt();
    // The wait is counted within an hour. The lower bound leaves the posts before it up to ten
    // minutes on a slow machine.
    EXPECT_GT(retry, 3000);
    EXPECT_LE(retry, 3600);
    EXPECT_EQ(
        Post(db_.Arguments(), {.body = GoodMail("c@example.org"), .client = QStringLiteral("2001:db8::1")}, perClient)
            .status,
        200);
    EXPECT_EQ(Stored(db_), (Counts{3, 0}));

    const QStringList perSender{QStringLiteral("--je-absender"), QStringLiteral("1")};
    const Answer again =
        Post(db_.Arguments(), {.body = GoodMail("a@example.org", 8000), .client = QStringLiteral("198.51.100.1")},
             perSender);
    EXPECT_EQ(again.status, 429);
    EXPECT_FALSE(again.Header("Retry-After").isEmpty());
    EXPECT_EQ(Stored(db_), (Counts{3, 0}));

    // The table of clients holds no address.
    ASSERT_TRUE(db_.Connect(QStringLiteral("clients")));
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("clients")));
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT client FROM http_requests")));
        int rows = 0;
        while (query.next()) {
            ++rows;
            // A keyed hash: hex digits only, never an address's dots or colons.
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(query.value(0).toString()).hasMatch())
                << query.value(0).toString().toStdString();
        }
        // Five posts from three clients were made, so the table holds neither one row per post nor
        // one per client.
        EXPECT_EQ(rows, 4);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clients"));
}

// A database held by another writer: 503 with Retry-After, the report not lost but not stored.
TEST_P(Http, BusyDatabaseAnswers503)
{
    ASSERT_TRUE(db_.Connect(QStringLiteral("holder")));
    {
        QSqlQuery hold(QSqlDatabase::database(QStringLiteral("holder")));
        // SQLite locks the whole database file. On PostgreSQL the lock is on the one table and in
        // a mode that stops writers but still lets plain SELECTs through.
        if (GetParam() == Backend::SQLite) {
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(hold.exec(QStringLiteral("LOCK TABLE submissions IN EXCLUSIVE MODE")));
        }
        // 300 milliseconds in place of Post's usual 30 seconds, so the collector gives up soon
        // while the lock is still held.
        const Answer answer = Post(db_.Arguments(), good, {}, std::chrono::milliseconds(300));
        EXPECT_EQ(answer.code, EX_OK);
        EXPECT_EQ(answer.status, 503);
        EXPECT_EQ(answer.json.value(QStringLiteral("error")).toString(), QStringLiteral("busy"));
        EXPECT_EQ(answer.Header("Retry-After"), "30");
        // The lock has to go before Stored counts below, which opens another connection to the
        // same database.
        ASSERT_TRUE(hold.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    EXPECT_EQ(Stored(db_), (Counts{0, 0}));
}

// The real program past its deadline (--frist) while the database holds it: the web server still
// gets its answer, 503 with Retry-After, and the program ends with 0, the answer written.
TEST_P(Http, PastTheDeadlineTheProgramAnswers503)
{
    ASSERT_TRUE(db_.Connect(QStringLiteral("holder")));
    {
        QSqlQuery hold(QSqlDatabase::database(QStringLiteral("holder")));
        if (GetParam() == Backend::SQLite) {
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(hold.exec(QStringLiteral("LOCK TABLE submissions IN EXCLUSIVE MODE")));
        }
        // Started as a process of its own, not through Post, so that the deadline, the written
        // answer and the exit code are those of the program itself.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("REQUEST_METHOD"), QStringLiteral("POST"));
        environment.insert(QStringLiteral("CONTENT_TYPE"), QStringLiteral("message/rfc822"));
        environment.insert(QStringLiteral("CONTENT_LENGTH"), QString::number(good.body.size()));
        program.setProcessEnvironment(environment);
        program.start(test::CollectorProgram(),
                      db_.Arguments()
                          + QStringList{QStringLiteral("--frist"), QStringLiteral("1"), QStringLiteral("http")});
        ASSERT_TRUE(program.waitForStarted());
        program.write(good.body);
        // Closes the program's standard input, as a web server does once the body is through.
        program.closeWriteChannel();
        // Far longer than the deadline of one second; it only keeps a hanging program from
        // stalling the test run.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), EX_OK);
        const QByteArray out = program.readAllStandardOutput();
        // Checked on the raw bytes: the status must be the very first thing written, and
        // Retry-After a whole header line of its own.
        EXPECT_TRUE(out.startsWith("Status: 503 ")) << out.constData();
        EXPECT_TRUE(out.contains("\r\nRetry-After: 30\r\n")) << out.constData();
        const QJsonObject json = QJsonDocument::fromJson(out.mid(out.indexOf("\r\n\r\n") + 4)).object();
        EXPECT_EQ(json.value(QStringLiteral("error")).toString(), QStringLiteral("busy")) << out.constData();
        ASSERT_TRUE(hold.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    EXPECT_EQ(Stored(db_), (Counts{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Databases, Http, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
