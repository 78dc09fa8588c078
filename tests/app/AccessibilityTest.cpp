// The main window as a screen reader and a keyboard-only user meet it: every control
// has a name and the right role, every button has a key that works only when the
// button would, and the end of a run reaches assistive technology.
#include "AccessibleProbe.h"
#include "Form1Fixture.h"
#include "ModalWatcher.h"
#include "TestMain.h"

#include "app/TForm1.h"
#include "language/Translations.h"
#include "freeview/TForm2.h"
#include "historyview/HistoryDialog.h"
#include "historyview/HistoryTableModel.h"
#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"
#include "store/ResultFile.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QRegularExpression>
#include <QtTest>

namespace kw::test {
namespace {

// Lets the data rows name a control by text, with "window" for the main window itself. The table
// is built anew on each call because the pointers belong to the window passed in. A name that is
// not listed gives a null pointer, which the callers check.
QObject* ControlNamed(TForm1& w, const QString& name)
{
    const QHash<QString, QObject*> controls{{"Label_Blobbs", w.Label_Blobbs},
                                            {"GroupBox_own", w.GroupBox_own},
                                            {"Gauge2", w.Gauge2},
                                            {"Label2", w.Label2},
                                            {"Label_bestbefore", w.Label_bestbefore},
                                            {"StatusBar1", w.StatusBar1},
                                            {"Button5", w.Button5},
                                            {"Button2", w.Button2},
                                            {"Button3", w.Button3},
                                            {"GroupBox2", w.GroupBox2},
                                            {"Image1", w.Image1},
                                            {"Button1", w.Button1},
                                            {"Label6", w.Label6},
                                            {"GroupBox_all", w.GroupBox_all},
                                            {"Gauge3", w.Gauge3},
                                            {"Label3", w.Label3},
                                            {"Gauge1", w.Gauge1},
                                            {"Label1", w.Label1},
                                            {"Gauge4", w.Gauge4},
                                            {"Label4", w.Label4},
                                            {"Gauge5", w.Gauge5},
                                            {"Label5", w.Label5},
                                            {"GroupBox_mail", w.GroupBox_mail},
                                            {"Label7", w.Label7},
                                            {"Label8", w.Label8},
                                            {"SpeedButton1", w.SpeedButton1},
                                            {"SpeedButton2", w.SpeedButton2},
                                            {"Edit_nick", w.Edit_nick},
                                            {"Edit_mail", w.Edit_mail},
                                            {"Button4", w.Button4},
                                            {"SpeedButton_history", w.SpeedButton_history},
                                            {"window", &w}};
    return controls.value(name);
}

// A shown, active window with a stored result, so that every main button is there.
TForm1& ActiveWindow(Form1Fixture& f)
{
    // The record is written before the window is asked for, as no test here tells the window to
    // load it later.
    ResultFile(f.workingDirectory).SaveBestResult(1485, 5891);
    TForm1& w = f.Window();
    w.show();
    // Shortcuts act only in an active window. QVERIFY returns without a value and so cannot stand
    // in a function that returns a reference; qFatal ends the whole test program instead.
    if (!QTest::qWaitForWindowActive(&w))
        qFatal("main window not active");
    return w;
}

// Drawing on a tiny picture, so that a run costs only its evaluation.
void PrepareQuickRun(Form1Fixture& f, std::int64_t elapsedMs)
{
    // The two clock readings of a run, its start and its end: with 25689 the second is 1,025,689,
    // and the run is scored on exactly 25689 ms.
    f.times = {1'000'000, 1'000'000 + elapsedMs};
    f.Window().Image1->resize(8, 6);
}

// The text of a failed check: class, role number and name, so that the control can be found even
// when its name is the empty one complained about. A node without an object shows "?".
QString Describe(const AccessibleNode& node)
{
    return QStringLiteral("%1 (role %2, \"%3\")")
        .arg(QString::fromLatin1(node.object ? node.object->metaObject()->className() : "?"))
        .arg(int(node.role))
        .arg(node.name);
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and calls it once per row.
// Every call builds its own Form1Fixture, so no row sees the window or the files of another.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void controlsHaveNamesAndRoles_data();
    void controlsHaveNamesAndRoles();
    void everyVisibleControlIsNamed_data();
    void everyVisibleControlIsNamed();
    void everyButtonIsReachableByKey_data();
    void everyButtonIsReachableByKey();
    void keysDoNothingWhileARunGoesOn();
    void keysDoNothingWhileTheFreeViewIsOpen();
    void runResultIsAnnounced_data();
    void namesAreEnglishInEnglish();
    void runResultIsAnnounced();
};

// One row per control with what a screen reader is told about it. Rows with mailPanel set are
// looked up after the mail panel has been opened; the others describe the window before any run,
// with 5891 at 1485 MHz stored as the best result.
void AccessibilityTest::controlsHaveNamesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("mailPanel");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description"); // not checked when empty
    QTest::addColumn<QString>("value");       // not checked when empty
    // Qt Test compares the type of a value with that of its column, so the role goes in as int
    // here and through int() in the other rows.
    const int button = QAccessible::PushButton;
    QTest::newRow("window") << "window" << false << int(QAccessible::Window) << "Kringelwert"
                            << ""
                            << "";
    QTest::newRow("Button1") << "Button1" << false << button << "Start"
                             << "Tastenkürzel: Alt+S"
                             << "";
    QTest::newRow("Button4") << "Button4" << false << button << "Apfelmännchen ohne Bewertung"
                             << "Tastenkürzel: Alt+A"
                             << "";
    QTest::newRow("Button3") << "Button3" << false << button << "Abschicken"
                             << "Tastenkürzel: Alt+B"
                             << "";
    // A button without a caption has no text to take a name from, so this row and the next require
    // a spoken one.
    QTest::newRow("Button2 glyph only") << "Button2" << false << button << "Info"
                                        << "Tastenkürzel: F1"
                                        << "";
    // The key is spoken under its German name, Strg, although the key sequence itself is Ctrl+Q.
    QTest::newRow("Button5 glyph only") << "Button5" << false << button << "Beenden"
                                        << "Tastenkürzel: Strg+Q"
                                        << "";
    QTest::newRow("SpeedButton_history") << "SpeedButton_history" << false << button << "Verlauf öffnen"
                                         << "Tastenkürzel: Alt+V"
                                         << "";
    QTest::newRow("SpeedButton1") << "SpeedButton1" << true << button << "Abbrechen"
                                  << "Tastenkürzel: Esc"
                                  << "";
    QTest::newRow("SpeedButton2") << "SpeedButton2" << true << button << "Senden"
                                  << "Tastenkürzel: Alt+N"
                                  << "";
    // Named by their labels, not by the group box around them.
    QTest::newRow("Edit_nick") << "Edit_nick" << true << int(QAccessible::EditableText) << "Nick"
                               << ""
                               << "";
    // The description tells what the Enter key does in this field, which sighted users would
    // otherwise learn only by trying.
    QTest::newRow("Edit_mail") << "Edit_mail" << true << int(QAccessible::EditableText) << "eMail"
                               << "Die Eingabetaste sendet das Ergebnis."
                               << "";
    // The label keeps its colon in its own name, while the field it names, Edit_nick, is called
    // just "Nick".
    QTest::newRow("Label7") << "Label7" << true << int(QAccessible::StaticText) << "Nick:"
                            << ""
                            << "";
    // The blanks at both ends belong to the expected name, since the comparison is exact.
    // GroupBox_own has them too, GroupBox_all does not.
    QTest::newRow("GroupBox_mail") << "GroupBox_mail" << true << int(QAccessible::Grouping) << " Ergebnis übermitteln "
                                   << ""
                                   << "";
    QTest::newRow("Label_Blobbs") << "Label_Blobbs" << false << int(QAccessible::StaticText) << "Noch kein Lauf"
                                  << ""
                                  << "";
    QTest::newRow("Label6") << "Label6" << false << int(QAccessible::StaticText) << "Kringelwerts"
                            << ""
                            << "";
    // The 1485MHz come from the stored record; the bar stays at 0% because nothing has run yet.
    QTest::newRow("Label2") << "Label2" << false << int(QAccessible::StaticText)
                            << "Lokales System (1485MHz): Balken bei 0%"
                            << ""
                            << "";
    QTest::newRow("Gauge2") << "Gauge2" << false << int(QAccessible::ProgressBar) << "Lokales System"
                            << ""
                            << "0%";
    // Each comparison row reads as one sentence; its gauge names the machine.
    QTest::newRow("Label5") << "Label5" << false << int(QAccessible::StaticText) << "Rekord: Balken bei 0%"
                            << ""
                            << "";
    QTest::newRow("Gauge5") << "Gauge5" << false << int(QAccessible::ProgressBar) << "Rekord"
                            << ""
                            << "0%";
    // The label's sentence is the name of its gauge followed by the bar's position. The gauge
    // itself leaves the 62% out of its name and gives it as its value, so it is not spoken twice.
    QTest::newRow("Label4") << "Label4" << false << int(QAccessible::StaticText)
                            << "AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw, Balken bei 62%"
                            << ""
                            << "";
    QTest::newRow("Gauge4") << "Gauge4" << false << int(QAccessible::ProgressBar)
                            << "AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw"
                            << ""
                            << "62%";
    QTest::newRow("Label1") << "Label1" << false << int(QAccessible::StaticText)
                            << "Intel Pentium III 900 @ 990 (384MB RAM): 3839 Kw, Balken bei 40%"
                            << ""
                            << "";
    QTest::newRow("Gauge1") << "Gauge1" << false << int(QAccessible::ProgressBar)
                            << "Intel Pentium III 900 @ 990 (384MB RAM): 3839 Kw"
                            << ""
                            << "40%";
    // Without a score the sentence goes straight from the machine to the bar, which stands at 0%.
    QTest::newRow("Label3") << "Label3" << false << int(QAccessible::StaticText)
                            << "AMD K6/2 333 (64MB RAM): Balken bei 0%"
                            << ""
                            << "";
    QTest::newRow("Gauge3") << "Gauge3" << false << int(QAccessible::ProgressBar) << "AMD K6/2 333 (64MB RAM)"
                            << ""
                            << "0%";
    // The 65% in this line is a figure of its own: Gauge4 stands at 62% for the same 5891 Kw, so
    // neither number can be copied into the other row.
    QTest::newRow("Label_bestbefore") << "Label_bestbefore" << false << int(QAccessible::StaticText)
                                      << "Dein bestes Ergebnis: 5891 Kw @ 1485MHz (65%)"
                                      << ""
                                      << "";
    QTest::newRow("GroupBox_own") << "GroupBox_own" << false << int(QAccessible::Grouping) << " Referenz-Ergebnisse "
                                  << ""
                                  << "";
    QTest::newRow("GroupBox_all") << "GroupBox_all" << false << int(QAccessible::Grouping) << "Vergleichsrechner"
                                  << ""
                                  << "";
    QTest::newRow("GroupBox2") << "GroupBox2" << false << int(QAccessible::Grouping) << "Bild des Laufs"
                               << ""
                               << "";
    // The picture has its name before the first run as well, so this row needs none.
    QTest::newRow("Image1") << "Image1" << false << int(QAccessible::Graphic) << "Apfelmännchen des letzten Laufs"
                            << ""
                            << "";
    QTest::newRow("StatusBar1") << "StatusBar1" << false << int(QAccessible::StatusBar) << "Statuszeile"
                                << ""
                                << "";
}

// Checks one control against its row. The window is not shown here: names, roles and values have
// to be right without it being on the screen.
void AccessibilityTest::controlsHaveNamesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(bool, mailPanel);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, value);
    Form1Fixture f;
    ResultFile(f.workingDirectory).SaveBestResult(1485, 5891);
    TForm1& w = f.Window();
    // The click comes before the lookup, so that the control is read in the state the row
    // describes.
    if (mailPanel)
        w.Button3->click();
    QObject* object = ControlNamed(w, control);
    // Catches a row whose control is missing from the table in ControlNamed, before the null
    // pointer is used.
    QVERIFY(object);

    const AccessibleNode node = Accessible(object);
    QCOMPARE(int(node.role), role);
    QCOMPARE(node.name, name);
    if (!description.isEmpty())
        QCOMPARE(node.description, description);
    if (!value.isEmpty())
        QCOMPARE(node.value, value);
}

