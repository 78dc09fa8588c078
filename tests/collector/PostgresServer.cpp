/*
 * Runs a private PostgreSQL server for the tests by calling initdb and pg_ctl as child processes,
 * and makes databases in it through Qt's SQL driver. Start must succeed before CreateDatabase can
 * connect; data, log and socket share one temporary folder. Problems travel as texts, where an
 * empty one means success. The tests share one server, which is set up at the first request and
 * whose failure is remembered.
 */
#include "PostgresServer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace kw::test {
namespace {

// Named to initdb as the superuser, and used again for the admin connection and the connection
// text, so all three must agree.
constexpr const char* User = "kw";

QString FindBin()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, newest first: as text, "9" would rank above "16". A name that is no whole
    // number counts as 0 and goes last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        if (QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable()
            && QFileInfo(bin + QStringLiteral("/initdb")).isExecutable())
            return bin;
    }
    return QString();
}

} // namespace

PostgresServer::~PostgresServer()
{
    Stop();
}

// Runs one command to its end and returns an empty text on success, otherwise what went wrong. The
// command must not be empty, since its first entry is the program.
QString PostgresServer::Run(const QStringList& command, int timeoutMs) const
{
    QProcess process;
    QStringList arguments = command;
    QString program = arguments.takeFirst();
    if (asPostgres_) {
        // The "--" ends runuser's own options, so that -D and the like reach the program.
        arguments =
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + arguments;
        program = QStringLiteral("/usr/sbin/runuser");
    }
    // Merged so that the failure text below includes what the command wrote to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(temp_.path());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    if (!process.waitForFinished(timeoutMs)) {
        // After the kill, a short wait lets the process be reaped before QProcess is destroyed.
        process.kill();
        process.waitForFinished(2000);
        return QStringLiteral("%1 took too long").arg(command.first());
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(command.first(), QString::fromLocal8Bit(process.readAll()));
    return QString();
}

QString PostgresServer::Start()
{
    bin_ = FindBin();
    if (bin_.isEmpty())
        return QStringLiteral("no PostgreSQL server under /usr/lib/postgresql (package postgresql)");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("Qt's PostgreSQL driver is missing (libqt6sql6-psql)");
    if (!temp_.isValid())
        return QStringLiteral("no temporary folder");
    if (::geteuid() == 0) {
        const passwd* postgres = ::getpwnam("postgres");
        if (!postgres)
            return QStringLiteral("running as root, but there is no system user \"postgres\"");
        // Must precede the first Run: initdb then works as "postgres" and has to create the data
        // folder in here.
        if (::chown(QFile::encodeName(temp_.path()).constData(), postgres->pw_uid, postgres->pw_gid) != 0)
            return QStringLiteral("cannot hand the temporary folder to \"postgres\"");
        asPostgres_ = true;
    }
    const QString data = temp_.filePath(QStringLiteral("data"));
    if (QString e = Run({bin_ + QStringLiteral("/initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"),
                         QString::fromLatin1(User), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                         QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                        120000);
        !e.isEmpty())
        return e;
    // -F turns off fsync, as the data need not survive a crash. pg_ctl hands this text on through
    // a shell, so the folder's path must contain no spaces.
    const QString options = QStringLiteral("-c listen_addresses='' -k %1 -F").arg(temp_.path());
    // pg_ctl gives up after 60 seconds and Run after 90, so pg_ctl's own message comes first.
    if (QString e = Run({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-l"),
                         temp_.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), options,
                         QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                        90000);
        !e.isEmpty())
        return e;
    running_ = true;
    return QString();
}

void PostgresServer::Stop()
{
    if (!running_)
        return;
    // Cleared first, so the destructor does not stop the server again after an explicit Stop.
    // Immediate mode skips the orderly shutdown, which throw-away data does not need.
    running_ = false;
    Run({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), temp_.filePath(QStringLiteral("data")),
         QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
        60000);
}

QString PostgresServer::CreateDatabase(QString* error)
{
    // Counted up before the attempt, so a failed name is not reused: kw_test_1, then kw_test_2.
    const QString name = QStringLiteral("kw_test_%1").arg(++databases_);
    const QString connection = QStringLiteral("kw-test-admin");
    QString failure;
    {
        // The block ends the life of connection and query before removeDatabase, which otherwise
        // warns that the connection is still in use.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        // A host starting with a slash is taken by libpq as the folder of the Unix socket.
        admin.setHostName(temp_.path());
        admin.setUserName(QString::fromLatin1(User));
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) {
            failure = admin.lastError().text();
        } else {
            QSqlQuery query(admin);
            // A name of our own making; CREATE DATABASE takes no parameters.
            if (!query.exec(QStringLiteral("CREATE DATABASE %1").arg(name)))
                failure = query.lastError().text();
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (error)
        *error = failure;
    if (!failure.isEmpty())
        return QString();
    return QStringLiteral("host=%1 user=%2 dbname=%3").arg(temp_.path(), QString::fromLatin1(User), name);
}

PostgresServer* SharedPostgresServer(QString* unavailable)
{
    static std::unique_ptr<PostgresServer> server;
    static QString why;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed start is not repeated for each test. The static
        // keeps ownership; callers get a null pointer on failure and must not delete the server.
        tried = true;
        server = std::make_unique<PostgresServer>();
        why = server->Start();
        if (!why.isEmpty())
            server.reset(); // otherwise stopped with the static at exit
    }
    if (unavailable)
        *unavailable = why;
    return server.get();
}

} // namespace kw::test
