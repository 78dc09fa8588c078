// The free view as a screen reader and a keyboard-only user meet it: names and roles of
// its controls, and a key for every button that works only when the button would.
#include "FreeViewTests.h"

#include "AccessibleProbe.h"
#include "Form1Fixture.h"

#include "app/TForm1.h"
#include "freeview/TForm2.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"
#include "platform/widgets/TUpDown.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace kw::test {
namespace {

// Opens the free view through the main window's own button and checks what accessibility tools and
// the keyboard get from it. The row tables name controls, window states and effects as strings;
// each test function opens a new Form1Fixture, brings the window to the row's state by clicking
// its buttons, and only then looks up the control. Names, roles and descriptions are read through
// the accessibility probe, while keys are sent to the window and judged by the change they cause.
// The last test counts save dialogs through a timer that cancels them.
TForm2& OpenActiveFreeView(TForm1& main)
{
    main.show();
    // A failure ends the run through qFatal, because QVERIFY returns without a value and cannot
    // stand in a function that returns a reference.
    if (!QTest::qWaitForWindowExposed(&main))
        qFatal("main window not exposed");
    main.Button4->click();
    TForm2& view = *main.Form2;
    // Being visible is not enough: Qt matches shortcuts against the active window, so keys sent
    // earlier could go unanswered.
    if (!QTest::qWaitForWindowActive(&view))
        qFatal("free view not active");
    return view;
}

// The table is built anew on each call, so it holds the pointers as they are at that moment; a
// test must change the window's state first and look up afterwards. An unknown name gives null,
// which the callers catch with QVERIFY.
QObject* ControlNamed(TForm2& v, const QString& name)
{
    const QHash<QString, QObject*> controls{{"window", &v},
                                            {"GroupBox1", v.GroupBox1},
                                            {"Label1", v.Label1},
                                            {"Edit1", v.Edit1},
                                            {"UpDown1", v.UpDown1},
                                            {"up", v.UpDown1->UpButton()},
                                            {"down", v.UpDown1->DownButton()},
                                            {"Label2", v.Label2},
                                            {"Button3", v.Button3},
                                            {"Button1", v.Button1},
                                            {"Button2", v.Button2},
                                            {"Button4", v.Button4},
                                            {"Button5", v.Button5},
                                            {"FreeViewImage", v.FreeViewImage}};
    return controls.value(name);
}

// Cancels every save dialog that opens and counts them.
class DialogCanceller : public QObject {
public:
    DialogCanceller()
    {
        // A modal dialog runs its own event loop, in which timers still fire. That lets it be
        // rejected while the key press that opened it has yet to return. Other modal widgets are
        // neither closed nor counted.
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++shown;
                dialog->reject();
            }
        });
        timer_.start(10);
    }
    int shown = 0;

private:
    QTimer timer_;
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. As the class is declared in a source file, its moc output has to be included at
// the end.
class FreeViewAccessTest : public QObject {
    Q_OBJECT

private slots:
    void controlsHaveNamesAndRoles_data();
    void controlsHaveNamesAndRoles();
    void everyVisibleControlIsNamed_data();
    void everyVisibleControlIsNamed();
    void everyButtonIsReachableByKey_data();
    void everyButtonIsReachableByKey();
    void saveKeyWaitsForAPicture();
};

