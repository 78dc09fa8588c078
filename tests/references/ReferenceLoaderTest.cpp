// The loader against a loopback HTTP server of the test's own and against files: the
// limits end a bad download with one German sentence, the last good copy stands in with
// its date, and the event loop keeps running while a server is slow.
#include "references/ReferenceLoader.h"

#include "references/ReferenceFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslError>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kw {
namespace {

using namespace std::chrono_literals;

// The date is a parameter so that a test can tell which file an outcome came from. There is no
// distribution, which the format allows.
QByteArray SoundFile(const QString& date = "2026-12-15T10:00:00Z")
{
    const QJsonObject model{
        {"processor_model", "<i>Test</i> CPU"}, {"median_score", 40000}, {"best_score", 50000}, {"results", 2}};
    return QJsonDocument(
               QJsonObject{
                   {"format", 2}, {"generated_at", date}, {"entries", QJsonArray{}}, {"models", QJsonArray{model}}})
        .toJson();
}

// The bytes as gzip writes them, by the system's gzip.
QByteArray Gzip(const QByteArray& bytes)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    gzip.write(bytes);
    gzip.closeWriteChannel();
    EXPECT_TRUE(gzip.waitForFinished(30000));
    return gzip.readAllStandardOutput();
}

// Answers each request by what its path asks for.
class LoopbackServer : public QObject {
public:
    LoopbackServer()
    {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    QByteArray body = SoundFile();
    // The answer at "/gzip", packed before the request: packing in the answer would hold up
    // the loader's timers, which share this thread, for as long as it takes.
    QByteArray packed;
    int requests = 0;

private:
    void Answer(QTcpSocket* socket)
    {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        const QByteArray path = request.split(' ').value(1);
        const auto send = [socket](const QByteArray& status, const QByteArray& headers, const QByteArray& content) {
            socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n" + content);
            socket->disconnectFromHost();
        };
        if (path == "/good")
            send("200 OK",
                 "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n", body);
        else if (path == "/missing")
            send("404 Not Found", "Content-Length: 0\r\n", {});
        else if (path == "/loop")
            send("302 Found", "Location: /loop\r\nContent-Length: 0\r\n", {});
        else if (path == "/huge")
            send("200 OK", "Content-Length: 999999999\r\n", "{");
        else if (path == "/malformed")
            send("200 OK", "Content-Length: 9\r\n", "{\"format\"");
        else if (path == "/gzipDamaged")
            send("200 OK", "Content-Encoding: gzip\r\nContent-Length: 12\r\n", "not gzip at all");
        else if (path == "/gzip")
            send("200 OK", "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(packed.size()) + "\r\n",
                 packed);
        else if (path == "/trickle") {
            // A byte at a time, each well within the stall bound, the whole longer than the total one.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n[");
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            timer->start(100);
        } else if (path == "/endlessHeader") {
            socket->write("HTTP/1.1 200 OK\r\nX-Padding: ");
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write(QByteArray(16 * 1024, 'a')); });
            timer->start(0);
        } else if (path == "/endless") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n[");
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write(QByteArray(16 * 1024, '1') + ','); });
            timer->start(0);
        } else if (path == "/stall")
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n[");
        // "/slow": says nothing at all.
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

// A loopback HTTPS server with a certificate of its own, made for the test by openssl:
// self-signed, so trusted by nobody unless a test passes it in as an authority.
class TlsServer : public QObject {
public:
    // Each step that fails returns early and leaves the server not listening, so a test must check
    // Ready before it uses Url.
    explicit TlsServer(const QString& folder)
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            return;
        const QString key = folder + QStringLiteral("/key.pem");
        const QString cert = folder + QStringLiteral("/cert.pem");
        QProcess make;
        // The address must stand in subjectAltName, or the host check would refuse the certificate
        // even when it is trusted. The key is written without a passphrase, because none is given
        // when it is read below.
        make.start(openssl,
                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                    "subjectAltName=IP:127.0.0.1"});
        if (!make.waitForFinished(30000) || make.exitCode() != 0)
            return;
        QFile certFile(cert);
        QFile keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return;
        certificate = QSslCertificate(&certFile, QSsl::Pem);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate);
        tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
        // Set before listening, so that the very first connection already finds the certificate
        // and key.
        server_.setSslConfiguration(tls);
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        // This signal comes once the socket is in the pending queue, which for a TLS server means
        // after the handshake. On newConnection the queue could still be empty.
        connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    const QByteArray body = SoundFile();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool Ready() const { return server_.isListening() && !certificate.isNull(); }
    QString Url() const { return QStringLiteral("https://127.0.0.1:%1/rangliste.json").arg(server_.serverPort()); }
    QSslCertificate certificate;

