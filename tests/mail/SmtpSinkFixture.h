// A loopback mail system for tests: an SMTP sink (smtp_sink.py, aiosmtpd) on
// 127.0.0.1 and a "sendmail" wrapper that hands messages to msmtp configured
// for it. Give the wrapper's path to a SendmailTransport, send, and read back
// what arrived. Needs only QtCore, so GoogleTest and QtTest tests can share it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

class QProcess;

namespace kw::test {

struct ReceivedAttachment {
    QString fileName;
    QString contentType;
    QString transferEncoding;
    QByteArray content;
};

struct ReceivedMail {
    QString envelopeFrom;
    QStringList envelopeRecipients;
    QStringList headerNames;
    QString fromName; // decoded display name
    QString fromAddress;
    QString fromRaw; // the decoded From header as a whole
    QStringList toNames;
    QStringList toAddresses;
    QString subject;
    QString body;
    QList<ReceivedAttachment> attachments;
    QByteArray raw; // the message as the sink received it
};

class SmtpSinkFixture {
public:
    // Addresses whose local part starts with this are refused by the sink.
    static constexpr const char* RefusedPrefix = "reject-";
    static constexpr std::chrono::milliseconds DefaultTimeout = std::chrono::seconds(20);

    SmtpSinkFixture();
    ~SmtpSinkFixture();
    SmtpSinkFixture(const SmtpSinkFixture&) = delete;
    SmtpSinkFixture& operator=(const SmtpSinkFixture&) = delete;

    // Why the fixture cannot run here (no Python with aiosmtpd, no msmtp); empty if it can.
    static QString Unavailable();

    // Starts the sink and writes the default wrapper. Returns an error text, empty on success.
    QString Start(std::chrono::milliseconds timeout = DefaultTimeout);
    // Stops the sink by its pid; also done by the destructor.
    void Stop();

    quint16 Port() const { return port_; }
    qint64 Pid() const { return pid_; }

    // The envelope sender the default wrapper's msmtp announces.
    static QString EnvelopeSender() { return QStringLiteral("kringelwert-test@localhost"); }
    // A sendmail program delivering to the sink, announcing EnvelopeSender().
    QString SendmailWrapper() const { return wrapper_; }
    // A further wrapper announcing another envelope sender; empty on failure.
    QString MakeWrapper(const QString& envelopeSender);

    // The next message not yet taken, waiting for it up to the timeout.
    std::optional<ReceivedMail> WaitForMail(std::chrono::milliseconds timeout = DefaultTimeout);
    // The Maildir the sink also delivers every message into (new/).
    QString MaildirPath() const;
    // How many messages the sink has stored so far.
    int ReceivedCount() const;
    // The sink's and msmtp's logs, for failure messages.
    QString Log() const;

private:
    QTemporaryDir temp_;
    std::unique_ptr<QProcess> sink_;
    quint16 port_ = 0;
    qint64 pid_ = 0;
    QString wrapper_;
    int wrappers_ = 0;
    int taken_ = 0;
};

} // namespace kw::test