// Three states of the window that show different sets of controls; the test brings each about by
// clicks.
void AccessibilityTest::everyVisibleControlIsNamed_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("at start") << "start";
    QTest::newRow("mail panel open") << "mail";
    QTest::newRow("after a run") << "run";
}

// Covers what the table of controls above may have missed: it walks everything visible, so a
// control added later without a name fails here even if nobody wrote a row for it.
void AccessibilityTest::everyVisibleControlIsNamed()
{
    QFETCH(QString, state);
    Form1Fixture f;
    TForm1& w = ActiveWindow(f);
    if (state == "mail")
        w.Button3->click();
    if (state == "run") {
        // The times and the small picture must be set before the click, because the run is over
        // when click() returns.
        PrepareQuickRun(f, 25689);
        w.Button1->click();
        // Proves that the run state was reached and the picture is part of the walk below.
        QVERIFY(w.Image1->isVisible());
    }

    const QList<AccessibleNode> nodes = VisibleAccessibles(w);
    // An empty or very short list would let the loop below pass without having checked much.
    QVERIFY(nodes.size() > 20);
    for (const AccessibleNode& node : nodes) {
        // Trimmed, so that a name made only of blanks counts as none; the blanks around a group
        // box title do no harm.
        QVERIFY2(!node.name.trimmed().isEmpty(), qPrintable(Describe(node)));
        // Client is the role Qt gives a plain widget that states no other, so it tells a screen
        // reader nothing about what the control does.
        QVERIFY2(node.role != QAccessible::Client && node.role != QAccessible::NoRole, qPrintable(Describe(node)));
    }
    // The keys are the way in: the flat buttons still never take the focus.
    for (TSpeedButton* button : w.findChildren<TSpeedButton*>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

// Each row gives a button, its key, whether the mail panel must be open first, and a word for the
// effect. The test picks its checks by that word, so a new word needs a branch of its own there.
void AccessibilityTest::everyButtonIsReachableByKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("mailPanel");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Alt+S starts a run") << "Button1" << QKeySequence(Qt::ALT | Qt::Key_S) << false << "run";
    QTest::newRow("Alt+A opens the free view")
        << "Button4" << QKeySequence(Qt::ALT | Qt::Key_A) << false << "free view";
    QTest::newRow("Alt+B opens the mail panel")
        << "Button3" << QKeySequence(Qt::ALT | Qt::Key_B) << false << "mail panel";
    QTest::newRow("Alt+V opens the history")
        << "SpeedButton_history" << QKeySequence(Qt::ALT | Qt::Key_V) << false << "history";
    QTest::newRow("F1 shows the info") << "Button2" << QKeySequence(Qt::Key_F1) << false << "info";
    QTest::newRow("Ctrl+Q ends the program") << "Button5" << QKeySequence(Qt::CTRL | Qt::Key_Q) << false << "closed";
    // Escape and Alt+N belong to buttons of the mail panel, so these two rows open it first.
    QTest::newRow("Escape cancels the mail panel")
        << "SpeedButton1" << QKeySequence(Qt::Key_Escape) << true << "reference panel";
    QTest::newRow("Alt+N sends") << "SpeedButton2" << QKeySequence(Qt::ALT | Qt::Key_N) << true << "sent";
}

// Presses the key of one button and looks for what a click on it would have done. The key assigned
// to the button is compared first, which tells a wrong assignment from a key that has no effect.
void AccessibilityTest::everyButtonIsReachableByKey()
{
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);
    QFETCH(bool, mailPanel);
    QFETCH(QString, effect);
    Form1Fixture f;
    // The history is kept in the fixture's own folder, where no run has been recorded; the history
    // row relies on that when it expects an empty table.
    f.historyFolder = f.Dir();
    TForm1& w = ActiveWindow(f);
    if (mailPanel) {
        // Name and address are filled in for both mail rows. The sending row needs them to get as
        // far as the transport without a message box.
        w.Button3->click();
        w.Edit_nick->setText(QStringLiteral("Jürgen"));
        w.Edit_mail->setText(QStringLiteral("juergen@example.com"));
    }
    auto* target = qobject_cast<TSpeedButton*>(ControlNamed(w, button));
    // Null for an unknown name and also for a control that is no TSpeedButton and so has no
    // shortcut to ask for.
    QVERIFY(target);
    QCOMPARE(target->ShortcutKey(), key);
    QVERIFY2(target->toolTip().endsWith(QLatin1Char(')')), qPrintable(target->toolTip())); // names the key
    // Prepared for every row, though only the run row checks the score that comes of it.
    PrepareQuickRun(f, 25689);
    // Has to exist before the key is sent, since a message box opens while the key is still being
    // handled.
    ModalWatcher boxes;

    // The key goes to the window and not to the button: the flat buttons never take the focus, so
    // a user's key press would not arrive there either.
    QTest::keySequence(&w, key);

    if (effect == "run") {
        // One call is there without any run, as the free view test below shows with its count of
        // 1; the run adds the second. Its 25689 ms give the 3839.
        QCOMPARE(f.probeCalls, 2);
        QCOMPARE(w.LastScore, 3839);
    } else if (effect == "free view") {
        // Form2 is null until the view is first opened, so the pointer is checked before it is
        // used.
        QVERIFY(w.Form2 && w.Form2->isVisible());
        QVERIFY(!w.isEnabled());
    } else if (effect == "mail panel") {
        QVERIFY(w.GroupBox_mail->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit_nick)); // typing can start
    } else if (effect == "info") {
        QCOMPARE(boxes.Boxes().size(), 1);
        QCOMPARE(boxes.Boxes()[0].text, TForm1::InfoText());
    } else if (effect == "closed") {
        // Closing hides the window but does not destroy it, so it can still be asked.
        QVERIFY(!w.isVisible());
    } else if (effect == "reference panel") {
        // The two panels take turns: cancelling must bring the reference results back and not
        // merely hide the mail panel.
        QVERIFY(w.GroupBox_own->isVisible());
        QVERIFY(!w.GroupBox_mail->isVisible());
    } else if (effect == "history") {
        QVERIFY(w.HistoryView && w.HistoryView->isVisible());
        QCOMPARE(w.HistoryView->Model().rowCount(), 0);
    } else if (effect == "sent") {
        // Exactly one call, so that a key press handled twice would show.
        QCOMPARE(f.transport.calls.size(), 1);
    }
    // The other effects must come without a message; an error box, for example from sending, fails
    // the row here.
    if (effect != "info")
        QVERIFY(boxes.Boxes().isEmpty());
}

