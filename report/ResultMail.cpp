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
    QString text = ResultMail::tr("Gesendet wird an %1 <%2>, als %3 <%4>:\n")
                       .arg(QString::fromUtf8(ResultRecipientName), QString::fromUtf8(ResultRecipientAddress),
                            options.nick, options.sender);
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

QString ResultMail::Send(const QByteArray& record, const QByteArray& report, const CommandLine& options,
                         MailTransport& transport)
{
    // The transport takes files, as the window's does: both attachments are written to a
    // private folder that goes when the send is over.
    QTemporaryDir folder;
    const QString recordPath = folder.filePath(QString::fromLatin1(ReportFormat::RecordAttachment));
    const QString reportPath = folder.filePath(QString::fromLatin1(ReportFormat::ReportAttachment));
    if (!folder.isValid() || !WriteFile(recordPath, record) || !WriteFile(reportPath, report))
        return tr("Die Anhänge ließen sich nicht in einen temporären Ordner schreiben.");

    const QByteArray fromName = options.nick.toUtf8();
    const QByteArray fromAddress = options.sender.toUtf8();
    const QByteArray recordFile = QFile::encodeName(recordPath);
    const QByteArray reportFile = QFile::encodeName(reportPath);
    MapiRecipDesc originator{0, MAPI_ORIG, fromName.constData(), fromAddress.constData(), 0, nullptr};
    MapiRecipDesc recipient{0, MAPI_TO, ResultRecipientName, ResultRecipientAddress, 0, nullptr};
    MapiFileDesc files[2] = {{0, 0, MapiNoPosition, recordFile.constData(), ReportFormat::RecordAttachment, nullptr},
                             {0, 0, MapiNoPosition, reportFile.constData(), ReportFormat::ReportAttachment, nullptr}};
    const MapiMessage message{0,
                              ReportFormat::MailSubject,
                              ReportFormat::MailSubject,
                              nullptr,
                              nullptr,
                              nullptr,
                              0,
                              &originator,
                              1,
                              &recipient,
                              2,
                              files};

    const std::uint32_t code = transport.MAPISendMail(0, 0, message, 0, 0);
    if (code == SUCCESS_SUCCESS)
        return QString();
    return MailFailureText::CommandLine(code, transport.LastFailure());
}

} // namespace kw
