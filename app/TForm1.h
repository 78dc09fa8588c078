// The main window: the timed run, the comparison rows, the best result and the mail
// panel.
//
// The controls and handlers keep the names of the design this program was built from, so
// that every part can be traced back to it, and the tests use the same names. What they are:
//   Button1        "Start": one timed drawing (Button1Click, then Auswertung: score it and show it)
//   Button2        the blue "i": the info box (Button2Click, InfoText)
//   Button3        "Abschicken": shows the mail panel in place of the reference results
//   Button4        "Apfelmännchen ohne Bewertung": opens the free view TForm2 (Button4Click)
//   Button5        the red power symbol: ends the program (Button5Click)
//   Label_Blobbs   the large score digits top left; Label6 "Kringelwerts" beside them
//   Image1         the run's picture, in GroupBox2 below the buttons
//   GroupBox_own   " Referenz-Ergebnisse ": Label_bestbefore "Dein bestes Ergebnis:",
//                  Label2 and Gauge2 the local system's score
//   GroupBox_all   the reference machines: Label5/Gauge5 the record, Label4/Gauge4 the Athlon,
//                  Label1/Gauge1 the Pentium III, Label3/Gauge3 the K6
//   GroupBox_mail  " Ergebnis übermitteln ": Edit_nick, Edit_mail, SpeedButton1 "Abbrechen",
//                  SpeedButton2 "Senden" (SpeedButton2Click, Abschicken, SendMail); with a
//                  collector's address set, the same mail goes over HTTPS (SendOverHttps)
//   StatusBar1     the version line; at its right SpeedButton_history "Verlauf", which opens
//                  the history dialog (not of the design: added beside it, the look kept)
//   FormCreate     start-up: the clock probe and the stored best result
#pragma once

#include <QCoreApplication>
#include "bench/ClockProbe.h"
#include "score/Scoring.h"
#include "platform/WorkingDirectory.h"
#include "store/ResultFile.h"
#include "submission/SubmissionSettings.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLineEdit;
class QStatusBar;

namespace kw {

class HistoryDialog;
struct HistoryEntry;
class MailTransport;
struct SubmissionAnswer;
struct SubmissionChoice;
class SubmissionDialog;
class TForm2;
class TGauge;
class TImage;
class TLabel;
class TSpeedButton;

// What the window needs of the machine, passed in so that tests can stand in for it.
struct Form1Services {
    ClockProbe measureClock; // a clock-rate measurement in MHz
    TimeSource now;          // monotonic milliseconds for timing a run
    WorkingDirectory& workingDirectory;
    MailTransport& mailTransport;
    // Where every run is kept (verlauf.jsonl); empty: no history. Below `systemRoot` the
    // machine state of each run is read.
    QString historyFolder{};
    QString systemRoot = QStringLiteral("/");
    // Sending over HTTPS: the collector's default address (KRINGELWERT_SAMMLER or the
    // build's), the exchange's limits and any extra authorities; the user's own choice,
    // kept in `settingsFile`, takes the address's place.
    SubmissionSettings submission = SubmissionSettings{};
    // Where the window remembers the user's way of sending; empty: nowhere.
    QString settingsFile{};
};

class TForm1 : public QWidget {
    // Texts are translated under the class's own name (it has no Q_OBJECT).
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    static constexpr int ClientWidth = 503;
    static constexpr int ClientHeight = 353;

    // Builds the controls, then runs FormCreate; an error there is shown and the
    // window opens all the same.
    explicit TForm1(Form1Services services);
    ~TForm1() override;

    // Controls, in creation order of the design.
    TLabel* Label_Blobbs = nullptr;
    QGroupBox* GroupBox_own = nullptr;
    TGauge* Gauge2 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label_bestbefore = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TSpeedButton* Button5 = nullptr;
    TSpeedButton* Button2 = nullptr;
    TSpeedButton* Button3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    TImage* Image1 = nullptr;
    TSpeedButton* Button1 = nullptr;
    TLabel* Label6 = nullptr;
    QGroupBox* GroupBox_all = nullptr;
    TGauge* Gauge3 = nullptr;
    TLabel* Label3 = nullptr;
    TGauge* Gauge1 = nullptr;
    TLabel* Label1 = nullptr;
    TGauge* Gauge4 = nullptr;
    TLabel* Label4 = nullptr;
    TGauge* Gauge5 = nullptr;
    TLabel* Label5 = nullptr;
    QGroupBox* GroupBox_mail = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    QLineEdit* Edit_nick = nullptr;
    QLineEdit* Edit_mail = nullptr;
    TSpeedButton* Button4 = nullptr;
    TSpeedButton* SpeedButton_history = nullptr;