// A key reaches a button only when a click could: not while a run is going on.
void AccessibilityTest::keysDoNothingWhileARunGoesOn()
{
    Form1Fixture f;
    TForm1& w = ActiveWindow(f);
    PrepareQuickRun(f, 25689);
    ModalWatcher boxes;
    int runsSeen = 0;
    // Called from within the run, which makes the keys arrive while it is going on. A second run
    // started by Alt+S would enter this again and raise the count above 1.
    f.duringProbe = [&] {
        ++runsSeen;
        for (const QKeySequence& key :
             {QKeySequence(Qt::ALT | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_A), QKeySequence(Qt::ALT | Qt::Key_B),
              QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Q)})
            QTest::keySequence(&w, key);
    };
    // Returns only when the run is over, so the checks below see the state after it.
    QTest::keySequence(&w, QKeySequence(Qt::ALT | Qt::Key_S));

    QCOMPARE(runsSeen, 1); // the evaluation's clock measurement, once
    // The first of the two calls came before duringProbe was set, which is why runsSeen is 1 and
    // this is 2.
    QCOMPARE(f.probeCalls, 2);
    // From here on each check answers one key: Ctrl+Q would have closed the window, Alt+A opened
    // the free view, Alt+B swapped the panels and F1 shown a box.
    QVERIFY(w.isVisible());
    QVERIFY(!w.Form2);
    QVERIFY(w.GroupBox_own->isVisible());
    QVERIFY(boxes.Boxes().isEmpty());
}

