/*
 * Runs a local SMTP server, the sink, as a child process and builds sendmail-like scripts that
 * make msmtp deliver to it, so tests can send real mail without leaving the machine. Start
 * launches the sink and waits for the ready file with its port and process id; MakeWrapper needs
 * that port. The sink leaves each mail as files in a spool folder, where WaitForMail picks them up
 * in numbered order. Everything lives in one temporary folder, and Stop, which the destructor
 * calls too, ends the child.
 */
#include "SmtpSinkFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace kw::test {
namespace {

// These come from the build configuration. SinkPython may be empty, which Unavailable reports as a
// missing prerequisite.
constexpr const char* SinkPython = KW_SINK_PYTHON;
constexpr const char* SinkScript = KW_SINK_SCRIPT;
constexpr const char* Msmtp = KW_MSMTP;
constexpr int PollMs = 50;

bool WriteFile(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size()
        && file.setPermissions(permissions);
}

// Makes a path one shell word. A single quote cannot be escaped inside single quotes, so each one
// closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
QByteArray ShellQuoted(const QString& text)
{
    QByteArray quoted = QFile::encodeName(text);
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Missing or wrongly typed JSON fields become empty values instead of errors, so a damaged record
// shows up in the test's comparisons.
ReceivedMail Parse(const QJsonObject& json, QByteArray raw)
{
    ReceivedMail mail;
    mail.envelopeFrom = json["envelope_from"].toString();
    for (const QJsonValue& r : json["envelope_recipients"].toArray())
        mail.envelopeRecipients << r.toString();
    for (const QJsonValue& h : json["header_names"].toArray())
        mail.headerNames << h.toString();
    const QJsonObject from = json["from"].toObject();
    mail.fromName = from["name"].toString();
    mail.fromAddress = from["address"].toString();
    mail.fromRaw = from["raw"].toString();
    for (const QJsonValue& t : json["to"].toArray()) {
        mail.toNames << t.toObject()["name"].toString();
        mail.toAddresses << t.toObject()["address"].toString();
    }
    mail.subject = json["subject"].toString();
    mail.body = json["body"].toString();
    for (const QJsonValue& a : json["attachments"].toArray()) {
        const QJsonObject part = a.toObject();
        // The attachment's bytes travel as base64, because JSON strings cannot carry arbitrary
        // binary data.
        mail.attachments << ReceivedAttachment{part["filename"].toString(), part["content_type"].toString(),
                                               part["transfer_encoding"].toString(),
                                               QByteArray::fromBase64(part["data"].toString().toLatin1())};
    }
    mail.raw = std::move(raw);
    return mail;
}

} // namespace

SmtpSinkFixture::SmtpSinkFixture() = default;

SmtpSinkFixture::~SmtpSinkFixture()
{
    // The destructor's body runs before the members are destroyed, so the sink ends while its
    // temporary folder still exists.
    Stop();
}

QString SmtpSinkFixture::Unavailable()
{
    if (QByteArray(SinkPython).isEmpty())
        return QStringLiteral("no Python 3 with aiosmtpd was found at configure time (python3-aiosmtpd)");
    if (!QFileInfo(QString::fromLocal8Bit(SinkPython)).isExecutable())
        return QStringLiteral("%1 is missing").arg(QString::fromLocal8Bit(SinkPython));
    if (!QFileInfo(QString::fromLocal8Bit(Msmtp)).isExecutable())
        return QStringLiteral("msmtp is missing");
    return QString();
}

// Returns an empty text on success, otherwise the reason. If it fails after the process object was
// made, sink_ stays set, and a further Start is refused until Stop has run.
QString SmtpSinkFixture::Start(std::chrono::milliseconds timeout)
{
    if (const QString why = Unavailable(); !why.isEmpty())
        return why;
    if (!temp_.isValid())
        return QStringLiteral("no temporary folder: %1").arg(temp_.errorString());
    if (sink_)
        return QStringLiteral("the sink is already started");

    const QString spool = temp_.filePath(QStringLiteral("spool"));
    const QString ready = temp_.filePath(QStringLiteral("ready"));
    QDir().mkpath(spool);

    sink_ = std::make_unique<QProcess>();
    sink_->setProgram(QString::fromLocal8Bit(SinkPython));
    sink_->setArguments({QString::fromLocal8Bit(SinkScript), QStringLiteral("--dir"), spool, QStringLiteral("--ready"),
                         ready, QStringLiteral("--maildir"), MaildirPath(), QStringLiteral("--owner-pid"),
                         QString::number(::getpid())});
    // Both output channels go into one file, so Log can show what the sink wrote even after it has
    // ended.
    sink_->setProcessChannelMode(QProcess::MergedChannels);
    sink_->setStandardOutputFile(temp_.filePath(QStringLiteral("sink.log")));
    sink_->setStandardInputFile(QProcess::nullDevice());

    // One deadline covers both starting the process and waiting for its port, so the two waits
    // together keep to the timeout.
    const QDeadlineTimer deadline(timeout);
    sink_->start();
    if (!sink_->waitForStarted(int(deadline.remainingTime())))
        return QStringLiteral("the sink did not start: %1").arg(sink_->errorString());

    // The sink names its port only once it listens on it.
    QStringList portAndPid;
    while (portAndPid.size() != 2) {
        // waitForFinished doubles as the pause between looks at the ready file: it returns after
        // PollMs, or earlier if the sink ends, which is then reported without waiting for the
        // deadline.
        if (sink_->state() == QProcess::NotRunning || sink_->waitForFinished(PollMs))
            return QStringLiteral("the sink ended before listening:\n%1").arg(Log());
        if (deadline.hasExpired())
            return QStringLiteral("the sink did not listen in time:\n%1").arg(Log());
        portAndPid = ReadText(ready).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    port_ = quint16(portAndPid[0].toUInt());
    pid_ = portAndPid[1].trimmed().toLongLong();
    // Text that is not a number turns into 0 and is caught here, and the process id must be that
    // of the child just started.
    if (port_ == 0 || pid_ != sink_->processId())
        return QStringLiteral("the sink wrote an unexpected ready line: %1").arg(portAndPid.join(' '));

    wrapper_ = MakeWrapper(EnvelopeSender());
    return wrapper_.isEmpty() ? QStringLiteral("the sendmail wrapper could not be written") : QString();
}

QString SmtpSinkFixture::MakeWrapper(const QString& envelopeSender)
{
    if (port_ == 0)
        return QString();
    // Each wrapper gets files of its own, so several envelope senders can be in use at once and
    // earlier wrappers keep working.
    ++wrappers_;
    const QString config = temp_.filePath(QStringLiteral("msmtprc-%1").arg(wrappers_));
    const QString program = temp_.filePath(QStringLiteral("sendmail-%1").arg(wrappers_));
    const QByteArray settings = "defaults\n"
                                "auth off\n"
                                "tls off\n"
                                "timeout 15\n"
                                "logfile "
        + QFile::encodeName(temp_.filePath(QStringLiteral("msmtp.log")))
        + "\n"
          "account sink\n"
          "host 127.0.0.1\n"
          "port "
        + QByteArray::number(port_)
        + "\n"
          "from "
        + envelopeSender.toUtf8()
        + "\n"
          "account default : sink\n";
    // exec replaces the shell with msmtp, so the caller sees msmtp's own exit status, and signals
    // sent to the process reach msmtp directly.
    const QByteArray script =
        "#!/bin/sh\nexec " + ShellQuoted(QString::fromLocal8Bit(Msmtp)) + " -C " + ShellQuoted(config) + " \"$@\"\n";
    const bool written = WriteFile(config, settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && WriteFile(program, script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return written ? program : QString();
}

std::optional<ReceivedMail> SmtpSinkFixture::WaitForMail(std::chrono::milliseconds timeout)
{
    // Mails are numbered from 1 with four digits: with none taken yet, the stem ends in 0001.
    const QString stem = temp_.filePath(QStringLiteral("spool/%1").arg(taken_ + 1, 4, 10, QLatin1Char('0')));
    const QDeadlineTimer deadline(timeout);
    while (!QFileInfo::exists(stem + QStringLiteral(".json"))) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(PollMs);
    }
    QFile json(stem + QStringLiteral(".json"));
    QFile raw(stem + QStringLiteral(".eml"));
    if (!json.open(QIODevice::ReadOnly) || !raw.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Counts a mail as taken once both of its files are open, so a call that failed before this
    // looks for the same mail again.
    ++taken_;
    return Parse(QJsonDocument::fromJson(json.readAll()).object(), raw.readAll());
}

QString SmtpSinkFixture::MaildirPath() const
{
    return temp_.filePath(QStringLiteral("Maildir"));
}

// Counts every mail in the spool, including those WaitForMail has already returned.
int SmtpSinkFixture::ReceivedCount() const
{
    return int(QDir(temp_.filePath(QStringLiteral("spool"))).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

QString SmtpSinkFixture::Log() const
{
    return QStringLiteral("--- sink ---\n%1--- msmtp ---\n%2")
        .arg(ReadText(temp_.filePath(QStringLiteral("sink.log"))),
             ReadText(temp_.filePath(QStringLiteral("msmtp.log"))));
}

// May be called at any time and more than once. It asks the sink to end, gives it 5 seconds, then
// kills it and waits up to 2 more.
void SmtpSinkFixture::Stop()
{
    if (!sink_)
        return;
    if (sink_->state() != QProcess::NotRunning) {
        if (pid_ > 0)
            ::kill(pid_t(pid_), SIGTERM);
        else
            sink_->terminate();
        if (!sink_->waitForFinished(5000)) {
            sink_->kill();
            sink_->waitForFinished(2000);
        }
    }
    // Clearing the pointer lets Start run again and turns a second Stop into a no-op.
    sink_.reset();
}

} // namespace kw::test