void FreeViewAccessTest::controlsHaveNamesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("state"); // "open", "hidden panel" or "drawn"
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description"); // not checked when empty
    // Kept as int because QFETCH needs the column's exact type; an enum value streamed into the
    // row would not match.
    const int button = QAccessible::PushButton;
    // The caption stays "Form2"; the reader hears what the window is for.
    QTest::newRow("window") << "window"
                            << "open" << int(QAccessible::Window) << "Apfelmännchen ohne Bewertung"
                            << "";
    QTest::newRow("Button1") << "Button1"
                             << "open" << button << "Start"
                             << "Tastenkürzel: Alt+S";
    // Strg is the German key name for Ctrl, so this text has to agree with the Ctrl+S that
    // saveKeyWaitsForAPicture presses.
    QTest::newRow("Button2") << "Button2"
                             << "open" << button << "Save As Bitmap"
                             << "Tastenkürzel: Strg+S";
    QTest::newRow("Button3") << "Button3"
                             << "open" << button << "<< Hide"
                             << "Tastenkürzel: Alt+H";
    QTest::newRow("Button4 glyph only") << "Button4"
                                        << "open" << button << "Schließen"
                                        << "Tastenkürzel: Esc";
    // Button5 takes the place of the hidden panel and shares Alt+H with Button3, so one key
    // switches the panel both ways.
    QTest::newRow("Button5") << "Button5"
                             << "hidden panel" << button << "Einstellungen zeigen"
                             << "Tastenkürzel: Alt+H";
    // The steps of ten promised here are the step size that everyVisibleControlIsNamed reads from
    // UpDown1.
    QTest::newRow("Edit1") << "Edit1"
                           << "open" << int(QAccessible::EditableText) << "Iterationen in Tausend"
                           << "Pfeiltasten auf und ab ändern den Wert in Zehnerschritten.";
    QTest::newRow("UpDown1") << "UpDown1"
                             << "open" << int(QAccessible::SpinBox) << "Iterationen in Tausend"
                             << "";
    QTest::newRow("up arrow") << "up"
                              << "open" << button << "Höher"
                              << "";
    QTest::newRow("down arrow") << "down"
                                << "open" << button << "Niedriger"
                                << "";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "open" << int(QAccessible::Grouping) << "Einstellungen"
                               << "";
    QTest::newRow("Label1") << "Label1"
                            << "open" << int(QAccessible::StaticText) << "Iterationen:"
                            << "";
    QTest::newRow("picture") << "FreeViewImage"
                             << "drawn" << int(QAccessible::Graphic) << "Apfelmännchen"
                             << "";
}

void FreeViewAccessTest::controlsHaveNamesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(QString, state);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Form1Fixture f;
    TForm2& view = OpenActiveFreeView(f.Window());
    // Here the hidden panel comes without a picture; everyVisibleControlIsNamed draws one first
    // for the same state name.
    if (state == "hidden panel")
        view.Button3->click();
    if (state == "drawn")
        view.Button1->click();
    QObject* object = ControlNamed(view, control);
    QVERIFY(object);

    const AccessibleNode node = Accessible(object);
    QCOMPARE(int(node.role), role);
    QCOMPARE(node.name, name);
    // An empty text means the row makes no claim, so a control may have a description the table
    // does not mention.
    if (!description.isEmpty())
        QCOMPARE(node.description, description);
}

void FreeViewAccessTest::everyVisibleControlIsNamed_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("opened") << "open";
    QTest::newRow("drawn") << "drawn";
    QTest::newRow("panel hidden") << "hidden panel";
}

void FreeViewAccessTest::everyVisibleControlIsNamed()
{
    QFETCH(QString, state);
    Form1Fixture f;
    TForm2& view = OpenActiveFreeView(f.Window());
    // Every state but "open" draws, so "hidden panel" is checked with both a picture present and
    // the panel gone.
    if (state != "open")
        view.Button1->click();
    if (state == "hidden panel")
        view.Button3->click();

    const QList<AccessibleNode> nodes = VisibleAccessibles(view);
    // With an empty list the loop below would pass without having checked anything.
    QVERIFY(!nodes.isEmpty());
    for (const AccessibleNode& node : nodes) {
        // Class and name together tell which control failed, even when the name is the empty part.
        const QString what =
            QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(node.object->metaObject()->className()), node.name);
        QVERIFY2(!node.name.trimmed().isEmpty(), qPrintable(what));
        // Client is the role Qt gives a plain widget that declares none, so it tells a reader
        // nothing about the control's use.
        QVERIFY2(node.role != QAccessible::Client && node.role != QAccessible::NoRole, qPrintable(what));
    }
    // The UpDown's value is the count a reader hears and may set.
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(view.UpDown1)->valueInterface();
    QVERIFY(value);
    // 42 is no multiple of the step of 10, so this also shows that a value set directly arrives in
    // Edit1 unrounded.
    value->setCurrentValue(42);
    QCOMPARE(view.Edit1->text(), QStringLiteral("42"));
    QCOMPARE(value->maximumValue().toInt(), 1000);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->minimumStepSize().toInt(), 10); // a step of the arrows
}