// While the free view is open the main window is disabled, and so are its keys.
void AccessibilityTest::keysDoNothingWhileTheFreeViewIsOpen()
{
    Form1Fixture f;
    TForm1& w = ActiveWindow(f);
    w.Button4->click();
    TForm2& view = *w.Form2;
    // The view becomes active some time after the click; keys sent earlier would not test the
    // state meant here.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    ModalWatcher boxes;
    // The keys are tried on the disabled main window and on the view in front of it, since neither
    // may pass them on to the main buttons. The casts give both pointers the one type that the
    // list needs.
    for (QWidget* receiver : {static_cast<QWidget*>(&w), static_cast<QWidget*>(&view)}) {
        for (const QKeySequence& key : {QKeySequence(Qt::ALT | Qt::Key_B), QKeySequence(Qt::Key_F1),
                                        QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_A)})
            QTest::keySequence(receiver, key);
    }
    // Still the single call that happens without a run.
    QCOMPARE(f.probeCalls, 1);
    QVERIFY(w.isVisible());
    QVERIFY(view.isVisible());
    // The same object as before: Alt+A has not replaced the open view with a new one.
    QCOMPARE(w.Form2.get(), &view);
    QVERIFY(w.GroupBox_own->isVisible());
    QVERIFY(boxes.Boxes().isEmpty());
}

