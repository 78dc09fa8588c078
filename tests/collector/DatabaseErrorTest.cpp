// What each command answers when the database is missing, damaged, read-only or
// not answering: reading commands never create one, a delivery always waits
// (EX_TEMPFAIL), the others name the trouble with its sysexits code, in German
// with the database's own words quoted.
#include "CollectorTestSupport.h"

#include "PostgresServer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sysexits.h>
#include <unistd.h>

namespace kw {
namespace {

using namespace std::chrono_literals;
using test::Backend;
using test::ResultMail;
using test::RunCollector;

// Commands that need no operand of their own, so the tests can append them to any database
// selection.
const QStringList ReadingCommands{QStringLiteral("rangliste"), QStringLiteral("statistik"),
                                  QStringLiteral("abgelehnt")};

TEST(DatabaseErrors, ReadingNeverCreatesADatabase)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The parent folder is missing as well, so the test can also tell whether a reading command
    // makes folders on its way to the file.
    const QString file = temp.filePath(QStringLiteral("fehlt/ergebnisse.sqlite"));
    for (const QString& command : ReadingCommands) {
        const auto result = RunCollector({QStringLiteral("--datenbank"), file, command});
        EXPECT_EQ(result.code, EX_NOINPUT) << result.Describe().toStdString();
        // The message must name both the path that was tried and the option that chooses another
        // one.
        EXPECT_TRUE(result.err.contains(file.toUtf8())) << result.Describe().toStdString();
        EXPECT_TRUE(result.err.contains("--datenbank")) << result.Describe().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("fehlt"))));
}

// Prepare makes a PostgreSQL database but no tables, so the server answers and yet there is
// nothing to read. That must give the same exit code as a missing SQLite file.
TEST(DatabaseErrors, ReadingAPostgresqlDatabaseWithoutTablesCreatesNone)
{
    test::TestDatabase db;
    if (const QString why = db.Prepare(Backend::PostgreSQL); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const QString& command : ReadingCommands) {
        const auto result = RunCollector(db.Arguments() + QStringList{command});
        EXPECT_EQ(result.code, EX_NOINPUT) << result.Describe().toStdString();
    }
    ASSERT_TRUE(db.Connect(QStringLiteral("look")));
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("look")));
        // to_regclass gives NULL for an unknown table instead of an error, so the query always
        // yields a row and true means that no table was created.
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT to_regclass('submissions') IS NULL")) && query.next());
        EXPECT_TRUE(query.value(0).toBool());
    }
    // The query above had to go out of scope first: Qt warns and breaks queries that still use a
    // connection being removed.
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
}

// Each damaged database: what a delivery answers (always a retry) and what a reading
// command answers. Every message quotes the database's own words after a German sentence.
TEST(DatabaseErrors, DamagedDatabasesGetTheirOwnExitCode)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Returns the full path, or an empty string if the file could not be opened or was written
    // short.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(temp.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? file.fileName() : QString();
    };
    QByteArray random(8192, '\0');
    // A fixed pattern instead of real randomness, so each run sees the same file. It starts 13,
    // 151, 38 and repeats after 251 bytes; an SQLite file would start with the text "SQLite format
    // 3".
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    const QString noise = write(QStringLiteral("rauschen.sqlite"), random);
    const QString text = write(QStringLiteral("text.sqlite"), QByteArray("Das ist keine Datenbank.\n").repeated(300));
    ASSERT_FALSE(noise.isEmpty());
    ASSERT_FALSE(text.isEmpty());

    struct Case {
        QString file;
        int reading;
        const char* words; // from the database, quoted
    };
    // The escaped bytes are the German opening quotation mark in UTF-8, so the first two cases
    // also check that a quotation starts right after the sentence. A folder in place of the file
    // is told apart from damaged content by its own code and words.
    const Case cases[] = {
        {noise, EX_DATAERR, "Die Datenbank meldet: \xe2\x80\x9e"},
        {text, EX_DATAERR, "Die Datenbank meldet: \xe2\x80\x9e"},
        {temp.path(), EX_IOERR, "ist ein Ordner"},
    };
    for (const Case& c : cases) {
        // Whatever is wrong with the database, a delivery must answer EX_TEMPFAIL, which makes the
        // mail system keep the message and try again.
        const auto delivery = RunCollector({QStringLiteral("--datenbank"), c.file, QStringLiteral("einliefern")},
                                           ResultMail().Compose(), 1s);
        EXPECT_EQ(delivery.code, EX_TEMPFAIL) << delivery.Describe().toStdString();
        for (const QString& command : ReadingCommands + QStringList{QStringLiteral("importieren")}) {
            QStringList call{QStringLiteral("--datenbank"), c.file, command};
            // This mailbox does not exist. Since the database's code and words are still expected,
            // the import has to report the database trouble and not the missing mailbox.
            if (command == QLatin1String("importieren"))
                call << temp.filePath(QStringLiteral("fehlt.mbox"));
            const auto result = RunCollector(call, QByteArray(), 1s);
            EXPECT_EQ(result.code, c.reading) << c.file.toStdString() << " " << command.toStdString() << "\n"
                                              << result.Describe().toStdString();
            EXPECT_TRUE(result.err.contains(c.words)) << result.Describe().toStdString();
            // Qt's SQL drivers put English phrases such as "Unable to fetch row" before the
            // database's own text; those must not reach the user.
            EXPECT_FALSE(result.err.contains("Unable to")) << result.Describe().toStdString();
        }
    }
}

