// The free view for screen readers and the keyboard: its flat buttons take no focus, so
// each has a key of its own; the glyph-only ones get names. Nothing here changes a pixel.
#include "freeview/TForm2.h"

#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"
#include "platform/widgets/TUpDown.h"

#include <QGroupBox>
#include <QLineEdit>

namespace kw {

void TForm2::DescribeControls()
{
    // The caption stays "Form2"; a screen reader hears what the window is for.
    setAccessibleName(tr("Apfelmännchen ohne Bewertung"));
    GroupBox1->setAccessibleName(tr("Einstellungen"));
    Label1->setBuddy(Edit1);
    Edit1->setAccessibleName(tr("Iterationen in Tausend"));
    Edit1->setAccessibleDescription(tr("Pfeiltasten auf und ab ändern den Wert in Zehnerschritten."));
    UpDown1->setAccessibleName(tr("Iterationen in Tausend"));
    Button4->setAccessibleName(tr("Schließen"));
    Button5->setAccessibleName(tr("Einstellungen zeigen"));

    Button1->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_S));
    Button2->SetShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_S));
    // "<< Hide" and ">>" are never shown together: one key switches the panel.
    Button3->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_H));
    Button5->SetShortcutKey(QKeySequence(Qt::ALT | Qt::Key_H));
    // While the panel is hidden, Escape still closes the window (keyPressEvent).
    Button4->SetShortcutKey(QKeySequence(Qt::Key_Escape));
}

} // namespace kw
