// kringelwert-sammler: the collector's command-line program. See CollectorCommand.
#include "collector/CollectorCommand.h"
#include "language/ProcessLocale.h"
#include "language/Translations.h"
#include "platform/linux/WriteSignals.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <pwd.h>
#include <sysexits.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Before Qt reads the locale, so that it finds a UTF-8 one and has nothing to warn about.
    kw::ProcessLocale::MakeUtf8();
    // The collector speaks through its own sentences alone (CollectorCommand and TextOutput);
    // what Qt's SQL drivers tell a developer ("QSqlQuery::exec: database not open", "Unable to
    // free statement", a server's notice passed on) follows a failure that the command reports
    // itself, and would only stand beside it on a mail system's log. A fatal message still ends
    // the program as Qt means it to.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtFatalMsg)
            return;
        const QByteArray bytes = text.toLocal8Bit() + '\n';
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
    });
    QCoreApplication app(argc, argv);
    // A closed pipe is an error to report (exit 74), not a signal that ends the program
    // before it can say so.
    kw::WriteSignals::FailWritesToClosedPipes();
    // Likewise a file that outgrows the size limit: the write fails and is reported (exit
    // 73), the old file is kept and the half-written temporary file removed.
    kw::WriteSignals::FailWritesPastTheSizeLimit();
    const auto translations = kw::Translations::ForProcess(QStringLiteral("kringelwert-sammler"));
    QFile in, out, err;
    in.open(stdin, QIODevice::ReadOnly);
    // Unbuffered, straight to the descriptors: every write is checked where it happens.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);

    kw::CollectorContext context;
    context.in = &in;
    context.out = &out;
    context.err = &err;
    context.environment = QProcessEnvironment::systemEnvironment();
    context.dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The service user is known by its home in the user database, not by $HOME: a mail
    // system's pipe runs with HOME unset or someone else's, sudo may keep the caller's.
    const passwd* user = getpwuid(geteuid());
    if (user && user->pw_dir && QFile::decodeName(user->pw_dir) == QStringLiteral(KW_SAMMLER_STATE_DIR))
        context.serviceFolder = QStringLiteral(KW_SAMMLER_STATE_DIR);
    context.outIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    context.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    // Translated now: the watching thread may only write what is ready.
    const QByteArray expired = kw::CollectorCommand::tr("kringelwert-sammler: Die Frist für das Einliefern ist "
                                                        "abgelaufen; die Datenbank antwortet nicht. Später erneut "
                                                        "versuchen.\n")
                                   .toLocal8Bit();
    context.deliveryExpired = [expired] {
        // From the watching thread: only what is safe while the main thread is stuck.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, expired.constData(), size_t(expired.size()));
        ::_exit(EX_TEMPFAIL);
    };
    // Over HTTP the web server's client gets its answer: busy, try again.
    const QByteArray busy = "Status: 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
                            "Retry-After: 30\r\n\r\n{\"error\":\"busy\",\"message\":\""
        + kw::CollectorCommand::tr("Der Sammler ist gerade beschäftigt; bitte später noch einmal.").toUtf8()
        + "\",\"status\":\"error\"}\n";
    context.answerExpired = [expired, busy] {
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, expired.constData(), size_t(expired.size()));
        [[maybe_unused]] const ssize_t answered = ::write(STDOUT_FILENO, busy.constData(), size_t(busy.size()));
        ::_exit(EX_OK);
    };
    return kw::CollectorCommand::Run(QCoreApplication::arguments(), context);
}