// A database that only its owner may write, read by someone else: the reading
// commands work and change nothing. Needs root to run the real program as "nobody".
TEST(DatabaseErrors, ReadingWorksOnADatabaseOthersCannotWrite)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // Switching to another user takes root, so an ordinary test run skips this.
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root and setpriv";
    // Placed directly in /tmp and not wherever TMPDIR points, because "nobody" must be able to
    // walk down to the file.
    QTemporaryDir temp(QStringLiteral("/tmp/kw-ro-XXXXXX"));
    ASSERT_TRUE(temp.isValid());
    const QString file = temp.filePath(QStringLiteral("ergebnisse.sqlite"));
    const auto delivered =
        RunCollector({QStringLiteral("--datenbank"), file, QStringLiteral("einliefern")}, ResultMail().Compose());
    ASSERT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();
    // QTemporaryDir makes a folder for its owner alone. Mode 0705 lets others enter and list it
    // but create nothing there, so SQLite cannot put a journal beside the database for them.
    ASSERT_TRUE(QFile::setPermissions(temp.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Taken after the delivery and before the reads, to show below that reading changed not a
    // single byte.
    const QByteArray bytes = before.readAll();

    for (const QString& command : {QStringLiteral("rangliste"), QStringLiteral("statistik")}) {
        QProcess process;
        // Dropping root's groups matters: a process in the file's group would be judged by the
        // group bits, which are empty here, and not by the bits for others.
        process.start(setpriv,
                      {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                       QStringLiteral("--clear-groups"), test::CollectorProgram(), QStringLiteral("--datenbank"), file,
                       command});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), EX_OK) << command.toStdString() << "\n"
                                             << process.readAllStandardError().toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().contains("1")) << command.toStdString();
    }
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // A delivery as that user cannot write and waits.
    QProcess delivery;
    delivery.start(setpriv,
                   {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                    QStringLiteral("--clear-groups"), test::CollectorProgram(), QStringLiteral("--datenbank"), file,
                    QStringLiteral("einliefern")});
    ASSERT_TRUE(delivery.waitForStarted());
    delivery.write(ResultMail().Compose());
    // Ends the program's standard input. Without it a delivery that reads its message to the end
    // would go on waiting.
    delivery.closeWriteChannel();
    ASSERT_TRUE(delivery.waitForFinished(60000));
    EXPECT_EQ(delivery.exitCode(), EX_TEMPFAIL) << delivery.readAllStandardError().toStdString();
}

