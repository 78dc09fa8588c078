// The way from the main window into the history dialog, and sending a chosen entry the
// way the command line's --senden --eintrag does, from the sender of the mail panel.
#include "report/ReportWriter.h"
#include "app/TForm1.h"

#include "bench/PictureFingerprint.h"
#include "report/MachineState.h"
#include "report/ResultMail.h"
#include "history/SessionEntry.h"
#include "historyview/HistoryDialog.h"
#include "history/HistoryError.h"
#include "history/HistoryFile.h"
#include "mail/MailCapture.h"
#include "mail/SenderAddress.h"
#include "submission/SubmissionAnswer.h"
#include "submission/SubmissionChoice.h"
#include "platform/Version.h"
#include "platform/widgets/Dialogs.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace kw {
namespace {

// Gives the free-standing texts below a tr() that looks them up in the translation context TForm1,
// the one the window's own texts use.
struct HistoryViewTexts {
    Q_DECLARE_TR_FUNCTIONS(TForm1)
};

} // namespace

// Each click builds a fresh dialog. The assignment to HistoryView destroys an earlier one only
// after the new one has been constructed.
void TForm1::SpeedButton_historyClick()
{
    if (services_.historyFolder.isEmpty()) {
        ShowMessage(HistoryViewTexts::tr("Es gibt keinen Ordner für den Verlauf (weder XDG_DATA_HOME noch HOME)."));
        return;
    }
    HistoryView = std::make_unique<HistoryDialog>(
        services_.historyFolder, [this](const HistoryEntry& entry, int number) { SendHistoryEntry(entry, number); },
        this);
    HistoryView->SetSending(services_.settingsFile, services_.submission.address, services_.submission.limits);
    // Must come before the refresh, which returns early while the dialog is not visible and would
    // leave it without its entries.
    HistoryView->show();
    RefreshHistoryView();
}

// Also called after every evaluated run and after a delivered answer, so it has to cope with a
// dialog that was never opened or has been closed.
void TForm1::RefreshHistoryView()
{
    if (!HistoryView || !HistoryView->isVisible())
        return;
    // A best score of 0 means there is none, as after an emptied result file, and is passed as
    // nullopt; 1 is the smallest score handed on.
    HistoryView->SetMachine(MachineState::Read(services_.systemRoot).processorModel.value_or(QString()),
                            BestScore > 0 ? std::optional<std::int32_t>(BestScore) : std::nullopt);
    HistoryView->Load();
}

// Checks the sender first, then the entry, and composes the mail only when both hold. Each failure
// shows a message and ends the attempt.
void TForm1::SendHistoryEntry(const HistoryEntry& entry, int number)
{
    const std::optional<QString> address = SenderAddress::Parse(Edit_mail->text());
    if (Edit_nick->text().isEmpty() || Edit_mail->text().isEmpty() || !address) {
        ShowMessage(HistoryViewTexts::tr("Zum Senden zuerst Nick und eMail unter „Abschicken“ eintragen."));
        Button3Click();
        return;
    }
    const QByteArray fingerprint = PictureFingerprint::Benchmark();
    const SessionResult result = SessionEntry::SessionOf(entry, fingerprint);
    const std::optional<QByteArray> record = ResultMail::Record(result);
    if (!record) {
        ShowMessage(HistoryViewTexts::tr("Nichts gesendet: Eintrag %1 hat ein falsches Bild oder keinen gültigen Lauf.")
                        .arg(number));
        return;
    }
    // An entry that carries no version of its own is reported under the version of the running
    // program.
    const QByteArray report = ReportWriter::Json(result, entry.conditions.version.value_or(QStringLiteral(KW_VERSION)),
                                                 fingerprint, SessionEntry::BuildOf(entry));
    // With a collector's address the very mail is composed and goes over HTTPS instead.
    const bool https = SendingChoice().Https();
    MailCapture capture;
    // An empty text means success. Over HTTPS that only says the mail was composed into the
    // capture, so the "gesendet" message below is kept to the direct way.
    const QString failure =
        ResultMail::Send(*record, report, {Edit_nick->text(), *address}, https ? static_cast<MailTransport&>(capture) : Mail());
    if (!failure.isEmpty()) {
        ShowErrorBox(failure);
        return;
    }
    if (!https) {
        ShowMessage(HistoryViewTexts::tr("Eintrag %1 gesendet.").arg(number));
        return;
    }
    // The callback runs only for a delivered answer, possibly long after this method has returned.
    // It therefore copies the entry's time, by which SetSent finds the entry, instead of holding
    // the reference.
    SendOverHttps(capture.Bytes(), HistoryViewTexts::tr("Eintrag %1").arg(number),
                  [this, time = entry.time](const SubmissionAnswer& answer) {
                      // The callback is run from a Qt signal, through which no exception may pass.
                      // The refresh follows whether or not the history could be written.
                      try {
                          HistoryFile(services_.historyFolder)
                              .SetSent(time, answer.Kept(SendingChoice().address, QDateTime::currentDateTimeUtc()));
                      } catch (const HistoryError& e) {
                          ShowMessage(e.Message());
                      }
                      RefreshHistoryView();
                  });
}

} // namespace kw
