#include "app/TForm1.h"

#include "glyphs/Glyphs.h"
#include "score/ReferenceMachines.h"
#include "bench/RunTexts.h"
#include "freeview/TForm2.h"
#include "historyview/HistoryDialog.h"
#include "submissionview/SubmissionDialog.h"
#include "platform/Version.h"
#include "platform/widgets/AccessibleWidgets.h"
#include "platform/widgets/ConnectHandler.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/TApplication.h"
#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"
#include "platform/widgets/Dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace kw {
namespace {

// Used for both the window and the button role, so the flat buttons blend into the background.
const QColor WindowColor(236, 233, 216);
// Colours the score digits and the reference machines' gauges; the local system's gauge is black,
// so it stands out from them.
const QColor Navy(0, 0, 128);

} // namespace

QString TForm1::InfoText()
{
    return tr("Kringelwert wendet den Mandelbrot-Algorithmus auf ein TImage-Feld an. Im Gegensatz zu "
              "anderen Benchmarks geht hier nicht die Festplatten- oder RAM-Geschwindigkeit ins Ergebnis "
              "mit ein, da keine Daten ausgelagert werden. Des weiteren ist (wahrscheinlich) primär der "
              "L1/L2-Cache und dessen Datendurchsatzrate statt der Taktfrequenz des CPU ausschlaggebend.");
}

TForm1::TForm1(Form1Services services)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      services_(std::move(services)), resultFile_(services_.workingDirectory)
{
    // Before the title: Qt 6.8 describes the window to assistive technology as soon as the
    // title is set, and keeps that description; the program's says it is a window.
    InstallAccessibleWidgets();
    setWindowTitle(tr("Kringelwert"));
    setWindowIcon(Glyphs::WindowIcon());
    setFixedSize(ClientWidth, ClientHeight);
    setFont(DialogFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColor);
    pal.setColor(QPalette::Button, WindowColor);
    setPalette(pal);
    setAutoFillBackground(true);

    CreateControls();
    ConnectHandlers();
    RunProtected([this] { FormCreate(); });
    DescribeControls();
}

// Defined here because the unique_ptr members hold TForm2 and HistoryDialog, which the header only
// declares; deleting them needs the complete types included above.
TForm1::~TForm1() = default;

namespace {
// The blank columns between the large score and its caption.
constexpr int ScoreCaptionGap = 4;
} // namespace

void TForm1::CreateControls()
{
    Label_Blobbs = PlaceAt(new TLabel(this, QStringLiteral("0000")), 88, 4);
    Label_Blobbs->setFont(LargeDigitsFont());
    QPalette navy = Label_Blobbs->palette();
    navy.setColor(QPalette::WindowText, Navy);
    Label_Blobbs->setPalette(navy);
    Label_Blobbs->SetCaption(Label_Blobbs->Caption()); // size to the large font

    Button5 = Place(new TSpeedButton(this, QString(), Glyphs::Close()), 8, 288, 41, 41);
    Button5->setToolTip(tr("Beenden"));
    Button2 = Place(new TSpeedButton(this, QString(), Glyphs::Info()), 56, 288, 41, 41);
    Button2->setToolTip(tr("Info"));
    Button3 = Place(new TSpeedButton(this, tr("Abschicken"), Glyphs::Send()), 104, 288, 121, 41);
    Button1 = Place(new TSpeedButton(this, tr("Start"), Glyphs::Start()), 8, 8, 73, 33);
    Label6 = PlaceAt(new TLabel(this, tr("Kringelwerts")), 174, 12);
    // The score's own box ends a few pixels before its caption: five and six digits shrink
    // to fit it rather than touch "Kringel-Werts".
    Label_Blobbs->SetMaxWidth(Label6->x() - Label_Blobbs->x() - ScoreCaptionGap);
    Button4 = Place(new TSpeedButton(this, tr("Apfelmännchen ohne Bewertung"), Glyphs::FreeView()), 8, 43, 217, 38);

    GroupBox_own = Place(new QGroupBox(tr(" Referenz-Ergebnisse "), this), 232, 8, 265, 105);
    Gauge2 = Place(new TGauge(GroupBox_own, Qt::black), 8, 67, 249, 30);
    Label2 = PlaceAt(new TLabel(GroupBox_own, tr("Lokales System:")), 8, 52);
    Label_bestbefore = PlaceAt(new TLabel(GroupBox_own, tr("Dein bestes Ergebnis:")), 8, 26);
    // Today's scores and clock rates make the stored-result line longer than the box: it
    // shrinks to the box's inner width instead of losing its end.
    Label_bestbefore->SetMaxWidth(GroupBox_own->width() - 2 * Label_bestbefore->x());

    StatusBar1 = Place(new QStatusBar(this), 0, 334, 503, 19);
    StatusBar1->setSizeGripEnabled(false);
    auto* panel =
        //: The status line; %1 is the version.
        new QLabel(tr("Kringelwert %1 · Apfelmännchen-Benchmark · von den Kringelwert-Entwicklern")
                       .arg(QStringLiteral(KW_VERSION)));
    panel->setMinimumWidth(50);
    StatusBar1->addWidget(panel, 1);
    SpeedButton_history = new TSpeedButton(StatusBar1, QCoreApplication::translate("TForm1", "Verlauf"), QPixmap());
    StatusBar1->addPermanentWidget(SpeedButton_history);

    GroupBox2 = Place(new QGroupBox(this), 8, 81, 217, 203);
    Image1 = Place(new TImage(GroupBox2), 2, 7, 212, 193);
    Image1->SetTransparent(true);
    Image1->hide();

    GroupBox_all = Place(new QGroupBox(this), 232, 112, 265, 217);
    Gauge3 = Place(new TGauge(GroupBox_all, Navy), 8, 179, 249, 30);
    Label3 = PlaceAt(new TLabel(GroupBox_all, ReferenceMachines::K6().Label()), 8, 164);
    Gauge1 = Place(new TGauge(GroupBox_all, Navy), 8, 129, 249, 30);
    Label1 = PlaceAt(new TLabel(GroupBox_all, ReferenceMachines::PentiumIII().Label()), 8, 114);
    Gauge4 = Place(new TGauge(GroupBox_all, Navy), 8, 79, 249, 30);
    Label4 = PlaceAt(new TLabel(GroupBox_all, ReferenceMachines::Athlon().Label()), 8, 64);
    Gauge5 = Place(new TGauge(GroupBox_all, Navy), 8, 29, 249, 30);
    Label5 = PlaceAt(new TLabel(GroupBox_all, ReferenceMachines::Record().Label()), 8, 14);

    GroupBox_mail = Place(new QGroupBox(tr(" Ergebnis übermitteln "), this), 232, 8, 265, 105);
    GroupBox_mail->hide();
    Label7 = PlaceAt(new TLabel(GroupBox_mail, tr("Nick:")), 8, 28);
    Label8 = PlaceAt(new TLabel(GroupBox_mail, tr("eMail:")), 135, 28);
    SpeedButton1 = Place(new TSpeedButton(GroupBox_mail, tr("Abbrechen"), Glyphs::Cancel()), 8, 54, 121, 41);
    SpeedButton2 = Place(new TSpeedButton(GroupBox_mail, tr("Senden"), Glyphs::SendNow()), 136, 54, 121, 41);
    Edit_nick = Place(new QLineEdit(GroupBox_mail), 38, 24, 89, 21);
    Edit_mail = Place(new QLineEdit(GroupBox_mail), 168, 24, 89, 21);
    setTabOrder(Edit_nick, Edit_mail);
}

