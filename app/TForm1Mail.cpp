// The mail panel and the hand-over of the result file to the mail system.
#include "app/TForm1.h"

#include "report/MailFailureText.h"
#include "report/ReportFormat.h"

#include "mail/ResultRecipient.h"
#include "mail/MailCapture.h"
#include "mail/MailTransport.h"
#include "mail/MapiMessage.h"
#include "mail/MapiResultText.h"
#include "mail/OutgoingMail.h"
#include "mail/SenderAddress.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TSpeedButton.h"
#include "submission/SubmissionChoice.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace kw {

QString TForm1::InvalidAddressText()
{
    return SenderAddress::InvalidText();
}

void TForm1::Button3Click()
{
    GroupBox_own->hide();
    GroupBox_mail->show();
    // The buttons take no focus; typing starts in the first field.
    Edit_nick->setFocus(Qt::OtherFocusReason);
}

void TForm1::SpeedButton1Click()
{
    GroupBox_mail->hide();
    GroupBox_own->show();
}

void TForm1::SpeedButton2Click()
{
    if (Edit_nick->text().isEmpty() || Edit_mail->text().isEmpty()) {
        ShowMessage(SenderAddress::MissingText());
        return;
    }
    // The address becomes the From header: one mailbox, or the mail does not go out.
    if (!SenderAddress::Parse(Edit_mail->text())) {
        ShowMessage(InvalidAddressText());
        return;
    }
    Abschicken();
}

void TForm1::Abschicken()
{
    if (!resultFile_.Exists()) {
        ShowMessage(tr("Die Ergebnis-Datei wurde während der Laufzeit gelöscht. Das Ergebnis wird nicht abgeschickt."));
        return;
    }
    if (resultFile_.ReadResultLine().isEmpty()) {
        // An emptied file holds no result; sending stays off until a run saves a new one.
        BestScore = 0;
        Button3->setEnabled(false);
        return;
    }

    const QString nick = Edit_nick->text();
    const std::optional<QString> address = SenderAddress::Parse(Edit_mail->text());
    if (!address) {
        ShowMessage(InvalidAddressText());
        return;
    }
    const QString attachmentPath = QDir(StartDir).filePath(QString::fromLatin1(ResultFile::FileName));

    // A mail system may move the working directory, and the result file is looked up
    // relative to it: put it back however the send ends. A failure leaves it as it is.
    const auto restore = qScopeGuard([this] { WorkDir().SetCurrent(StartDir); });
    // With a collector's address the very mail is composed and goes over HTTPS instead.
    const bool https = SendingChoice().Https();
    MailCapture capture;
    const std::uint32_t sent = SendMail(
        QString::fromLatin1(ReportFormat::MailSubject), QString::fromLatin1(ReportFormat::MailSubject), nick, *address,
        QString::fromUtf8(ResultRecipientName), QString::fromUtf8(ResultRecipientAddress), attachmentPath,
        QString::fromLatin1(ReportFormat::RecordAttachment), false, https ? &capture : nullptr);
    if (sent != SUCCESS_SUCCESS)
        return;
    if (!https) {
        SaySent(tr("Gesendet: Dein bestes Ergebnis ist an %1 gemailt.").arg(QString::fromUtf8(ResultRecipientAddress)));
        return;
    }
    SendOverHttps(capture.Bytes(), tr("Dein bestes Ergebnis"),
                  [this, score = BestScore](const SubmissionAnswer& answer) { KeepAnswerOfBest(answer, score); });
}

std::uint32_t TForm1::SendMail(const QString& subject, const QString& noteText, const QString& originatorName,
                               const QString& originatorAddress, const QString& recipientName,
                               const QString& recipientAddress, const QString& attachmentPath,
                               const QString& attachmentName, bool interactive, MailTransport* transport)
{
    MailTransport& transportUsed = transport ? *transport : Mail();
    const OutgoingMail mail{subject,       noteText,         {originatorName, originatorAddress},
                            recipientName, recipientAddress, {{attachmentPath, attachmentName}}};
    const std::uint32_t flags = interactive ? MAPI_LOGON_UI | MAPI_DIALOG : 0;
    const std::uint32_t result = mail.Hand(transportUsed, std::uintptr_t(window()->winId()), flags);

    const QString text = MapiResultText(result);
    if (!text.isEmpty())
        ShowErrorBox(text, MailFailureText::Detail(result, transportUsed.LastFailure()));
    return result;
}

} // namespace kw
