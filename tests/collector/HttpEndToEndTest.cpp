// End to end with the real parts: nginx with TLS on loopback and fcgiwrap run the package's
// CGI script, which runs the real kringelwert-sammler; a result mail is posted with curl,
// and the answer's place and link are what rangliste says and the pages then serve. Both
// web server parts run without the system's services: their own configuration, pid, temp
// folders and socket in a temporary folder, ended when the test ends, also when it fails.
#include "CollectorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sysexits.h>
#include <unistd.h>

namespace kw {
namespace {

using test::Backend;

// Searches these four folders and not PATH, since an ordinary user's PATH often lacks the sbin
// folders where nginx lives. The result is empty when nothing is found, and SetUp turns that into
// a skipped test.
QString Find(const QString& name)
{
    return QStandardPaths::findExecutable(
        name,
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

// Truncating lets SetUp write the same file again on a further attempt. The file is closed on
// return, so another process started afterwards reads all of it; a short write gives false.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A process that is ended, whatever happens to the test.
class Daemon {
public:
    ~Daemon() { Stop(); }
    // True means only that the process was started, not that it listens yet; SetUp polls for that.
    // The child modifier has to be set before start, as it runs in the child between fork and
    // exec, and the death signal it asks for stays set across the exec.
    bool Start(const QString& program, const QStringList& arguments)
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // Ended with the test even when the test itself is killed or crashes.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start();
        return process_.waitForStarted(10000);
    }
    // May be called repeatedly and on a process that never started: TearDown calls it, then the
    // destructor does, and the second call returns at the state check. A process that ignores
    // SIGTERM for ten seconds is killed.
    void Stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate(); // nginx and fcgiwrap end at SIGTERM, removing nothing of ours
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    QByteArray Output() { return process_.readAll(); }

private:
    QProcess process_;
};

// The code stays -1 for a program that did not start, ran out of time or crashed, so a comparison
// with 0 covers these too.
struct Ran {
    int code = -1;
    QByteArray out, err;
};

// waitForFinished is also false when the program could not be started. On that path the output is
// dropped and only the -1 is returned; the second wait reaps the killed process before its
// QProcess is destroyed.
Ran Execute(const QString& program, const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, arguments);
    Ran run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A posted mail goes from curl to nginx, through the socket to fcgiwrap, to senden.cgi and so to
// the collector, which writes to db_. The ranking comes back another way: the test lets the
// collector write files into "pages", and nginx serves them under /rangliste/. Everything the
// servers need lies in temp_, and port_ ties the parts together, since it stands in the nginx
// configuration and in the links the collector gives out.
class HttpEndToEnd : public ::testing::TestWithParam<Backend> {
protected:
    // The checks that may skip come first, before anything is started. GoogleTest runs TearDown
    // even after a skip or a failure here, so the daemons may then never have been started.
    void SetUp() override
    {
        for (const char* name : {"nginx", "fcgiwrap", "curl", "openssl"})
            if (Find(QLatin1String(name)).isEmpty())
                GTEST_SKIP() << name << " is not installed (scripts/install-deps.sh --tests)";
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(temp_.isValid());
        // Readable by the workers and the database server's user alike.
        QFile::setPermissions(temp_.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // The first five are the temp folders named in NginxConf; nginx would otherwise use its
        // built-in paths, which usually only root may write. The last one holds the ranking's
        // pages.
        const QDir dir(temp_.path());
        for (const char* folder : {"body", "fastcgi", "proxy", "uwsgi", "scgi", "pages"})
            ASSERT_TRUE(dir.mkpath(QLatin1String(folder)));

        // The certificate is self-signed, so the one file serves nginx as its certificate and the
        // clients as the authority they trust. Clients look for an IP address in subjectAltName,
        // not in the CN, and -nodes leaves the key without a passphrase, which nginx could not ask
        // for here.
        const Ran certificate = Execute(
            Find(QStringLiteral("openssl")),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
             QStringLiteral("-keyout"), Path("key.pem"), QStringLiteral("-out"), Path("cert.pem")});
        ASSERT_EQ(certificate.code, 0) << certificate.err.constData();

        // The package's script, with this build's program and settings of the test's own.
        QFile script(QStringLiteral(KW_SENDEN_CGI));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        QByteArray text = script.readAll();
        // Only the path goes into the script. The settings file itself is written in the loop
        // below, once the port is known.
        text.replace("@KW_SAMMLER_HTTP_SETTINGS@", QFile::encodeName(Path("settings")));
        text.replace("@KW_SAMMLER_PROGRAM@", QFile::encodeName(test::CollectorProgram()));
        // Written first and made read-only and executable afterwards: in the other order an
        // ordinary user could not write the text any more. The execute bit is needed because
        // fcgiwrap runs the script as a program.
        ASSERT_TRUE(WriteFile(Path("senden.cgi"), text));
        QFile::setPermissions(Path("senden.cgi"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther);
        const QStringList database = db_.Arguments();
        // The first argument is the option and the last its value. The single quotes keep a
        // PostgreSQL connection string with its spaces, such as "host=... dbname=...", together as
        // one value.
        QByteArray settings = database.front() == QLatin1String("--postgresql")
            ? "KRINGELWERT_SAMMLER_POSTGRESQL='" + database.back().toUtf8() + "'\n"
            : "KRINGELWERT_SAMMLER_DATENBANK='" + QFile::encodeName(database.back()) + "'\n";
        ASSERT_EQ(test::CreateDatabase(database).code, EX_OK);

        // FreePort can only say which port was free a moment ago. If another process takes it
        // before nginx does, nginx ends, and the next attempt writes both files anew with another
        // port. The loop stops as soon as nginx stays up, after five attempts at most.
        for (int attempt = 0; attempt < 5 && !nginx_.Running(); ++attempt) {
            port_ = FreePort();
            ASSERT_GT(port_, 0);
            ASSERT_TRUE(WriteFile(Path("settings"),
                                  settings + "KRINGELWERT_SAMMLER_SEITEN='" + Base().toUtf8() + "rangliste/'\n"));
            ASSERT_TRUE(WriteFile(Path("nginx.conf"), NginxConf()));
            // The socket does not depend on the port, so an fcgiwrap that already runs is kept for
            // further attempts.
            if (!fcgiwrap_.Running()) {
                // One process, no children: none outlives the test.
                ASSERT_TRUE(fcgiwrap_.Start(Find(QStringLiteral("fcgiwrap")),
                                            {QStringLiteral("-s"), QStringLiteral("unix:") + Path("fcgiwrap.sock")}));
            }
            // With -e the messages from before the configuration is read also go to the test's
            // folder and not to the system's log, which an ordinary user may not open.
            ASSERT_TRUE(nginx_.Start(Find(QStringLiteral("nginx")),
                                     {QStringLiteral("-p"), temp_.path(), QStringLiteral("-c"), Path("nginx.conf"),
                                      QStringLiteral("-e"), Path("error.log")}));
            // Listening once curl gets an answer; an address taken meanwhile ends nginx at once.
            for (int wait = 0; wait < 100 && nginx_.Running() && Curl({QStringLiteral("/")}).code != 0; ++wait)
                QThread::msleep(50);
        }
        ASSERT_TRUE(nginx_.Running()) << nginx_.Output().constData();
        // fcgiwrap makes its socket some time after it was started. A post that came earlier would
        // get a 502 from nginx, so this waits for up to five seconds.
        for (int wait = 0; wait < 100 && !QFile::exists(Path("fcgiwrap.sock")); ++wait)
            QThread::msleep(50);
    }

    // nginx goes first, so no request can arrive for an fcgiwrap that is already gone.
    void TearDown() override
    {
        nginx_.Stop();
        fcgiwrap_.Stop();
    }

    QString Path(const char* name) const { return QDir(temp_.path()).filePath(QLatin1String(name)); }
    // Ends with a slash, so what is appended must not begin with one.
    QString Base() const { return QStringLiteral("https://127.0.0.1:%1/").arg(port_); }

    // Port 0 lets the system choose. The probe closes on return, which frees the port for nginx
    // but also for anyone else; 0 as the result means that not even the probe could listen.
    static int FreePort()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 0;
        return probe.serverPort();
    }

    // The exact location takes the posts and hands them to the script; the alias maps
    // /rangliste/index.html to pages/index.html. Up to 20 requests above the rate are delayed and
    // not refused, and SetUp's polling of "/" lies outside the limited location, so it uses up
    // none of them.
    QByteArray NginxConf() const
    {
        const QByteArray dir = QFile::encodeName(temp_.path());
        // Started as root, nginx would give its worker an unprivileged user, which could not
        // connect to the socket of an fcgiwrap that runs as root. For any other user the directive
        // has no effect and is left out.
        QByteArray conf = ::geteuid() == 0 ? "user root;\n" : "";
        // Without "daemon off" nginx would fork into the background and its first process would
        // end: Running() would be false, and Stop would have nothing left to end.
        conf += "daemon off;\nworker_processes 1;\npid " + dir + "/nginx.pid;\nerror_log " + dir
            + "/error.log info;\nevents { worker_connections 64; }\nhttp {\n  access_log " + dir
            + "/access.log;\n  client_body_temp_path " + dir + "/body;\n  fastcgi_temp_path " + dir
            + "/fastcgi;\n  proxy_temp_path " + dir + "/proxy;\n  uwsgi_temp_path " + dir + "/uwsgi;\n  scgi_temp_path "
            + dir + "/scgi;\n"
            + "  include /etc/nginx/mime.types;\n"
            // The recipe's limits (docs/collector-setup.md), loose enough for the test.
            + "  limit_req_zone $binary_remote_addr zone=kringelwert:1m rate=10r/s;\n"
            + "  server {\n    listen 127.0.0.1:" + QByteArray::number(port_) + " ssl;\n    ssl_certificate " + dir
            + "/cert.pem;\n    ssl_certificate_key " + dir + "/key.pem;\n"
            + "    location = /kringelwert/senden {\n      limit_req zone=kringelwert burst=20;\n"
            + "      client_max_body_size 1m;\n      include /etc/nginx/fastcgi_params;\n"
            + "      fastcgi_param SCRIPT_FILENAME " + dir + "/senden.cgi;\n      fastcgi_pass unix:" + dir
            + "/fcgiwrap.sock;\n    }\n    location /rangliste/ { alias " + dir + "/pages/; }\n  }\n}\n";
        return conf;
    }

    // curl against the server; the last line of its output is the status.
    Ran Curl(const QStringList& arguments) const
    {
        // There is no option that turns an HTTP error into a failure, so the exit code is 0 for a
        // 404 or 405 too. SetUp relies on this when it polls "/", and the tests when they read a
        // refusal.
        QStringList all{QStringLiteral("-sS"),
                        QStringLiteral("--max-time"),
                        QStringLiteral("60"),
                        QStringLiteral("--cacert"),
                        Path("cert.pem"),
                        QStringLiteral("-w"),
                        QStringLiteral("\n%{http_code}")};
        for (const QString& argument : arguments)
            all << (argument.startsWith(QLatin1Char('/')) ? Base() + argument.mid(1) : argument);
        return Execute(Find(QStringLiteral("curl")), all);
    }

    // The status is 0 when no answer came, and the object is empty when the body was not a JSON
    // object.
    struct Posted {
        int status = 0;
        QJsonObject json;
    };
    Posted Post(const QByteArray& mail) const
    {
        WriteFile(Path("mail.eml"), mail);
        // --data-binary sends the file byte for byte; curl's plain --data would drop the line
        // breaks and with them the structure of the mail.
        const Ran run =
            Curl({QStringLiteral("-H"), QStringLiteral("Content-Type: message/rfc822"), QStringLiteral("-H"),
                  QStringLiteral("Accept: application/json"), QStringLiteral("--data-binary"),
                  QStringLiteral("@") + Path("mail.eml"), QStringLiteral("/kringelwert/senden")});
        Posted posted;
        // The body may have line breaks of its own, so the split is at the last one: everything
        // before it is the answer, the rest, such as "200", is the status.
        const qsizetype end = run.out.lastIndexOf('\n');
        posted.status = run.out.mid(end + 1).toInt();
        posted.json = QJsonDocument::fromJson(run.out.left(end)).object();
        return posted;
    }

    // Members are destroyed in reverse order: nginx and fcgiwrap end before the folder with their
    // files is removed, and the database goes last.
    test::TestDatabase db_;
    QTemporaryDir temp_{QStringLiteral("/tmp/kw-http-XXXXXX")};
    Daemon fcgiwrap_, nginx_;
    int port_ = 0;
};

TEST_P(HttpEndToEnd, ThePostedResultStandsWhereTheRankingSaysAndItsLinkServesIt)
{
    // These two frame the result posted next: 9000 points are above its 7777 and 5000 below, which
    // makes it place 2 of 3.
    for (const auto& [address, score] : {std::pair{"anna@example.org", 9000}, std::pair{"bernd@example.org", 5000}}) {
        test::ResultMail mail;
        mail.nick = QByteArray(address).left(QByteArray(address).indexOf('@'));
        mail.address = address;
        mail.attachment = test::ResultBytes(2000, score);
        ASSERT_EQ(Post(mail.Compose()).status, 200);
    }
    test::ResultMail mail;
    mail.attachment = test::ResultBytes(2096, 7777);
    mail.report =
        QJsonDocument(test::Report(2096, 7777, QStringLiteral("AMD Ryzen 9 7950X 16-Core Processor"), 23000)).toJson();
    const QByteArray composed = mail.Compose();
    const Posted posted = Post(composed);
    ASSERT_EQ(posted.status, 200) << QJsonDocument(posted.json).toJson().constData();
    EXPECT_EQ(posted.json.value(QStringLiteral("status")).toString(), QStringLiteral("accepted"));
    EXPECT_EQ(posted.json.value(QStringLiteral("place")).toInt(), 2);
    EXPECT_EQ(posted.json.value(QStringLiteral("of")).toInt(), 3);
    // The very same bytes once more are recognised and not entered a second time, so the ranking
    // still has three entries.
    EXPECT_EQ(Post(composed).json.value(QStringLiteral("status")).toString(), QStringLiteral("known"));
    // Refusals come through the web server unchanged.
    const Ran get = Curl({QStringLiteral("/kringelwert/senden")});
    EXPECT_TRUE(get.out.endsWith("\n405")) << get.out.constData();

    // The pages as the package's timer writes them, served by the same server.
    const test::CommandResult pages = test::RunCollector(
        db_.Arguments()
        + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), Path("pages/index.html"),
                      QStringLiteral("--json-datei"), Path("pages/rangliste.json")});
    ASSERT_EQ(pages.code, EX_OK) << pages.Describe().toStdString();
    QFile json(Path("pages/rangliste.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    // Stays empty if no entry has the nick; the check of the key below then ends the test before
    // any link is followed.
    QJsonObject own;
    for (const QJsonValue& entry :
         QJsonDocument::fromJson(json.readAll()).object().value(QStringLiteral("entries")).toArray())
        if (entry.toObject().value(QStringLiteral("nick")).toString() == QStringLiteral("Jürgen"))
            own = entry.toObject();
    // The place was told when the mail arrived, the rank is worked out when the pages are written;
    // with no delivery in between they must agree.
    EXPECT_EQ(posted.json.value(QStringLiteral("place")).toInt(), own.value(QStringLiteral("rank")).toInt());
    const QString key = own.value(QStringLiteral("entry")).toString();
    ASSERT_FALSE(key.isEmpty());
    const QString link = posted.json.value(QStringLiteral("link")).toString();
    EXPECT_EQ(link, Base() + QStringLiteral("rangliste/eintrag/%1.html").arg(key));
    const Ran page = Curl({link});
    EXPECT_TRUE(page.out.endsWith("\n200")) << page.out.constData();
    // 7777 points as the page writes them, with the German thousands separator.
    EXPECT_TRUE(page.out.contains("7.777")) << page.out.constData();
    const Ran report = Curl({posted.json.value(QStringLiteral("report")).toString()});
    ASSERT_TRUE(report.out.endsWith("\n200")) << report.out.constData();
    const QJsonObject published = QJsonDocument::fromJson(report.out.left(report.out.lastIndexOf('\n'))).object();
    // The published report must give the clock rate that the mail's own report gave.
    EXPECT_EQ(published.value(QStringLiteral("clock_mhz")),
              mail.report ? QJsonDocument::fromJson(*mail.report).object().value(QStringLiteral("clock_mhz"))
                          : QJsonValue());
    EXPECT_FALSE(report.out.contains("juergen@example.com")) << "the sender's address is never published";
}

// The real program measures once and sends over HTTPS, trusting the test's certificate; its
// answer's place and link are the ones rangliste gives.
TEST_P(HttpEndToEnd, TheRealProgramsSendStandsWhereTheRankingSays)
{
    // Home, data and configuration move into the temporary folder, so the settings of whoever runs
    // the test are neither used nor changed. The offscreen platform needs no display, and the
    // variable is removed so that nothing inherited stands beside the --sammler given below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), Path("home"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("home/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("home/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    environment.remove(QStringLiteral("KRINGELWERT_SAMMLER"));
    // This also makes "home" itself, which has to exist as the working directory before the
    // program starts.
    ASSERT_TRUE(QDir().mkpath(Path("home/data")));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(Path("home"));
    program.start(QStringLiteral(KW_PROGRAM),
                  {QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--senden"), QStringLiteral("--nick"),
                   QStringLiteral("Erika"), QStringLiteral("--absender"), QStringLiteral("erika@example.org"),
                   QStringLiteral("--sammler"), Base() + QStringLiteral("kringelwert/senden"),
                   QStringLiteral("--ca-zertifikat"), Path("cert.pem"), QStringLiteral("--json")});
    // Up to ten minutes, because the program really measures here and a slow machine may take
    // long.
    ASSERT_TRUE(program.waitForFinished(600000));
    // Reading empties the buffer, so the output is kept for the messages and for the parsing
    // below.
    const QByteArray out = program.readAllStandardOutput();
    ASSERT_EQ(program.exitCode(), 0) << out.constData() << program.readAllStandardError().constData();
    const QJsonObject answer = QJsonDocument::fromJson(out).object().value(QStringLiteral("submission")).toObject();
    EXPECT_EQ(answer.value(QStringLiteral("status")).toString(), QStringLiteral("accepted")) << out.constData();

    const test::CommandResult ranking =
        test::RunCollector(db_.Arguments() + QStringList{QStringLiteral("rangliste"), QStringLiteral("--json")});
    const QJsonArray entries = QJsonDocument::fromJson(ranking.out).object().value(QStringLiteral("entries")).toArray();
    // Each test has a database of its own, so the program's result is the only entry.
    ASSERT_EQ(entries.size(), 1) << ranking.out.constData();
    const QJsonObject own = entries.first().toObject();
    EXPECT_EQ(own.value(QStringLiteral("nick")).toString(), QStringLiteral("Erika"));
    // The score is whatever this machine reached, so the answer is compared with the ranking and
    // not with fixed numbers.
    EXPECT_EQ(answer.value(QStringLiteral("place")).toInt(), own.value(QStringLiteral("rank")).toInt());
    EXPECT_EQ(answer.value(QStringLiteral("of")).toInt(), 1);
    EXPECT_EQ(answer.value(QStringLiteral("link")).toString(),
              Base() + QStringLiteral("rangliste/eintrag/%1.html").arg(own.value(QStringLiteral("entry")).toString()));
}

// Each test runs once per database; where one is not available, SetUp skips its half and the other
// still counts.
INSTANTIATE_TEST_SUITE_P(Databases, HttpEndToEnd, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