// A database file the user may not read at all (another user's 0600, or mode 000) is a denied
// access (77) as the exit table says, not an input/output error; a delivery waits (75).
TEST(DatabaseErrors, ADatabaseTheUserCannotReadIsADeniedAccess)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root and setpriv";
    QTemporaryDir temp(QStringLiteral("/tmp/kw-unreadable-XXXXXX"));
    ASSERT_TRUE(temp.isValid());
    const QString file = temp.filePath(QStringLiteral("ergebnisse.sqlite"));
    const auto delivered =
        RunCollector({QStringLiteral("--datenbank"), file, QStringLiteral("einliefern")}, ResultMail().Compose());
    ASSERT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();
    // Here others may even write to the folder (0707), so the mode of the file itself is all that
    // stands in the way.
    ASSERT_TRUE(QFile::setPermissions(temp.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    // The two modes are 0600 and 000. Neither gives "nobody" any right, and the answers must be
    // the same for both.
    for (const QFileDevice::Permissions mode :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner, QFileDevice::Permissions()}) {
        ASSERT_TRUE(QFile::setPermissions(file, mode));
        for (const QString& command : {QStringLiteral("rangliste"), QStringLiteral("statistik"),
                                       QStringLiteral("ausblenden"), QStringLiteral("einliefern")}) {
            QStringList call{QStringLiteral("--reuid=nobody"),
                             QStringLiteral("--regid=nogroup"),
                             QStringLiteral("--clear-groups"),
                             test::CollectorProgram(),
                             QStringLiteral("--datenbank"),
                             file,
                             command};
            // The one command in this list that is called with an operand.
            if (command == QLatin1String("ausblenden"))
                call << QStringLiteral("1");
            QProcess process;
            process.start(setpriv, call);
            ASSERT_TRUE(process.waitForStarted());
            if (command == QLatin1String("einliefern"))
                process.write(ResultMail().Compose());
            // Closed for each command, also for those that were sent nothing, so that none can
            // wait for input.
            process.closeWriteChannel();
            ASSERT_TRUE(process.waitForFinished(60000));
            const QByteArray err = process.readAllStandardError();
            // The same denied file gives two codes: 75 for a delivery, so that the mail is
            // retried, and 77 for a command typed by a person. The reason in the message is the
            // same.
            EXPECT_EQ(process.exitCode(), command == QLatin1String("einliefern") ? EX_TEMPFAIL : EX_NOPERM)
                << command.toStdString() << " " << int(mode) << "\n"
                << err.toStdString();
            EXPECT_TRUE(err.contains("Dateizugriff verweigert")) << err.toStdString();
        }
    }
}

// A table locked by another connection: the delivery waits out its busy timeout and
// says so in the server's words, not as a failed EXECUTE of a statement never prepared.
TEST(DatabaseErrors, LockedPostgresqlTableIsATemporaryFailureWithTheServersReason)
{
    test::TestDatabase db;
    if (const QString why = db.Prepare(Backend::PostgreSQL); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The table has to exist before it can be locked, and Prepare alone does not create it.
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);
    ASSERT_TRUE(db.Connect(QStringLiteral("locker")));
    {
        QSqlQuery lock(QSqlDatabase::database(QStringLiteral("locker")));
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN")));
        // This mode conflicts with every other lock, even that of a plain SELECT, so it blocks the
        // reading command below too. It lasts until the transaction ends, hence the BEGIN before
        // it.
        ASSERT_TRUE(lock.exec(QStringLiteral("LOCK TABLE submissions IN ACCESS EXCLUSIVE MODE")));
        // Runs in this same thread while the lock is held. Nothing can release the lock meanwhile,
        // so just the 500 ms timeout ends the wait.
        const auto result =
            RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")}, ResultMail().Compose(), 500ms);
        EXPECT_EQ(result.code, EX_TEMPFAIL) << result.Describe().toStdString();
        // Part of PostgreSQL's own message, "canceling statement due to lock timeout".
        EXPECT_TRUE(result.err.contains("lock timeout")) << result.Describe().toStdString();
        EXPECT_FALSE(result.err.contains("syntax error")) << result.Describe().toStdString();
        const auto reading = RunCollector(db.Arguments() + QStringList{QStringLiteral("statistik")}, {}, 500ms);
        EXPECT_EQ(reading.code, EX_TEMPFAIL) << reading.Describe().toStdString();
        ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
}

// A TCP proxy on loopback to the test server's socket that passes everything until
// the client sends an INSERT, and from then on swallows both directions while
// keeping the connection open: a server or network that stops answering.
class SwallowingProxy {
public:
    // Binds to port 0, so the system picks a free port, and getsockname then tells which. If any
    // step fails, port_ stays 0 and no thread starts; callers check Port() for that.
    explicit SwallowingProxy(const QString& socketPath) : socketPath_(QFile::encodeName(socketPath))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0
            || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and the port are set, so the thread never sees them half
        // made.
        thread_ = std::thread([this] { Serve(); });
    }
    ~SwallowingProxy()
    {
        // The order counts: the flag ends the loop, at the latest after a poll timeout of 100 ms,
        // and the listener is closed once the thread no longer uses it.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }
    // Asked from the test's thread while Serve may be setting it, which is why the flag is atomic.
    bool Swallowed() const { return swallowing_; }

private:
    // Runs in the proxy's own thread and owns both connections: "client" is the accepted TCP side,
    // "server" the Unix socket of the database.
    void Serve()
    {
        // Bounded in time: never longer than a minute, whatever the client does.
        const auto end = std::chrono::steady_clock::now() + 60s;
        int client = -1, server = -1;
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            // poll skips negative descriptors and reports nothing for them, so the last two slots
            // stay idle until a client is connected.
            pollfd fds[3] = {{listener_, POLLIN, 0}, {client, POLLIN, 0}, {server, POLLIN, 0}};
            // The short timeout brings the loop back to its stop and time checks even when no data
            // flows.
            if (::poll(fds, 3, 100) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int accepted = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) { // one client at a time is all the test needs
                    ::close(accepted);
                    // Data waiting on the existing pair is not lost: the next poll reports it
                    // again.
                    continue;
                }
                client = accepted;
                server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                // The address was zeroed, which ends the copied path; the path must be shorter
                // than sun_path.
                std::copy(socketPath_.begin(), socketPath_.end(), address.sun_path);
                ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address);
            }
            char buffer[65536];
            for (int i : {1, 2}) {
                // A hang-up counts as readable too: the read then returns 0 and the pair is taken
                // down below.
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    ::close(client);
                    ::close(server);
                    // When either side ends, both are closed and a new client may connect. The
                    // loop must stop here, since the next slot still holds a descriptor that is
                    // now closed.
                    client = server = -1;
                    break;
                }
                // Looks for the word in a single read of the client's data, so the connection must
                // be unencrypted. The flag is set before the write below, so the chunk with the
                // INSERT itself never reaches the server.
                if (i == 1 && QByteArrayView(buffer, n).contains("INSERT"))
                    swallowing_ = true;
                // Once swallowing, data is still read and then dropped: the client can keep
                // sending and sees an open connection that gives no answer.
                if (!swallowing_)
                    (void)!::write(i == 1 ? server : client, buffer, size_t(n));
            }
        }
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }

    QByteArray socketPath_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Goes from false to true once and is never reset, so a later connection gets no answer
    // either.
    std::atomic<bool> swallowing_{false};
    std::thread thread_;
};

