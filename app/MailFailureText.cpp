#include "app/MailFailureText.h"

#include "mail/MapiMessage.h"

#include <QStringList>

namespace kw {
namespace {

QString Quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(text);
}

QString Reason(const MailFailure& failure)
{
    const QString program = failure.program;
    const QString said = failure.said.isEmpty() ? QString() : QStringLiteral(": ") + Quoted(failure.said);
    switch (failure.kind) {
    case MailFailure::Kind::NoProgram:
        return QStringLiteral(
            "Es ist kein Mailprogramm installiert (weder /usr/sbin/sendmail noch /usr/lib/sendmail).");
    case MailFailure::Kind::Missing:
        return QStringLiteral("Das Mailprogramm %1 (aus KRINGELWERT_SENDMAIL) gibt es nicht.").arg(program);
    case MailFailure::Kind::NotExecutable:
        return QStringLiteral("Das Mailprogramm %1 (aus KRINGELWERT_SENDMAIL) ist keine ausführbare Datei.")
            .arg(program);
    case MailFailure::Kind::NotStarted:
        return QStringLiteral("Das Mailprogramm %1 ließ sich nicht starten.").arg(program);
    case MailFailure::Kind::TimedOut:
        return QStringLiteral("Das Mailprogramm %1 wurde beendet, weil es nicht rechtzeitig fertig wurde%2.")
            .arg(program, said);
    case MailFailure::Kind::Crashed:
        return QStringLiteral("Das Mailprogramm %1 ist abgestürzt%2.").arg(program, said);
    case MailFailure::Kind::Exited:
        break;
    }
    return QStringLiteral("Das Mailprogramm %1 endete mit Status %2%3.").arg(program).arg(failure.exitStatus).arg(said);
}

} // namespace

const QString MailFailureText::SetupHint = QStringLiteral(
    "Zum Einrichten genügt zum Beispiel das Paket msmtp-mta mit den Angaben des eigenen Mailkontos in der "
    "Datei ~/.msmtprc.");

QString MailFailureText::Detail(std::uint32_t resultCode, const std::optional<MailFailure>& failure)
{
    QStringList lines;
    if (failure)
        lines << Reason(*failure);
    if (resultCode == MAPI_USER_ABORT || resultCode == MAPI_E_LOGON_FAILURE)
        lines << SetupHint;
    return lines.join(QLatin1Char('\n'));
}

} // namespace kw