private:
    QSslServer server_;
};

class Loader : public ::testing::Test {
protected:
    QTemporaryDir cache;
    ReferenceSettings Settings() const
    {
        ReferenceSettings s;
        s.cacheFolder = cache.filePath("kringelwert");
        s.maxBytes = 64 * 1024;
        s.stallTimeout = 625ms; // told with all three figures
        s.totalTimeout = 3s;
        s.maxRedirects = 3;
        return s;
    }
    ReferenceOutcome Load(const QString& source, const QList<QSslCertificate>& authorities = {})
    {
        ReferenceSettings settings = Settings();
        settings.extraAuthorities = authorities;
        ReferenceLoader loader(settings);
        return Wait(loader, source);
    }
    ReferenceOutcome Wait(ReferenceLoader& loader, const QString& source)
    {
        std::optional<ReferenceOutcome> outcome;
        QEventLoop loop;
        QObject::connect(&loader, &ReferenceLoader::Finished, &loop, [&](const ReferenceOutcome& o) {
            EXPECT_FALSE(outcome.has_value()) << "Finished came twice";
            outcome = o;
            loop.quit();
        });
        // Only against a hang of the test itself, far past every deadline a test sets.
        QTimer::singleShot(5min, &loop, &QEventLoop::quit);
        loader.Load(source);
        EXPECT_FALSE(outcome.has_value()) << "Finished came from within Load";
        loop.exec();
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(ReferenceOutcome{});
    }
    QString CopyPath() const { return QDir(Settings().cacheFolder).filePath(ReferenceSettings::CacheFile); }
};

// The path selects the server's behaviour and, without its leading slash, also names the test.
struct Refusal {
    const char* path;
    const char* why;
};
void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.path;
}

class LoaderRefuses : public Loader, public ::testing::WithParamInterface<Refusal> {};