void FreeViewAccessTest::everyButtonIsReachableByKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("panelHidden");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Alt+S draws") << "Button1" << QKeySequence(Qt::ALT | Qt::Key_S) << false << "drawn";
    QTest::newRow("Alt+H hides the panel") << "Button3" << QKeySequence(Qt::ALT | Qt::Key_H) << false << "hidden";
    QTest::newRow("Alt+H shows it again") << "Button5" << QKeySequence(Qt::ALT | Qt::Key_H) << true << "shown";
    QTest::newRow("Escape closes") << "Button4" << QKeySequence(Qt::Key_Escape) << false << "closed";
    // Button5 only serves as a visible target here; its own key is Alt+H, not Escape, which is why
    // the test skips the key comparison for this row.
    QTest::newRow("Escape closes with the panel hidden")
        << "Button5" << QKeySequence(Qt::Key_Escape) << true << "closed";
}

void FreeViewAccessTest::everyButtonIsReachableByKey()
{
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);
    QFETCH(bool, panelHidden);
    QFETCH(QString, effect);
    Form1Fixture f;
    TForm1& main = f.Window();
    TForm2& view = OpenActiveFreeView(main);
    if (panelHidden)
        view.Button3->click();
    auto* target = qobject_cast<TSpeedButton*>(ControlNamed(view, button));
    QVERIFY(target);
    // False only for a row that is both "closed" and panelHidden; the other four rows compare the
    // button's key with the one pressed.
    if (effect != "closed" || !panelHidden)
        QCOMPARE(target->ShortcutKey(), key);

    // The key goes to the window and not to the button, so the effect shows that the shortcut
    // works without the button having the focus.
    QTest::keySequence(&view, key);

    if (effect == "drawn") {
        QVERIFY(view.FreeViewImage);
        // The picture has to cover the whole window, not just the part beside the panel.
        QCOMPARE(view.FreeViewImage->size(), view.size());
        QVERIFY(view.Button2->isEnabled());
    } else if (effect == "hidden") {
        QVERIFY(!view.GroupBox1->isVisible());
        QVERIFY(view.Button5->isVisible());
    } else if (effect == "shown") {
        QVERIFY(view.GroupBox1->isVisible());
        QVERIFY(!view.Button5->isVisible());
    } else if (effect == "closed") {
        QVERIFY(!view.isVisible());
        // Closing the view must also give the main window back to the user, or the program would
        // stay locked behind it.
        QVERIFY(main.isEnabled());
    }
}

// "Save As Bitmap" is off until a picture of the present size is drawn; so is its key.
void FreeViewAccessTest::saveKeyWaitsForAPicture()
{
    Form1Fixture f;
    TForm2& view = OpenActiveFreeView(f.Window());
    DialogCanceller dialogs;
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    QCOMPARE(view.Button2->ShortcutKey(), save);

    QTest::keySequence(&view, save);
    // A dialog would have held up the key press until the canceller rejected it, so the count is
    // already final here.
    QCOMPARE(dialogs.shown, 0);

    QTest::keySequence(&view, QKeySequence(Qt::ALT | Qt::Key_S));
    QVERIFY(view.Button2->isEnabled());
    QTest::keySequence(&view, save);
    QCOMPARE(dialogs.shown, 1);
    // The cancelled save must leave the process in the main window's StartDir, whatever the file
    // dialog did in between.
    QCOMPARE(f.workingDirectory.Current(), f.Window().StartDir);
}

// The caller owns the test object and sees it only as a QObject, which is all QTest::qExec needs,
// so the class can stay private to this source.
std::unique_ptr<QObject> MakeFreeViewAccessTest()
{
    return std::make_unique<FreeViewAccessTest>();
}

} // namespace kw::test

#include "FreeViewAccessTest.moc"