// Pairs a stored best with a run's duration: 25689 ms give 3839 points and a bar at 40%, 20000 ms
// give 5500 and 57%.
void AccessibilityTest::runResultIsAnnounced_data()
{
    QTest::addColumn<int>("storedBest"); // 0: none
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("gauge");
    QTest::addColumn<bool>("newBest");
    QTest::newRow("first result") << 0 << qint64(25689) << "3839 Punkte, neues bestes Ergebnis" << 40 << true;
    QTest::newRow("beats the best") << 3000 << qint64(20000) << "5500 Punkte, neues bestes Ergebnis" << 57 << true;
    QTest::newRow("below the best") << 5891 << qint64(25689) << "3839 Punkte, kein neues bestes Ergebnis" << 40
                                    << false;
    // A tie is no new best: 3839 against a stored 3839 is announced like a lower score.
    QTest::newRow("equals the best") << 3839 << qint64(25689) << "3839 Punkte, kein neues bestes Ergebnis" << 40
                                     << false;
}

// Follows one run through the events that assistive technology receives, and compares them with
// what the controls answer when asked afterwards. Both must agree, as some screen readers wait for
// events and others ask.
void AccessibilityTest::runResultIsAnnounced()
{
    QFETCH(int, storedBest);
    QFETCH(qint64, elapsed);
    QFETCH(QString, name);
    QFETCH(int, gauge);
    QFETCH(bool, newBest);
    Form1Fixture f;
    // With 0 no file is written, so the run meets a window without a best result.
    if (storedBest > 0)
        ResultFile(f.workingDirectory).SaveBestResult(1485, storedBest);
    TForm1& w = f.Window();
    PrepareQuickRun(f, elapsed);
    // Created after the window is set up and just before the click, so that events from building
    // the window are not counted.
    AccessibleEventRecorder recorder;
    w.Button1->click();

    const QList<RecordedEvent> renamed = recorder.EventsFor(w.Label_Blobbs, QAccessible::NameChanged);
    QVERIFY(!renamed.isEmpty());
    // The label may be renamed more than once during a run; what counts is that the last name is
    // the result.
    QCOMPARE(renamed.last().name, name);
    QCOMPARE(Accessible(w.Label_Blobbs).name, name);
    const QList<RecordedEvent> valued = recorder.EventsFor(w.Gauge2, QAccessible::ValueChanged);
    // One change only: the bar goes to its final value in a single step, so a screen reader does
    // not read out values in between.
    QCOMPARE(valued.size(), 1);
    // The event carries the bare number, such as 40, while the control answers "40%" when asked.
    QCOMPARE(valued[0].value.toInt(), gauge);
    QCOMPARE(Accessible(w.Gauge2).value, QStringLiteral("%1%").arg(gauge));
    // The clock line names the score as well.
    QVERIFY(!recorder.EventsFor(w.Label2, QAccessible::NameChanged).isEmpty());
    // Only the end is compared, for example " Punkte, Balken bei 40%", which leaves the clock rate
    // and the score before it open.
    QVERIFY(Accessible(w.Label2).name.endsWith(QStringLiteral(" Punkte, Balken bei %1%").arg(gauge)));
    // A new best also renames the best-result line.
    QCOMPARE(!recorder.EventsFor(w.Label_bestbefore, QAccessible::NameChanged).isEmpty(), newBest);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt has this event type from 6.8 on; with an older Qt the changed name checked above is what
    // tells of the result.
    const QList<RecordedEvent> announced = recorder.EventsFor(w.Label_Blobbs, QAccessible::Announcement);
    QCOMPARE(announced.size(), 1);
#endif
}