// Every bad answer gives one German sentence and no figures, and keeps no copy.
TEST_P(LoaderRefuses, ABadServerWithOneSentence)
{
    LoopbackServer server;
    const ReferenceOutcome outcome = Load(server.Url(GetParam().path));
    EXPECT_FALSE(outcome.data.has_value());
    EXPECT_FALSE(outcome.fromCache);
    EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(GetParam().why))) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.error.contains('\n'));
    EXPECT_FALSE(QFile::exists(CopyPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Server, LoaderRefuses,
    ::testing::Values(Refusal{"/slow", "keine vollständigen Kopfzeilen"}, Refusal{"/endless", "größer als 64 KiB"},
                      Refusal{"/huge", "größer als 64 KiB"}, Refusal{"/loop", "zu viele Weiterleitungen (mehr als 3)"},
                      Refusal{"/missing", "HTTP 404 Not Found"}, Refusal{"/malformed", "kein gültiges JSON"},
                      Refusal{"/gzipDamaged", "die gepackte Antwort (gzip) lässt sich nicht entpacken"},
                      Refusal{"/trickle", "keine vollständige Antwort in 3 s"},
                      Refusal{"/endlessHeader", "keine vollständigen Kopfzeilen"},
                      Refusal{"/stall", "schwieg länger als 0.625 s"}),
    [](const auto& info) { return std::string(info.param.path).substr(1); });

// The limit is on the size: one byte past it is refused (before any copy exists), a download
// of exactly the limit is read.
TEST_F(Loader, TakesADownloadOfExactlyTheLimit)
{
    LoopbackServer server;
    const QByteArray sound = server.body;
    // Pads to 65537 bytes, one more than the limit; the chop below takes it to exactly 65536.
    server.body = sound + QByteArray(Settings().maxBytes - sound.size() + 1, ' ');
    const ReferenceOutcome over = Load(server.Url("/good"));
    EXPECT_FALSE(over.data.has_value());
    EXPECT_TRUE(over.error.contains(QString::fromUtf8("größer als 64 KiB"))) << over.error.toStdString();

    server.body.chop(1);
    const ReferenceOutcome exact = Load(server.Url("/good"));
    EXPECT_TRUE(exact.data.has_value()) << exact.error.toStdString();
    EXPECT_FALSE(exact.fromCache);
}

// A good download is kept; when the source later fails, the copy stands in, its error told.
TEST_F(Loader, KeepsTheLastGoodCopyAndUsesItOffline)
{
    LoopbackServer server;
    const ReferenceOutcome fresh = Load(server.Url("/good"));
    ASSERT_TRUE(fresh.data.has_value()) << fresh.error.toStdString();
    EXPECT_TRUE(fresh.error.isEmpty());
    EXPECT_FALSE(fresh.fromCache);
    EXPECT_EQ(fresh.data->models[0].model, "<i>Test</i> CPU");
    QFile copy(CopyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), server.body);
    copy.close();

    server.body = "{ not json";
    const ReferenceOutcome bad = Load(server.Url("/good"));
    EXPECT_TRUE(bad.error.contains("kein gültiges JSON")) << bad.error.toStdString();
    ASSERT_TRUE(bad.data.has_value());
    EXPECT_TRUE(bad.fromCache);
    EXPECT_EQ(bad.data->generatedAt, QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone::utc()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), SoundFile()) << "a bad file changes nothing";
    copy.close();

    const ReferenceOutcome offline = Load(server.Url("/missing"));
    EXPECT_TRUE(offline.fromCache);
    EXPECT_TRUE(offline.error.contains("404"));
}

// A certificate nobody vouches for ends the download with its error named, and keeps no
// copy; the same server trusted as an authority (passed in, not switched on globally) serves.
TEST_F(Loader, RefusesAnUntrustedCertificateAndNamesTheError)
{
    // Without TLS support in Qt nothing here can be tested, so the test is skipped and does not
    // count as failed.
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "Qt has no TLS backend here";
    TlsServer server(cache.path());
    ASSERT_TRUE(server.Ready()) << "openssl could not make a certificate";

    const ReferenceOutcome refused = Load(server.Url());
    EXPECT_FALSE(refused.data.has_value());
    EXPECT_TRUE(refused.error.contains("die sichere Verbindung (TLS) ist gescheitert")) << refused.error.toStdString();
    // The expected words are taken from Qt itself, so the check does not depend on how Qt phrases
    // this error.
    EXPECT_TRUE(refused.error.contains(QSslError(QSslError::SelfSignedCertificate).errorString()))
        << refused.error.toStdString();
    EXPECT_FALSE(QFile::exists(CopyPath()));

    const ReferenceOutcome trusted = Load(server.Url(), {server.certificate});
    ASSERT_TRUE(trusted.data.has_value()) << trusted.error.toStdString();
    EXPECT_TRUE(trusted.error.isEmpty());
    EXPECT_TRUE(QFile::exists(CopyPath()));

    // A third load without the authority is refused again and falls back to the copy kept by the
    // second. The trust thus applied to that one loader only.
    const ReferenceOutcome again = Load(server.Url());
    EXPECT_TRUE(again.fromCache) << "trust was not left behind";
    EXPECT_TRUE(again.error.contains("TLS")) << again.error.toStdString();
}

