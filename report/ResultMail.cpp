/*
 * Turns a measured session into a mail with two attachments. Record yields the bytes of the first
 * attachment, or nothing when the session may not be sent; Summary builds the text that tells the
 * user what goes out; Send writes both attachments to disk and passes the mail on. The functions
 * share no state, so the caller carries the bytes from Record to Send.
 */
#include "report/ResultMail.h"

#include "mail/ResultRecipient.h"
#include "report/MailFailureText.h"
#include "report/ReportFormat.h"
#include "store/ResultFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kw {
namespace {

// A short write counts as failure. The flush pushes buffered bytes out here, where an error such
// as a full disk can still be returned; closing in the destructor reports nothing.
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
    // Starts empty rather than at 0 because scores can be negative: valid runs of -50 and -10 give
    // -10.
    std::optional<std::int32_t> best;
    for (const RunRecord& run : result.runs)
        if (run.valid && (!best || run.score > *best))
            best = run.score;
    if (!best)
        return std::nullopt;
    return ResultFile::Content(result.clockAfterMHz, *best);
}

QString ResultMail::Summary(const SessionResult& result, const MailSender& sender)
{
    // The same choice as in Record, so the figure shown is the one attached; keep the two loops
    // alike.
    std::optional<std::int32_t> best;
    for (const RunRecord& run : result.runs)
        if (run.valid && (!best || run.score > *best))
            best = run.score;
    // One call with four arguments fills the markers in a single pass, so a "%1" inside a nickname
    // stays as typed.
    QString text = ResultMail::tr("Gesendet wird an %1 <%2>, als %3 <%4>:\n")
                       .arg(QString::fromUtf8(ResultRecipientName), QString::fromUtf8(ResultRecipientAddress),
                            sender.nick, sender.address);
    text +=
        ResultMail::tr("  Prozessor:    %1\n").arg(result.machine.processorModel.value_or(ResultMail::tr("unbekannt")));
    text += ResultMail::tr("  Bestwert:     %1 Kw bei %2 MHz (%3)\n")
                .arg(best.value_or(0))
                .arg(result.clockAfterMHz)
                .arg(QString::fromLatin1(ReportFormat::RecordAttachment));
    if (result.allCore)
        text += //: The labels of this summary are padded to 14 characters.
            ResultMail::tr("  Mehrkernwert: %1 Kw (%2 Zeichnungen gleichzeitig)\n")
                .arg(result.allCore->score)
                .arg(result.allCore->threads);
    text += ResultMail::tr("  dazu der Bericht %1: alle Läufe, Takt, Prozessor, Build; kein Rechnername\n")
                .arg(QString::fromLatin1(ReportFormat::ReportAttachment));
    return text;
}

QString ResultMail::Send(const QByteArray& record, const QByteArray& report, const MailSender& sender,
                         MailTransport& transport)
{
    // The transport takes files, as the window's does: both attachments are written to a
    // private folder that goes when the send is over.
    QTemporaryDir folder;
    const QString recordPath = folder.filePath(QString::fromLatin1(ReportFormat::RecordAttachment));
    const QString reportPath = folder.filePath(QString::fromLatin1(ReportFormat::ReportAttachment));
    // The checks stop at the first failure, so nothing is written unless the folder exists.
    if (!folder.isValid() || !WriteFile(recordPath, record) || !WriteFile(reportPath, report))
        return tr("Die Anhänge ließen sich nicht in einen temporären Ordner schreiben.");

    const QString subject = QString::fromLatin1(ReportFormat::MailSubject);
    const OutgoingMail mail{subject,
                            subject,
                            sender,
                            QString::fromUtf8(ResultRecipientName),
                            QString::fromUtf8(ResultRecipientAddress),
                            {{recordPath, QString::fromLatin1(ReportFormat::RecordAttachment)},
                             {reportPath, QString::fromLatin1(ReportFormat::ReportAttachment)}}};
    // The folder and both files vanish when this function returns, so the transport must be done
    // reading them once Hand comes back.
    const std::uint32_t code = mail.Hand(transport);
    if (code == SUCCESS_SUCCESS)
        return QString();
    return MailFailureText::CommandLine(code, transport.LastFailure());
}

} // namespace kw
