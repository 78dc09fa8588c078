/*
 * Words an unsent mail from a result code and, where the mail program itself failed, a
 * MailFailure. Reason describes the failure alone; Detail and CommandLine both build on it and add
 * the setup hint under different conditions. Detail may come out empty, while CommandLine falls
 * back to the result code and so has a sentence for every input.
 */
#include "report/MailFailureText.h"

#include "mail/MapiMessage.h"
#include "mail/SendmailTransport.h"

#include <QStringList>

namespace kw {
namespace {

QString Quoted(const QString& text)
{
    //: Quotation marks around a text the mail program printed.
    return MailFailureText::tr("„%1“").arg(text);
}

} // namespace

QString MailFailureText::Reason(const MailFailure& failure)
{
    const QString program = failure.program;
    // Carries its own leading colon, so the sentences that take it close properly either way: "mit
    // Status 75: „text“." with output, "mit Status 75." without.
    const QString said = failure.said.isEmpty() ? QString() : QStringLiteral(": ") + Quoted(failure.said);
    switch (failure.kind) {
    case MailFailure::Kind::NoProgram:
        return tr("Es ist kein Mailprogramm installiert (weder /usr/sbin/sendmail noch /usr/lib/sendmail).");
    case MailFailure::Kind::Missing:
        return tr("Das Mailprogramm %1 gibt es nicht.").arg(program);
    case MailFailure::Kind::NotExecutable:
        return tr("Das Mailprogramm %1 ist keine ausführbare Datei.").arg(program);
    case MailFailure::Kind::NotStarted:
        return tr("Das Mailprogramm %1 ließ sich nicht starten.").arg(program);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not taken
    // for a placeholder.
    case MailFailure::Kind::TimedOut:
        //: %1 is the mail program's path, %2 its last line of output (": „…“") or nothing.
        return tr("Das Mailprogramm %1 wurde beendet, weil es nicht rechtzeitig fertig wurde%2.").arg(program, said);
    case MailFailure::Kind::Crashed:
        //: %1 is the mail program's path, %2 its last line of output (": „…“") or nothing.
        return tr("Das Mailprogramm %1 ist abgestürzt%2.").arg(program, said);
    // Leaves for the return below the switch. Without a default label, a compiler can warn when a
    // new Kind has no case here.
    case MailFailure::Kind::Exited:
        break;
    }
    //: %1 is the mail program's path, %2 its exit status, %3 its last line of output (": „…“") or nothing.
    return tr("Das Mailprogramm %1 endete mit Status %2%3.").arg(program).arg(failure.exitStatus).arg(said);
}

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
    // The hint depends on the code alone, not on a failure being present, so the result can be the
    // reason, the hint, both on two lines, or nothing.
    if (resultCode == MAPI_USER_ABORT || resultCode == MAPI_E_LOGON_FAILURE)
        lines << SetupHint();
    return lines.join(QLatin1Char('\n'));
}

QString MailFailureText::CommandLine(std::uint32_t resultCode, const std::optional<MailFailure>& failure)
{
    // Only the code is left to go by here; one without a sentence of its own is shown as a number.
    if (!failure) {
        switch (resultCode) {
        case MAPI_E_ATTACHMENT_NOT_FOUND:
        case MAPI_E_ATTACHMENT_OPEN_FAILURE:
            return tr("Die Anhänge ließen sich nicht lesen.");
        case MAPI_E_UNKNOWN_RECIPIENT:
            return tr("Die Empfängeradresse wurde nicht angenommen.");
        default:
            return tr("Die Mail wurde nicht gesendet (Fehler %1).").arg(resultCode);
        }
    }
    // Advice on naming or installing a program follows only when none was found; the other reasons
    // stand alone.
    if (failure->kind != MailFailure::Kind::NoProgram)
        return Reason(*failure);
    return Reason(*failure) + QLatin1Char(' ')
        + tr("Eines nennt --mailprogramm=PROGRAMM oder die Umgebungsvariable %1.")
              .arg(QString::fromLatin1(SendmailTransport::ProgramVariable))
        + QLatin1Char(' ') + SetupHint();
}

} // namespace kw