// A packed answer is unpacked and bounded by the program's own limit: Qt's own check, which
// refuses a high ratio past 10 MiB, must not refuse what is under the limit. The deadlines
// are far off: unpacking 16 MiB on a busy machine may take seconds.
TEST_F(Loader, UnpacksAGzipAnswerUpToTheLimit)
{
    LoopbackServer server;
    const QByteArray sound = server.body;
    ReferenceSettings settings = Settings();
    settings.maxBytes = 16 * 1024 * 1024;
    settings.stallTimeout = 30s;
    settings.totalTimeout = 60s;
    server.packed = Gzip(sound + QByteArray(12 * 1024 * 1024, ' '));
    {
        ReferenceLoader loader(settings);
        const ReferenceOutcome outcome = Wait(loader, server.Url("/gzip"));
        EXPECT_TRUE(outcome.data.has_value()) << outcome.error.toStdString();
    }
    server.packed = Gzip(sound + QByteArray(settings.maxBytes, ' '));
    ReferenceLoader loader(settings);
    const ReferenceOutcome over = Wait(loader, server.Url("/gzip"));
    EXPECT_TRUE(over.fromCache); // the copy of the first one stands in
    EXPECT_TRUE(over.error.contains(QString::fromUtf8("größer als 16 MiB"))) << over.error.toStdString();
}

// A local file is read, never kept as the copy; anything but a path or an http(s) address
// with a host is refused.
TEST_F(Loader, ReadsAFileAndRefusesOtherSchemes)
{
    const QString path = cache.filePath("rangliste.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SoundFile("2026-11-01T08:00:00Z"));
    file.close();
    const ReferenceOutcome local = Load(path);
    ASSERT_TRUE(local.data.has_value()) << local.error.toStdString();
    EXPECT_EQ(local.data->generatedAt.date(), QDate(2026, 11, 1));
    EXPECT_FALSE(QFile::exists(CopyPath()));

    EXPECT_TRUE(Load(cache.filePath("none.json")).error.contains("lässt sich nicht lesen"));
    EXPECT_TRUE(Load("ftp://example.org/r.json").error.contains("nur ein Dateipfad oder eine http(s)-Adresse"));
    for (const char* address : {"https:///r.json", "https://exa mple.org/r.json", "http://"})
        EXPECT_TRUE(Load(address).error.contains(QString::fromUtf8("die Adresse ist ungültig"))) << address;
    EXPECT_TRUE(Load(cache.path()).error.contains("lässt sich nicht lesen"));
}

// Event-driven, not timed: while the server keeps silent, Load has returned and the
// event loop goes on serving other events (a window would repaint and take input).
TEST_F(Loader, TheEventLoopRunsWhileAServerIsSlow)
{
    LoopbackServer server;
    ReferenceLoader loader(Settings());
    int ticks = 0;
    bool finishedBeforeTicks = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // Notes at the moment Finished arrives whether the ticker had run fewer than three times by
    // then.
    QObject::connect(&loader, &ReferenceLoader::Finished,
                     [&](const ReferenceOutcome&) { finishedBeforeTicks = ticks < 3; });
    // A timer of 0 ms fires on each pass of the event loop. If the loader blocked while waiting
    // for the server, there would be no passes and no ticks.
    ticker.start(0);
    const ReferenceOutcome outcome = Wait(loader, server.Url("/slow"));
    EXPECT_FALSE(finishedBeforeTicks);
    EXPECT_GE(ticks, 3);
    // Shows that the request did reach the server, so the wait was for its answer and not for a
    // failed connection.
    EXPECT_GE(server.requests, 1);
    EXPECT_FALSE(loader.Busy());
    EXPECT_FALSE(outcome.data.has_value());
}

} // namespace
} // namespace kw
