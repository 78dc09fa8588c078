#include "app/MailFailureText.h"

#include "mail/MapiMessage.h"

#include <QStringList>

namespace kw {
namespace {

QString Quoted(const QString& text)
{
    //: Quotation marks around a text the mail program printed.
    return MailFailureText::tr("„%1“").arg(text);
}

QString Reason(const MailFailure& failure)
{
    const QString program = failure.program;
    const QString said = failure.said.isEmpty() ? QString() : QStringLiteral(": ") + Quoted(failure.said);
    switch (failure.kind) {
    case MailFailure::Kind::NoProgram:
        return MailFailureText::tr(
            "Es ist kein Mailprogramm installiert (weder /usr/sbin/sendmail noch /usr/lib/sendmail).");
    case MailFailure::Kind::Missing:
        return MailFailureText::tr("Das Mailprogramm %1 (aus KRINGELWERT_SENDMAIL) gibt es nicht.").arg(program);
    case MailFailure::Kind::NotExecutable:
        return MailFailureText::tr("Das Mailprogramm %1 (aus KRINGELWERT_SENDMAIL) ist keine ausführbare Datei.")
            .arg(program);
    case MailFailure::Kind::NotStarted:
        return MailFailureText::tr("Das Mailprogramm %1 ließ sich nicht starten.").arg(program);
    case MailFailure::Kind::TimedOut:
        //: %1 is the mail program's path, %2 its last line of output (": „…“") or nothing.
        return MailFailureText::tr("Das Mailprogramm %1 wurde beendet, weil es nicht rechtzeitig fertig wurde%2.")
            .arg(program, said);
    case MailFailure::Kind::Crashed:
        //: %1 is the mail program's path, %2 its last line of output (": „…“") or nothing.
        return MailFailureText::tr("Das Mailprogramm %1 ist abgestürzt%2.").arg(program, said);
    case MailFailure::Kind::Exited:
        break;
    }
    //: %1 is the mail program's path, %2 its exit status, %3 its last line of output (": „…“") or nothing.
    return MailFailureText::tr("Das Mailprogramm %1 endete mit Status %2%3.")
        .arg(program)
        .arg(failure.exitStatus)
        .arg(said);
}

} // namespace

QString MailFailureText::SetupHint()
{
    return tr("Zum Einrichten genügt zum Beispiel das Paket msmtp-mta mit den Angaben des eigenen Mailkontos in der "
              "Datei ~/.msmtprc.");
}

QString MailFailureText::Detail(std::uint32_t resultCode, const std::optional<MailFailure>& failure)
{
    QStringList lines;
    if (failure)
        lines << Reason(*failure);
    if (resultCode == MAPI_USER_ABORT || resultCode == MAPI_E_LOGON_FAILURE)
        lines << SetupHint();
    return lines.join(QLatin1Char('\n'));
}

} // namespace kw