    // Handlers and operations.
    void Button1Click();
    void Button2Click();
    void FormCreate();
    void Auswertung();
    void Button4Click();
    void Button5Click();
    void Abschicken();
    // Hands the mail to `transport` (none: the mail system); returns its Simple MAPI code,
    // a failure shown already.
    std::uint32_t SendMail(const QString& subject, const QString& noteText, const QString& originatorName,
                           const QString& originatorAddress, const QString& recipientName,
                           const QString& recipientAddress, const QString& attachmentPath,
                           const QString& attachmentName, bool interactive, MailTransport* transport = nullptr);
    void Button3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // Opens the history dialog, which reads the history only now; a new one replaces it
    // at each opening.
    void SpeedButton_historyClick();
    // Shows the history again in the open dialog, after a run; a closed one reads it when opened.
    void RefreshHistoryView();
    // Sends one history entry with its report, from the sender of the mail panel.
    void SendHistoryEntry(const HistoryEntry& entry, int number);
    // The way a send goes now: the user's choice, else the default address; mail without one.
    SubmissionChoice SendingChoice() const;
    // Posts the composed mail to the collector without blocking; the dialog shows it under
    // way and then the answer. `keep` gets a delivered answer, to keep it in the history.
    void SendOverHttps(const QByteArray& mail, const QString& what, std::function<void(const SubmissionAnswer&)> keep);
    // Says that a send went out and puts the reference results back in the mail panel's place.
    void SaySent(const QString& text);
    // Keeps a delivered answer to the send of the best result with the newest exact entry
    // of the history whose best run has that score.
    void KeepAnswerOfBest(const SubmissionAnswer& answer, std::int32_t score);

    // State shared by the handlers; empty or zero until FormCreate.
    QString StartDir;
    std::int32_t ClockMHz = 0;
    QString LocalSystemText;
    std::int64_t RunStart = 0; // monotonic milliseconds
    std::int64_t RunEnd = 0;
    std::optional<int> RunProcessor; // where the drawing ran, to match a core of the map
    std::int32_t LastScore = 0;
    std::int32_t BestScore = 0;

    // The free view; a new one replaces it at each opening.
    std::unique_ptr<TForm2> Form2;
    // A free view bound to this window: its folders, and this window released when it closes.
    std::unique_ptr<TForm2> MakeFreeView();
    // The history dialog; empty until it is first opened.
    std::unique_ptr<HistoryDialog> HistoryView;
    // The send over HTTPS under way or its answer; empty until the first one.
    std::unique_ptr<SubmissionDialog> Sending;

    WorkingDirectory& WorkDir() const { return services_.workingDirectory; }
    MailTransport& Mail() const { return services_.mailTransport; }
    const ResultFile& BestResultFile() const { return resultFile_; }

    static QString InfoText();
    // Shown when the typed sender address is not exactly one mailbox.
    static QString InvalidAddressText();

protected:
    void showEvent(QShowEvent* event) override;
    // A close request is refused while the window is disabled (the free view is open)
    // or a run is in progress. Closing ends the program: the free view goes with it.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    // Names, keys and descriptions for screen readers and the keyboard; none of it
    // changes how the window looks.
    void DescribeControls();
    // The names that follow the displays: the score, the clock line and the gauges.
    void DescribeResults();
    // Tells assistive technology the score of the run that just ended.
    void AnnounceResult(bool newBest);
    // Adds the run that just ended to the history; a failure is shown, the run stays valid.
    void RecordInHistory();

    Form1Services services_;
    ResultFile resultFile_;
    bool centred_ = false;
    bool running_ = false; // inside Button1Click
    QString scoreName_;    // what the score label is called, from the last run on
};

} // namespace kw