// Every name and description a screen reader speaks goes through the translation: in
// English none is left as the German text, apart from the words both languages share.
void AccessibilityTest::namesAreEnglishInEnglish()
{
    // Gathers name and description of each visible control, first with the reference panel and
    // then with the mail panel. The order is the same on every call, which lets the two lists be
    // compared entry by entry.
    const auto spoken = [](Form1Fixture& f) {
        TForm1& w = ActiveWindow(f);
        QStringList texts;
        // The closed state comes first because the panel, once opened, is not closed again.
        for (const bool mail : {false, true}) {
            if (mail)
                w.Button3->click();
            for (const AccessibleNode& node : VisibleAccessibles(w))
                texts << node.name << node.description;
        }
        return texts;
    };
    QStringList german;
    {
        // The German window is gone at the end of this block, before the translation is installed.
        Form1Fixture f;
        ResultFile(f.workingDirectory).SaveBestResult(1485, 5891);
        german = spoken(f);
    }
    QStringList english;
    {
        // Built before the fixture and so destroyed after it: the translation is in force for the
        // window's whole life. A line reported by the loading counts as a failure of the test.
        const Translations translations(Language::English, Translations::Sources::Installed(),
                                        [](const QString& line) { QFAIL(qPrintable(line)); });
        Form1Fixture f;
        ResultFile(f.workingDirectory).SaveBestResult(1485, 5891);
        english = spoken(f);
    }
    // Entries are compared by position below, so lists of different length would pair the wrong
    // texts or read past the end.
    QCOMPARE(english.size(), german.size());
    // Names, machine names and key names that are the same in both languages.
    static const QRegularExpression shared(
        QStringLiteral("^(|Kringelwert|Start|Info|Nick:?|Tastenkürzel: .*|.*(AMD|Intel|Kw).*|\\d+ %|Alt\\+.|F1)$"));
    QStringList untranslated;
    // "Beenden" against "Quit" passes as translated; an equal pair is reported unless the pattern
    // allows it. The pattern also lets through empty descriptions and everything beginning with
    // "Tastenkürzel: ".
    for (qsizetype i = 0; i < german.size(); ++i)
        if (english.at(i) == german.at(i) && !shared.match(german.at(i)).hasMatch())
            untranslated << german.at(i);
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    // Three fixed samples prove that English texts were really there. The shortcut sample matters
    // most, because the pattern above would not notice an untranslated one.
    QVERIFY(english.contains(QStringLiteral("Quit")));
    QVERIFY(english.contains(QStringLiteral("Shortcut: Ctrl+Q")));
    QVERIFY(english.contains(QStringLiteral("The Enter key sends the result.")));
}

} // namespace kw::test

// The test class with Q_OBJECT is defined in this source file, so the code moc generates for it
// has to be included here at the end, after the definition.
KW_TEST_MAIN(kw::test::AccessibilityTest)
#include "AccessibilityTest.moc"