TEST(DatabaseErrors, ADeliveryToAServerThatStopsAnsweringEndsAtItsDeadline)
{
    test::TestDatabase db;
    if (const QString why = db.Prepare(Backend::PostgreSQL); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // Made directly on the server, not through the proxy, so the delivery finds its tables ready.
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);
    QString why;
    test::PostgresServer* server = test::SharedPostgresServer(&why);
    ASSERT_NE(server, nullptr) << why.toStdString();
    // PostgreSQL names its Unix socket after its port, here 5432.
    SwallowingProxy proxy(server->SocketFolder() + QStringLiteral("/.s.PGSQL.5432"));
    ASSERT_NE(proxy.Port(), 0);

    QString connection = db.Arguments().value(1);
    connection.replace(QRegularExpression(QStringLiteral("host=\\S+")),
                       QStringLiteral("host=127.0.0.1 port=%1 sslmode=disable").arg(proxy.Port()));
    QProcess delivery;
    // Run as a process of its own, so that a delivery that hangs fails the bounded wait below
    // instead of blocking the whole test program.
    delivery.start(test::CollectorProgram(),
                   {QStringLiteral("--postgresql"), connection, QStringLiteral("--frist"), QStringLiteral("3"),
                    QStringLiteral("einliefern")});
    ASSERT_TRUE(delivery.waitForStarted());
    delivery.write(ResultMail().Compose());
    delivery.closeWriteChannel();
    ASSERT_TRUE(delivery.waitForFinished(60000));
    // Shows that the delivery got as far as its INSERT. A connection that failed earlier could end
    // with the same exit code and prove nothing about the deadline.
    EXPECT_TRUE(proxy.Swallowed());
    // The deadline must end the program through a regular exit, not a signal, or the exit code
    // would mean nothing.
    EXPECT_EQ(delivery.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(delivery.exitCode(), EX_TEMPFAIL);
    EXPECT_TRUE(delivery.readAllStandardError().contains("Frist")) << "no deadline message";

    // Nothing of it was stored: the retry lands.
    const auto retry = RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")}, ResultMail().Compose());
    EXPECT_EQ(retry.code, EX_OK) << retry.Describe().toStdString();
}

} // namespace
} // namespace kw
