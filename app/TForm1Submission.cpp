// Sending to a collector over HTTPS from the window: the way the user chose, the dialog that
// shows the send and its answer, and the answer kept in the history.
#include "app/TForm1.h"

#include "history/HistoryError.h"
#include "history/HistoryFile.h"
#include "platform/Version.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TSpeedButton.h"
#include "submission/SubmissionChoice.h"
#include "submissionview/SubmissionDialog.h"

#include <QGroupBox>
#include <QStatusBar>

namespace kw {

SubmissionChoice TForm1::SendingChoice() const
{
    return SubmissionChoice::Load(services_.settingsFile, services_.submission.address);
}

void TForm1::SendOverHttps(const QByteArray& mail, const QString& what,
                           std::function<void(const SubmissionAnswer&)> keep)
{
    // One send at a time: a second one would end the first without its answer.
    if (Sending && Sending->Busy()) {
        Sending->raise();
        ShowMessage(tr("Es wird schon gesendet; erst danach geht die nächste Sendung."));
        return;
    }
    SubmissionSettings settings = services_.submission;
    settings.address = SendingChoice().address;
    settings.language = SubmissionSettings::ProcessLanguage();
    settings.version = QStringLiteral(KW_VERSION);
    // One dialog per send: the last answer stays readable until the next send replaces it.
    Sending = std::make_unique<SubmissionDialog>(settings, this);
    SpeedButton2->setEnabled(false);
    connect(Sending.get(), &SubmissionDialog::Answered, this,
            [this, keep = std::move(keep)](const SubmissionAnswer& answer) {
                SpeedButton2->setEnabled(true);
                if (!answer.Delivered())
                    return;
                SaySent(answer.Text().section(QLatin1Char('\n'), 0, 0));
                if (keep)
                    keep(answer);
            });
    Sending->show();
    Sending->Start(mail, what);
}

void TForm1::SaySent(const QString& text)
{
    StatusBar1->showMessage(text, 30000);
    if (!GroupBox_mail->isHidden())
        SpeedButton1Click();
}

void TForm1::KeepAnswerOfBest(const SubmissionAnswer& answer, std::int32_t score)
{
    if (services_.historyFolder.isEmpty())
        return;
    try {
        const HistoryFile file(services_.historyFolder);
        const std::vector<HistoryEntry> entries = file.Load().entries;
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            if (e->Exact() && e->BestScore() == score) {
                file.SetSent(e->time, answer.Kept(SendingChoice().address, QDateTime::currentDateTimeUtc()));
                break;
            }
    } catch (const HistoryError& e) {
        ShowMessage(e.Message());
    }
    RefreshHistoryView();
}

} // namespace kw
