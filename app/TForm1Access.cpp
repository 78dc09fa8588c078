// The main window for screen readers and the keyboard. The flat buttons never take the
// focus, so each has a key of its own; the glyph-only ones and the fields get names, and
// the end of a run is told to assistive technology. Nothing here changes a pixel.
#include "app/TForm1.h"

#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>

namespace kw {
namespace {

// A comparison row read as one sentence: the label's text and the gauge's percentage.
QString RowSentence(const TLabel& label, const TGauge& gauge)
{
    const QString caption = label.Caption().trimmed();
    const QString separator = caption.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(", ");
    //: Read out for a comparison row: the row's caption, then the gauge's percentage.
    return caption + separator + TForm1::tr("Balken bei %1").arg(gauge.ProgressText());
}

// The machine a gauge stands for: its label without the closing colon.
QString GaugeName(const TLabel& label)
{
    QString name = label.Caption().trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// A rename raises the name-changed event a screen reader listens for; an unchanged name
// raises none.
void Rename(QWidget* control, const QString& name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

} // namespace

void TForm1::DescribeControls()
{
    Button5->setAccessibleName(tr("Beenden"));
    Button2->setAccessibleName(tr("Info"));
    Button1->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_S));
    Button4->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_A));
    Button3->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_B));
    Button2->SetShortcutKey(QKeySequence(Qt::Key_F1));
    Button5->SetShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Only while the mail panel is shown: a hidden button's key does nothing.
    SpeedButton1->SetShortcutKey(QKeySequence(Qt::Key_Escape));
    SpeedButton2->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_N));
    SpeedButton_history->setAccessibleName(QCoreApplication::translate("TForm1", "Verlauf öffnen"));
    SpeedButton_history->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_V));

    // Without a name of their own the fields would be called after their group box.
    Label7->setBuddy(Edit_nick);
    Label8->setBuddy(Edit_mail);
    Edit_nick->setAccessibleName(tr("Nick"));
    Edit_mail->setAccessibleName(tr("eMail"));
    Edit_mail->setAccessibleDescription(tr("Die Eingabetaste sendet das Ergebnis."));

    Label6->setAccessibleName(tr("Kringelwerts"));
    GroupBox2->setAccessibleName(tr("Bild des Laufs"));
    Image1->setAccessibleName(tr("Apfelmännchen des letzten Laufs"));
    GroupBox_all->setAccessibleName(tr("Vergleichsrechner"));
    StatusBar1->setAccessibleName(tr("Statuszeile"));
    DescribeResults();
}

void TForm1::DescribeResults()
{
    Rename(Label_Blobbs, scoreName_.isEmpty() ? tr("Noch kein Lauf") : scoreName_);
    Rename(Gauge2, tr("Lokales System"));
    Rename(Label2, RowSentence(*Label2, *Gauge2));
    const std::pair<TLabel*, TGauge*> rows[] = {{Label5, Gauge5}, {Label4, Gauge4}, {Label1, Gauge1}, {Label3, Gauge3}};
    for (const auto& [label, gauge] : rows) {
        Rename(label, RowSentence(*label, *gauge));
        Rename(gauge, GaugeName(*label));
    }
}

void TForm1::AnnounceResult(bool newBest)
{
    //: Read out after a run: the score, and whether it is a new best.
    scoreName_ = newBest ? tr("%1 Punkte, neues bestes Ergebnis").arg(LastScore)
                         : tr("%1 Punkte, kein neues bestes Ergebnis").arg(LastScore);
    // Renaming the label is the event a screen reader hears on every Qt version; the
    // gauge has told its new value itself.
    DescribeResults();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Where Qt has it, the whole result is also read out at once.
    QAccessibleAnnouncementEvent announcement(Label_Blobbs, tr("Ergebnis: %1").arg(scoreName_));
    QAccessible::updateAccessibility(&announcement);
#endif
}

} // namespace kw
