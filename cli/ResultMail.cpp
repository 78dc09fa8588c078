/*
 * Prepares a session's best score for sending and mails it with the session's report as two
 * attachments. `Record` makes the first attachment or declines, `Summary` words what is sent, and
 * `Send` writes both byte arrays to temporary files and hands them to the transport. An empty
 * string from `Send` means success; otherwise it is the message `FailureText` builds from the
 * transport's code and failure details, or the one for attachments that could not be written.
 */
#include "cli/ResultMail.h"

#include "mail/ResultRecipient.h"
#include "mail/SendmailTransport.h"
#include "store/ResultFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kw {
namespace {

// The window's subject and note, so that a collector cannot tell the two apart by them.
constexpr const char* Subject = "Kringelwert-Ergebnis";

// A short write counts as failure: `write` returns the number of bytes accepted, or -1. `flush`
// comes last because QFile buffers, so an error such as a full disk may show only there.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

std::optional<QByteArray> ResultMail::Record(const SessionResult& result)
{
    if (!result.AllPicturesExact())
        return std::nullopt;
    // The optional tells "no valid run" from a score of 0. Valid runs of 900, 920 and 910 leave
    // 920; on a tie the first stays.
    std::optional<std::int32_t> best;
    for (const RunRecord& run : result.runs)
        if (run.valid && (!best || run.score > *best))
            best = run.score;
    if (!best)
        return std::nullopt;
    return ResultFile::Content(result.clockAfterMHz, *best);
}

QString ResultMail::Summary(const SessionResult& result, const CommandLine& options)
{
    std::optional<std::int32_t> best;
    for (const RunRecord& run : result.runs)
        if (run.valid && (!best || run.score > *best))
            best = run.score;
    // The four-argument `arg` fills all places in one pass, so a nickname containing `%4` is
    // printed as typed and not filled in again.
    QString text = ResultMail::tr("Gesendet wird an %1 <%2>, als %3 <%4>:\n")
                       .arg(QString::fromUtf8(ResultRecipientName), QString::fromUtf8(ResultRecipientAddress),
                            options.nick, options.sender);
    text +=
        ResultMail::tr("  Prozessor:    %1\n").arg(result.machine.processorModel.value_or(ResultMail::tr("unbekannt")));
    // With no valid run `best` is empty and 0 is shown; `Record` returns nothing in that case.
    text += ResultMail::tr("  Bestwert:     %1 Kw bei %2 MHz (%3)\n")
                .arg(best.value_or(0))
                .arg(result.clockAfterMHz)
                .arg(QString::fromLatin1(RecordName));
    if (result.allCore)
        text += //: The labels of this summary are padded to 14 characters.
            ResultMail::tr("  Mehrkernwert: %1 Kw (%2 Zeichnungen gleichzeitig)\n")
                .arg(result.allCore->score)
                .arg(result.allCore->threads);
    text += ResultMail::tr("  dazu der Bericht %1: alle Läufe, Takt, Prozessor, Build; kein Rechnername\n")
                .arg(QString::fromLatin1(ReportName));
    return text;
}

QString ResultMail::Send(const QByteArray& record, const QByteArray& report, const CommandLine& options,
                         MailTransport& transport)
{
    // The transport takes files, as the window's does: both attachments are written to a
    // private folder that goes when the send is over.
    QTemporaryDir folder;
    const QString recordPath = folder.filePath(QString::fromLatin1(RecordName));
    const QString reportPath = folder.filePath(QString::fromLatin1(ReportName));
    // The folder is checked first, and `||` stops at the first failure, so nothing is written when
    // there is no folder.
    if (!folder.isValid() || !WriteFile(recordPath, record) || !WriteFile(reportPath, report))
        return tr("Die Anhänge ließen sich nicht in einen temporären Ordner schreiben.");

    // These arrays own the bytes that the MAPI structures below point into, so they must outlive
    // the `MAPISendMail` call; a temporary in their place would leave dangling pointers.
    const QByteArray fromName = options.nick.toUtf8();
    const QByteArray fromAddress = options.sender.toUtf8();
    const QByteArray recordFile = QFile::encodeName(recordPath);
    const QByteArray reportFile = QFile::encodeName(reportPath);
    MapiRecipDesc originator{0, MAPI_ORIG, fromName.constData(), fromAddress.constData(), 0, nullptr};
    MapiRecipDesc recipient{0, MAPI_TO, ResultRecipientName, ResultRecipientAddress, 0, nullptr};
    MapiFileDesc files[2] = {{0, 0, MapiNoPosition, recordFile.constData(), RecordName, nullptr},
                             {0, 0, MapiNoPosition, reportFile.constData(), ReportName, nullptr}};
    // The numbers 1 and 2 are the counts of recipients and files behind the pointers and must
    // change with them.
    const MapiMessage message{0, Subject, Subject, nullptr, nullptr, nullptr, 0, &originator, 1, &recipient, 2, files};

    const std::uint32_t code = transport.MAPISendMail(0, 0, message, 0, 0);
    if (code == SUCCESS_SUCCESS)
        return QString();
    return FailureText(code, transport.LastFailure());
}

QString ResultMail::FailureText(std::uint32_t code, const std::optional<MailFailure>& failure)
{
    // Without details from the transport the MAPI code alone picks the message; with them the code
    // is ignored.
    if (!failure) {
        switch (code) {
        case MAPI_E_ATTACHMENT_NOT_FOUND:
        case MAPI_E_ATTACHMENT_OPEN_FAILURE:
            return tr("Die Anhänge ließen sich nicht lesen.");
        case MAPI_E_UNKNOWN_RECIPIENT:
            return tr("Die Empfängeradresse wurde nicht angenommen.");
        default:
            return tr("Die Mail wurde nicht gesendet (Fehler %1).").arg(code);
        }
    }
    const QString& program = failure->program;
    QString text;
    // The first three kinds return at once. The other four break, so that `said` can be added
    // after their sentence.
    switch (failure->kind) {
    case MailFailure::Kind::NoProgram:
        return tr("Es ist kein Mailprogramm eingerichtet: weder /usr/sbin/sendmail noch /usr/lib/sendmail ist "
                  "vorhanden. Eines nennt --mailprogramm=PROGRAMM oder die Umgebungsvariable %1; das Paket "
                  "msmtp-mta mit den Angaben des eigenen Mailkontos in ~/.msmtprc richtet eines ein.")
            .arg(QString::fromLatin1(SendmailTransport::ProgramVariable));
    case MailFailure::Kind::Missing:
        return tr("Das Mailprogramm %1 gibt es nicht.").arg(program);
    case MailFailure::Kind::NotExecutable:
        return tr("Das Mailprogramm %1 ist keine ausführbare Datei.").arg(program);
    case MailFailure::Kind::NotStarted:
        text = tr("Das Mailprogramm %1 ließ sich nicht starten.").arg(program);
        break;
    case MailFailure::Kind::TimedOut:
        text = tr("Das Mailprogramm %1 wurde beendet, weil es nicht rechtzeitig fertig wurde.").arg(program);
        break;
    case MailFailure::Kind::Crashed:
        text = tr("Das Mailprogramm %1 ist abgestürzt.").arg(program);
        break;
    case MailFailure::Kind::Exited:
        text =
            tr("Das Mailprogramm %1 hat die Mail nicht angenommen (Status %2).").arg(program).arg(failure->exitStatus);
        break;
    }
    if (!failure->said.isEmpty())
        text += QLatin1Char(' ') + tr("Es meldet: „%1“").arg(failure->said);
    return text;
}

} // namespace kw
