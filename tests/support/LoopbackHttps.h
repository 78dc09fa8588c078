// A loopback HTTPS server for the tests of everything that talks to a collector: a
// certificate made by openssl at test time (self-signed, so trusted by nobody unless a
// test passes it in as an authority), each request read whole (its body by
// Content-Length) and answered by the test's handler, at once, never, or without end.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>

#include <functional>

namespace kw::test {

class LoopbackHttps : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray head; // the request line and headers as they came
        QByteArray body;
        QByteArray Header(const QByteArray& name) const;
    };
    struct Reply {
        enum class Mode { Whole, Silent, Endless };
        QByteArray status = "200 OK";
        QByteArray headers; // each ending in \r\n
        QByteArray body;
        Mode mode = Mode::Whole;
        static Reply Json(const QByteArray& status, const QByteArray& body, const QByteArray& headers = {});
    };

    // The certificate and key go into `folder`.
    explicit LoopbackHttps(const QString& folder);
    ~LoopbackHttps() override;
    bool Ready() const { return server_.isListening() && !certificate.isNull(); }
    QString Url(const QString& path) const;

    // Qt's HTTP thread is waited for when its manager goes, but OpenSSL frees that thread's
    // random generator only in the thread's exit handlers, which run just after the wait
    // returns; a process that ends at once leaves LeakSanitizer to find them half-freed.
    // Called once at the end of a test program, a moment's grace lets the thread finish.
    static void LetNetworkThreadsEnd();

    std::function<Reply(const Request&)> handler = [](const Request&) { return Reply::Json("200 OK", "{}"); };
    QList<Request> requests;
    QSslCertificate certificate;
    QString certificatePath;

private:
    void Read(QSslSocket* socket);

    QSslServer server_;
    QHash<QSslSocket*, QByteArray> pending_;
};

} // namespace kw::test