// Needs CreateControls to have run, since the pointers are null before it.
void TForm1::ConnectHandlers()
{
    ConnectHandler(Button1, &TSpeedButton::clicked, this, &TForm1::Button1Click);
    ConnectHandler(Button2, &TSpeedButton::clicked, this, &TForm1::Button2Click);
    ConnectHandler(Button3, &TSpeedButton::clicked, this, &TForm1::Button3Click);
    ConnectHandler(Button4, &TSpeedButton::clicked, this, &TForm1::Button4Click);
    ConnectHandler(Button5, &TSpeedButton::clicked, this, &TForm1::Button5Click);
    ConnectHandler(SpeedButton1, &TSpeedButton::clicked, this, &TForm1::SpeedButton1Click);
    ConnectHandler(SpeedButton2, &TSpeedButton::clicked, this, &TForm1::SpeedButton2Click);
    ConnectHandler(SpeedButton_history, &TSpeedButton::clicked, this, &TForm1::SpeedButton_historyClick);
    // Enter in the address field sends, as a dialog's default button would.
    ConnectHandler(Edit_mail, &QLineEdit::returnPressed, this, &TForm1::SpeedButton2Click);
}

void TForm1::FormCreate()
{
    // The free view asks for this folder through a callback, so it gets the start folder even if
    // the current one has changed since.
    StartDir = WorkDir().Current();
    // Measured once per window; the local system's caption and each history entry reuse this
    // value.
    ClockMHz = ClockMHzFrom(services_.measureClock());
    Gauge1->SetProgress(ReferenceMachines::PentiumIII().GaugeValue());
    Gauge4->SetProgress(ReferenceMachines::Athlon().GaugeValue());
    LocalSystemText = RunTexts::LocalSystem(ClockMHz);
    Label2->SetCaption(LocalSystemText);
    //: The caption beside the large score, on two lines.
    QString caption = tr("Kringel-\nWerts");
    caption.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    Label6->SetCaption(caption);

    const std::optional<StoredResult> stored = resultFile_.LoadBestResult();
    if (!stored) {
        // Zero stands for "no best yet": RefreshHistoryView passes it on as an empty optional.
        BestScore = 0;
        Button3->hide();
        Label_bestbefore->SetCaption(tr("Noch kein Ergebnis vorhanden."));
        return;
    }
    // The percentage below is a whole-number division by 90, so 9000 gives 100 and 4589 gives 50
    // with the remainder dropped. It is not capped: 9900 would show 110.
    BestScore = stored->score;
    Button3->show();
    //: The stored best: score, clock rate in MHz, and the score as a percentage of the full gauge.
    Label_bestbefore->SetCaption(
        tr("Dein bestes Ergebnis: %1 Kw @ %2MHz (%3%)").arg(BestScore).arg(stored->clockMHz).arg(BestScore / 90));
}

void TForm1::Button2Click()
{
    ShowMessage(InfoText());
}

void TForm1::Button5Click()
{
    // Goes through closeEvent, so this button is refused under the same conditions as the title
    // bar's.
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Button4Click disables the window and the free view's release callback enables it again, so
    // isEnabled() also tells whether that view is open.
    if (!isEnabled() || running_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // The free view never keeps the program alive (it does not count as a window the
    // program waits for); hiding it here also ends it when it stood open.
    if (event->isAccepted() && Form2)
        Form2->hide();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A later show keeps the window where the user has moved it.
    if (centred_)
        return;
    centred_ = true;
    CentreOnScreen(*this);
}

} // namespace kw
