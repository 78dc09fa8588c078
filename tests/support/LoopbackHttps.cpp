/*
 * Answers HTTPS requests from within the test's own event loop, which must keep turning for
 * anything to arrive. Construction makes the key and certificate and then listens; if making or
 * opening them fails, it returns early and Ready() stays false. The bytes of each connection
 * gather in pending_ until a request is complete, which is then recorded, handed to the handler
 * and answered in the reply's mode.
 */
#include "LoopbackHttps.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace kw::test {

QByteArray LoopbackHttps::Request::Header(const QByteArray& name) const
{
    // Splitting at the line feed leaves a carriage return on the line, which trimmed() removes
    // along with the space after the colon. Names compare without regard to case, and the first
    // match wins.
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

LoopbackHttps::Reply LoopbackHttps::Reply::Json(const QByteArray& status, const QByteArray& body,
                                                const QByteArray& headers)
{
    return Reply{status, "Content-Type: application/json; charset=utf-8\r\n" + headers, body, Mode::Whole};
}

LoopbackHttps::LoopbackHttps(const QString& folder)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return;
    const QString key = folder + QStringLiteral("/key.pem");
    certificatePath = folder + QStringLiteral("/cert.pem");
    QProcess make;
    // Clients connect by address, so the address has to stand in subjectAltName for their host
    // check to pass.
    make.start(openssl,
               {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
                "-out", certificatePath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                "subjectAltName=IP:127.0.0.1"});
    if (!make.waitForFinished(30000) || make.exitCode() != 0)
        return;
    QFile certFile(certificatePath);
    QFile keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return;
    certificate = QSslCertificate(&certFile, QSsl::Pem);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
    server_.setSslConfiguration(tls);
    // Without a port argument the system picks a free one, which Url() reads back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (auto* socket = static_cast<QSslSocket*>(server_.nextPendingConnection())) {
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QSslSocket::disconnected, this, [this, socket] {
                pending_.remove(socket);
                // Deleted later because the socket is still emitting this signal.
                socket->deleteLater();
            });
        }
    });
}

void LoopbackHttps::LetNetworkThreadsEnd()
{
    QThread::msleep(200);
}

// pending_ is declared after server_ and so destroyed first; a socket closing with the server
// would otherwise run the disconnected handler on a dead hash.
LoopbackHttps::~LoopbackHttps()
{
    // The sockets go with the server, after this object's own members.
    for (QSslSocket* socket : server_.findChildren<QSslSocket*>())
        socket->disconnect(this);
}

QString LoopbackHttps::Url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void LoopbackHttps::Read(QSslSocket* socket)
{
    QByteArray& bytes = pending_[socket];
    bytes += socket->readAll();
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    request.head = bytes.left(end);
    const QList<QByteArray> first = request.head.left(request.head.indexOf("\r\n")).split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    const qsizetype length = request.Header("Content-Length").toLongLong();
    // The 4 is the length of the blank line's separator: with end at 100 and a length of 20, the
    // request is complete at 124 bytes. A missing Content-Length reads as 0, which gives an empty
    // body.
    if (bytes.size() - end - 4 < length)
        return;
    request.body = bytes.mid(end + 4, length);
    bytes.clear();
    requests << request;

    const Reply reply = handler(request);
    switch (reply.mode) {
    case Reply::Mode::Silent:
        return;
    // No Content-Length is sent, so the client cannot tell where the body ends. The timer is the
    // socket's child and goes with it.
    case Reply::Mode::Endless: {
        socket->write("HTTP/1.1 " + reply.status + "\r\n" + reply.headers + "\r\n");
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write(QByteArray(16 * 1024, ' ')); });
        timer->start(0);
        return;
    }
    case Reply::Mode::Whole:
        socket->write("HTTP/1.1 " + reply.status + "\r\n" + reply.headers + "Content-Length: "
                      + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
        // Closes only once the queued bytes are written.
        socket->disconnectFromHost();
        return;
    }
}

} // namespace kw::test
