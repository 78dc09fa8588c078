// The free view: opening from the main window, drawing, resizing, hiding the panel,
// saving the picture and closing by every way there is.
#include "FreeViewTests.h"

#include "Form1Fixture.h"
#include "FileSizeLimit.h"
#include "ModalWatcher.h"
#include "TextFit.h"

#include "language/Translations.h"

#include "app/TForm1.h"
#include "bench/Logarithmus.h"
#include "freeview/TForm2.h"
#include "platform/drawing/BitmapSurface.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSaveDialog.h"
#include "platform/widgets/TSpeedButton.h"
#include "platform/widgets/TUpDown.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace kw::test {
namespace {

// qRgb sets alpha to 255, so the constant equals what QImage::pixel returns for a black pixel of
// an opaque picture.
const QRgb Black = qRgb(0, 0, 0);

// Opens the free view the way the main window's button does.
TForm2& OpenFreeView(TForm1& main)
{
    // A test that opens the view twice comes here with the main window already visible and skips
    // the wait.
    if (!main.isVisible()) {
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            qFatal("main window not exposed");
    }
    // Form2 owns the window, so the returned reference holds only until the button is pressed
    // again, which replaces the window, or until Form2 is reset.
    main.Button4->click();
    TForm2& view = *main.Form2;
    // qFatal stands in for QVERIFY here: QVERIFY leaves with a plain return, which a function
    // returning a reference cannot do.
    if (!QTest::qWaitForWindowExposed(&view))
        qFatal("free view not exposed");
    return view;
}

// The face colour comes from the widget's palette, so the expected picture follows whatever
// colours the running style uses.
QRgb ButtonFace(const QWidget& w)
{
    return w.palette().color(QPalette::Button).rgb();
}

// What Start must produce at the window's client size: the outline of the outer size in
// black (clipped to the top and left edges when there is a frame), the inside in the
// button face, and the set drawn over it at 1000 iterations.
QImage ExpectedPicture(const QWidget& window)
{
    // size() leaves the frame out, frameGeometry() includes it. With a client area of 197 by 127
    // inside an outer 205 by 158, the right and bottom edges of the outline fall outside the
    // surface and only the top and left ones remain. Without a frame both sizes are equal.
    const QSize client = window.size();
    const QSize outer = window.frameGeometry().size();
    BitmapSurface surface(client.width(), client.height());
    TCanvas& canvas = surface.Canvas();
    canvas.SetBrushColor(ButtonFace(window));
    canvas.Rectangle(0, 0, outer.width(), outer.height());
    Logarithmus(surface, 1000);
    return surface.Picture().Image();
}

// Answers the next file dialog from the event loop and notes what it showed.
class FileDialogDriver : public QObject {
public:
    // Create the driver before the click that opens the dialog and keep it alive until the click
    // returns: the dialog is modal, so the click comes back only after the dialog has closed, and
    // only this timer can answer it meanwhile.
    explicit FileDialogDriver(std::function<void(QFileDialog&)> answer) : answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, &FileDialogDriver::Poll);
        // The timer repeats, because it is not known when the dialog will appear; ticks that find
        // none do nothing.
        timer_.start(10);
    }

    // Types an absolute name into the name field, as a user would, and confirms.
    // (selectFile() leaves a focused name field alone, so it cannot stand in here.)
    static std::function<void(QFileDialog&)> Choose(const QString& path)
    {
        // The path is captured by value, since the function is kept and runs long after Choose has
        // returned.
        return [path](QFileDialog& d) {
            auto* nameField = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // A failed check leaves only this lambda. The dialog stays open, and the next Poll
            // finds it again, sets stuck and rejects it.
            QVERIFY(nameField);
            nameField->setText(path);
            static_cast<QDialog&>(d).accept(); // public there, reaches QFileDialog::accept
        };
    }
    static void Cancel(QFileDialog& d) { d.reject(); }

    // What the last answered dialog showed, and how many were answered. native and
    // confirmsOverwrite start as true, the opposite of what the tests expect, so a dialog that
    // never appeared cannot pass for a correct one.
    int shown = 0;
    QString title;
    QStringList filters;
    QString defaultSuffix;
    QString directory;
    QStringList preselected;
    bool native = true;
    bool confirmsOverwrite = true;
    bool stuck = false;

private:
    // Runs inside the dialog's own event loop. The first tick that sees a visible dialog records
    // and answers it; a later tick that sees the same one treats it as stuck.
    void Poll()
    {
        // The cast yields null for any other modal window, such as an error box, which is
        // therefore left for ModalWatcher.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog == answered_) {
            // The answer did not close it: count it as not shown and give up, rather than hang.
            stuck = true;
            dialog->reject();
            return;
        }
        // Noted before the answer runs, so that a dialog the answer fails to close is recognised
        // at the next tick.
        answered_ = dialog;
        ++shown;
        // Everything is read before answer_ is called, because Choose overwrites the name field
        // and so the selection.
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        defaultSuffix = dialog->defaultSuffix();
        directory = dialog->directory().absolutePath();
        preselected = dialog->selectedFiles();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        answer_(*dialog);
    }

    // A QPointer turns null when the dialog is destroyed, so a second dialog that happens to get
    // the same address is not mistaken for the answered one.
    QPointer<QFileDialog> answered_;
    std::function<void(QFileDialog&)> answer_;
    QTimer timer_;
};

} // namespace

// The test functions share no state: each builds its own Form1Fixture, anew for every data row,
// and opens the view through OpenFreeView. A slot ending in _data supplies the rows for the slot
// of the same name without that ending. Q_OBJECT in a source file is why the .moc file is included
// at the end.
class TForm2Test : public QObject {
    Q_OBJECT

private slots:
    void opensFreshBesideDisabledMainWindow();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void startDrawsSetAtClientSize();
    void resizeDisablesSaveUntilNextStart();
    void hideAndShowPanel();
    void reopeningGivesFreshWindow();
    void savesBitmap_data();
    void savesBitmap();
    void dialogRemembersNameAndCancelKeepsDirectory();
    void uncreatableFileShowsError_data();
    void uncreatableFileShowsError();
    void failedWriteLeavesNoFileAndKeepsTheOld_data();
    void failedWriteLeavesNoFileAndKeepsTheOld();
    void everyCloseReleasesMainWindow_data();
    void everyCloseReleasesMainWindow();
};

void TForm2Test::opensFreshBesideDisabledMainWindow()
{
    Form1Fixture f;
    TForm1& main = f.Window();
    TForm2& view = OpenFreeView(main);

    QVERIFY(!main.isEnabled());
    QVERIFY(view.isEnabled());
    QVERIFY(view.isWindow());
    QVERIFY(!view.parentWidget());
    QCOMPARE(view.windowTitle(), QStringLiteral("Form2"));
    // CustomizeWindowHint with only the title hint asks for a title bar without system menu,
    // minimise, maximise or close button.
    QCOMPARE(view.windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // 205 by 158 is the outer size, frame included. The minimum below is the client size at
    // opening, so the window can grow but not shrink.
    QCOMPARE(view.frameGeometry().size(), QSize(205, 158));
    QCOMPARE(view.minimumSize(), view.size());
    QVERIFY(view.maximumWidth() > 205 && view.maximumHeight() > 158);
    const QPoint screenCentre = view.screen()->availableGeometry().center();
    // QRect::center rounds down: a height of 158 covers rows 0 to 157 and has its centre at 78.
    // The tolerance of 2 allows one pixel in each direction.
    QVERIFY((view.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
    QCOMPARE(view.palette().color(QPalette::Window), view.palette().color(QPalette::Button));
    QCOMPARE(QFontInfo(view.font()).family(), QStringLiteral("Liberation Sans"));

    QCOMPARE(view.Edit1->text(), QStringLiteral("1"));
    QVERIFY(view.Edit1->isReadOnly());
    QCOMPARE(view.UpDown1->Position(), 1);
    QCOMPARE(view.UpDown1->Associate(), view.Edit1);
    QVERIFY(view.GroupBox1->isVisible());
    QVERIFY(view.Button5->isHidden());
    QVERIFY(view.Edit2->isHidden());
    QVERIFY(!view.FreeViewImage);
    QVERIFY(!view.Button2->isEnabled());
    QVERIFY(view.Button1->isEnabled());
    QVERIFY(view.SaveDialog1->FileName().isEmpty());
}

// In the fonts the package declares every text shows in full, the largest number of
// iterations included; the small buttons' content fits without the usual margins.
void TForm2Test::controlsSitWhereDesigned_data()
{
    // Positions are relative to the parent, which onPanel selects: Edit1 at (72, 12) on the panel
    // is not at (72, 12) in the window.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // a label's size follows its text: only its place
    QTest::addColumn<bool>("onPanel");
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(10, 10, 177, 103) << false;
    QTest::newRow("Label1") << "Label1" << QRect(8, 16, 0, 0) << true;
    QTest::newRow("Edit1") << "Edit1" << QRect(72, 12, 41, 21) << true;
    // The arrows join the number field without a gap: 72 + 41 = 113.
    QTest::newRow("UpDown1") << "UpDown1" << QRect(113, 12, 17, 21) << true;
    QTest::newRow("Label2") << "Label2" << QRect(136, 16, 0, 0) << true;
    QTest::newRow("Button3") << "Button3" << QRect(8, 40, 57, 25) << true;
    QTest::newRow("Button1") << "Button1" << QRect(72, 40, 97, 25) << true;
    QTest::newRow("Button2") << "Button2" << QRect(8, 72, 129, 25) << true;
    QTest::newRow("Button4") << "Button4" << QRect(144, 72, 26, 26) << true;
    // Overlaps the corner of the panel, which begins at (10, 10). That does no harm, as the button
    // shows only while the panel is hidden.
    QTest::newRow("Button5") << "Button5" << QRect(0, 0, 23, 22) << false;
    // Reaches to 191 + 32 = 223, past the opening width of 205; the field is hidden in a fresh
    // window.
    QTest::newRow("Edit2") << "Edit2" << QRect(191, 40, 32, 21) << false;
}

void TForm2Test::controlsSitWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, onPanel);
    Form1Fixture f;
    TForm2& view = OpenFreeView(f.Window());
    const QHash<QString, QWidget*> controls{
        {"GroupBox1", view.GroupBox1}, {"Label1", view.Label1},   {"Edit1", view.Edit1},     {"UpDown1", view.UpDown1},
        {"Label2", view.Label2},       {"Button3", view.Button3}, {"Button1", view.Button1}, {"Button2", view.Button2},
        {"Button4", view.Button4},     {"Button5", view.Button5}, {"Edit2", view.Edit2}};
    // An unknown name gives a null pointer, so a row without an entry in the table fails at the
    // check instead of crashing.
    QWidget* control = controls.value(name);
    QVERIFY(control);
    // The label rows carry a size of zero, which makes the rectangle empty: for QRect(8, 16, 0, 0)
    // only the point (8, 16) is compared.
    if (rect.isEmpty())
        QCOMPARE(control->pos(), rect.topLeft());
    else
        QCOMPARE(control->geometry(), rect);
    // The cast gives both branches of the conditional a common type, QWidget*.
    QCOMPARE(control->parentWidget(), onPanel ? static_cast<QWidget*>(view.GroupBox1) : &view);
}

void TForm2Test::textsFitTheirControls_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("de") << Language::German;
    QTest::newRow("en") << Language::English;
}

void TForm2Test::textsFitTheirControls()
{
    QFETCH(Language, language);
    // Stands before the fixture so that the language is in force while the windows are built;
    // being destroyed in reverse order, it also outlives them. A line reported to the callback
    // marks the test as failed, though QFAIL returns only from the lambda.
    const Translations translations(language, Translations::Sources::Installed(),
                                    [](const QString& line) { QFAIL(qPrintable(line)); });
    Form1Fixture f;
    TForm2& view = OpenFreeView(f.Window());
    view.UpDown1->SetPosition(view.UpDown1->Max());
    QCOMPARE(view.Edit1->text(), QStringLiteral("1000"));
    view.Button5->show(); // shown while the panel is hidden; its caption must fit too
    const QStringList problems = TextFitProblems(view, DeclaredFontFamily);
    // The problems are joined into one message, so a single run names every text that does not
    // fit.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(view.Button4->iconSize(), QSize(24, 24));
}

void TForm2Test::startDrawsSetAtClientSize()
{
    Form1Fixture f;
    TForm2& view = OpenFreeView(f.Window());
    // click() calls the handler directly, so the picture must be complete when it returns and no
    // waiting is needed.
    view.Button1->click();

    QVERIFY(view.FreeViewImage);
    QVERIFY(view.FreeViewImage->isVisible());
    const QImage picture = view.FreeViewImage->Picture().Image();
    QCOMPARE(picture.size(), view.size());
    const QRgb face = ButtonFace(view);
    // Only the top and left edges are checked on their own, since the frame may push the other two
    // out of the picture.
    for (int x = 0; x < picture.width(); ++x)
        QCOMPARE(picture.pixel(x, 0), Black);
    for (int y = 0; y < picture.height(); ++y)
        QCOMPARE(picture.pixel(0, y), Black);
    int faceCount = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Exactly two colours may occur; a smoothed edge with mixed colours would fail here.
            QVERIFY(p == face || p == Black);
            faceCount += p == face;
        }
    // A picture that is black all over would pass every check so far, hence the count of face
    // pixels.
    QVERIFY(faceCount > 0);
    // The number field still reads 1 at this start, yet the expected picture is drawn with 1000.
    QCOMPARE(picture, ExpectedPicture(view));

    QVERIFY(view.Button1->isEnabled());
    QVERIFY(view.Button2->isEnabled());
    QVERIFY(view.UpDown1->isEnabled());
    QVERIFY(view.Edit1->isEnabled());
    // The panel stays on top of the picture.
    QWidget* hit = view.childAt(view.GroupBox1->geometry().center());
    // childAt returns the innermost widget, so a label or button on the panel is as good a hit as
    // the panel itself.
    QVERIFY(hit == view.GroupBox1 || view.GroupBox1->isAncestorOf(hit));
}

void TForm2Test::resizeDisablesSaveUntilNextStart()
{
    Form1Fixture f;
    TForm2& view = OpenFreeView(f.Window());
    view.Button1->click();
    QVERIFY(view.Button2->isEnabled());
    const QSize firstSize = view.FreeViewImage->size();
    // The next start replaces the image, which would leave a plain pointer dangling; the QPointer
    // turns null and so shows the deletion.
    const QPointer<TImage> firstPicture = view.FreeViewImage;

    // Both sides lie above the minimum size, so the request is not cut back.
    view.resize(240, 170);
    // The window system may apply the new size later, so the comparison is repeated until it holds
    // or times out.
    QTRY_COMPARE(view.size(), QSize(240, 170));
    QVERIFY(!view.Button2->isEnabled());
    QCOMPARE(view.FreeViewImage->size(), firstSize); // the picture keeps its size
    QCOMPARE(view.FreeViewImage->Picture().Image().size(), firstSize);

    view.Button1->click();
    QVERIFY(view.Button2->isEnabled());
    QCOMPARE(view.FreeViewImage->Picture().Image().size(), QSize(240, 170));
    QVERIFY(!firstPicture); // the old picture is gone
}

void TForm2Test::hideAndShowPanel()
{
    Form1Fixture f;
    TForm2& view = OpenFreeView(f.Window());
    // The picture is needed first: it fills the client area, and the checks below are about what
    // lies above it.
    view.Button1->click();

    view.Button3->click();
    QVERIFY(view.GroupBox1->isHidden());
    QVERIFY(view.Button5->isVisible());
    QCOMPARE(view.childAt(view.Button5->geometry().center()), view.Button5); // above the picture
    // childAt passes over hidden widgets, so the picture is found where the panel was.
    QCOMPARE(view.childAt(view.GroupBox1->geometry().center()), view.FreeViewImage);

    view.Button5->click();
    QVERIFY(view.GroupBox1->isVisible());
    QVERIFY(view.Button5->isHidden());
}

void TForm2Test::reopeningGivesFreshWindow()
{
    Form1Fixture f;
    TForm1& main = f.Window();
    QPointer<TForm2> first = &OpenFreeView(main);
    // Changes what a fresh window must not inherit: number, picture, hidden panel, size and file
    // name.
    first->UpDown1->StepUp();
    first->Button1->click();
    first->Button3->click();
    first->resize(260, 190);
    first->SaveDialog1->SetFileName(QDir(f.Dir()).filePath("bild.bmp"));
    first->Button4->click();
    QVERIFY(main.isEnabled());

    TForm2& second = OpenFreeView(main);
    QVERIFY(!first);                      // the old window went with its picture
    // If the old window is destroyed only after the new one has become current, its end must leave
    // this pointer alone.
    QCOMPARE(TForm2::Current(), &second); // the one a save names its file in
    QVERIFY(!main.isEnabled());
    QCOMPARE(second.Edit1->text(), QStringLiteral("1"));
    QCOMPARE(second.UpDown1->Position(), 1);
    QVERIFY(!second.FreeViewImage);
    QVERIFY(second.GroupBox1->isVisible());
    QVERIFY(second.Button5->isHidden());
    QVERIFY(!second.Button2->isEnabled());
    QVERIFY(second.SaveDialog1->FileName().isEmpty());
    QCOMPARE(second.frameGeometry().size(), QSize(205, 158));

    second.Button1->click();
    QVERIFY(second.FreeViewImage);
    QCOMPARE(second.FreeViewImage->Picture().Image().size(), second.size());
    QVERIFY(second.Button2->isEnabled());

    // Destroys the window itself, whereas closing it merely hides it.
    main.Form2.reset();
    QVERIFY(!TForm2::Current()); // none left behind to write into
}

void TForm2Test::savesBitmap_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("bmp, replaces existing") << "bild.bmp"
                                            << "bild.bmp";
    QTest::newRow("no extension") << "bild"
                                  << "bild.bmp";
    QTest::newRow("other extension kept") << "bild.png"
                                          << "bild.png";
    // The dot belongs to the folder, not to the file name, so the name counts as having no
    // extension.
    QTest::newRow("dot in folder") << "my.pictures/bild"
                                   << "my.pictures/bild.bmp";
    // Nothing follows the dot, so that too counts as no extension, and .bmp is appended to the
    // whole name: "bild." becomes "bild..bmp".
    QTest::newRow("trailing dot") << "bild."
                                  << "bild..bmp";
}

void TForm2Test::savesBitmap()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Form1Fixture f;
    const QDir dir(f.Dir());
    QVERIFY(dir.mkpath("my.pictures"));
    {
        // A file of the final name exists in every row, not just the first. The block closes it,
        // and so flushes it, before the program writes there.
        QFile old(dir.filePath(written));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x')); // longer than the picture's file
    }
    TForm2& view = OpenFreeView(f.Window());
    view.Button1->click();
    // Both watchers must exist before the click, which returns only when the dialog and the save
    // are over.
    ModalWatcher boxes;
    FileDialogDriver dialog(FileDialogDriver::Choose(dir.filePath(chosen)));
    view.Button2->click();

    QCOMPARE(dialog.shown, 1);
    QVERIFY(!dialog.stuck);
    QCOMPARE(dialog.title, QString());
    QCOMPARE(dialog.filters, QStringList{QStringLiteral("Windows-Bitmap (*.bmp)")});
    // The dialog adds no extension of its own; the .bmp in the written name comes from the
    // program.
    QCOMPARE(dialog.defaultSuffix, QString());
    QCOMPARE(dialog.directory, f.Dir());
    QVERIFY(!dialog.native);
    // The existing file is replaced without a question, which is also why no box may have
    // appeared.
    QVERIFY(!dialog.confirmsOverwrite);
    QVERIFY(boxes.Boxes().isEmpty());

    QImageReader reader(dir.filePath(written));
    // The name does not decide the format: under "bild.png" the file must still hold BMP data.
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage saved = reader.read();
    // QImage's comparison includes the pixel format, and the reader may deliver another one, so
    // the loaded picture is converted first.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), view.FreeViewImage->Picture().Image());
    // The field keeps the name as chosen, "bild", not the completed "bild.bmp".
    QCOMPARE(view.Edit2->text(), dir.filePath(chosen));
    QCOMPARE(f.workingDirectory.Current(), f.Window().StartDir);
}

void TForm2Test::dialogRemembersNameAndCancelKeepsDirectory()
{
    Form1Fixture f;
    const QDir dir(f.Dir());
    QVERIFY(dir.mkpath("pics"));
    TForm2& view = OpenFreeView(f.Window());
    view.Button1->click();
    {
        // The block ends this driver together with its timer; otherwise it would still be polling
        // when the second dialog opens.
        FileDialogDriver dialog(FileDialogDriver::Choose(dir.filePath("pics/bild")));
        view.Button2->click();
        // With no file selected Qt reports the directory itself. value() with a default avoids
        // reading past the end of an empty list.
        QCOMPARE(dialog.preselected.value(0, QString()), f.Dir()); // nothing chosen before
    }
    QVERIFY(QFile::exists(dir.filePath("pics/bild.bmp")));
    // Removed so that its absence after the cancelled dialog proves that nothing was written.
    QVERIFY(QFile::remove(dir.filePath("pics/bild.bmp")));

    FileDialogDriver dialog(&FileDialogDriver::Cancel);
    view.Button2->click();
    QCOMPARE(dialog.shown, 1);
    QVERIFY(!dialog.stuck);
    // The remembered name is the typed one, without the added .bmp, and its folder becomes the
    // dialog's directory.
    QCOMPARE(dialog.preselected, QStringList{dir.filePath("pics/bild")});
    QCOMPARE(dialog.directory, dir.filePath("pics"));
    QVERIFY(!QFile::exists(dir.filePath("pics/bild.bmp")));
    QCOMPARE(f.workingDirectory.Current(), f.Window().StartDir);
}

void TForm2Test::uncreatableFileShowsError_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("missing folder") << "missing/bild"
                                    << "missing/bild.bmp";
    // The dialog enters the existing folder, so the directory really has to be restored.
    QTest::newRow("folder in the way") << "pics/bild"
                                       << "pics/bild.bmp";
}

void TForm2Test::uncreatableFileShowsError()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Form1Fixture f;
    const QDir dir(f.Dir());
    // Makes a folder named bild.bmp, so no file of that name can be created beside it.
    QVERIFY(dir.mkpath("pics/bild.bmp"));
    TForm2& view = OpenFreeView(f.Window());
    view.Button1->click();
    ModalWatcher boxes;
    FileDialogDriver dialog(FileDialogDriver::Choose(dir.filePath(chosen)));
    // A real click, so that the error is caught where the handler is connected.
    QTest::mouseClick(view.Button2, Qt::LeftButton);

    QCOMPARE(dialog.shown, 1);
    QVERIFY(!dialog.stuck);
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    // The message names the completed path, "pics/bild.bmp", although "pics/bild" was typed.
    QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("Datei %1 kann nicht erstellt werden").arg(dir.filePath(written)));
    QCOMPARE(f.workingDirectory.Current(), f.Window().StartDir);
    QVERIFY(view.isVisible());
}

void TForm2Test::failedWriteLeavesNoFileAndKeepsTheOld_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("oneByteShort");
    QTest::newRow("replacing a file") << true << false;
    QTest::newRow("new file") << false << false;
    // Room for all but the last byte: a buffered writer's last piece is written only at the
    // commit, which did not notice its failure, and a picture one byte short replaced the old.
    QTest::newRow("replacing a file, one byte short") << true << true;
    QTest::newRow("new file, one byte short") << false << true;
}

// The disk fills up while the picture is written: the error is shown, an older file
// of that name stays as it was, and no cut picture or temporary file is left.
void TForm2Test::failedWriteLeavesNoFileAndKeepsTheOld()
{
    QFETCH(bool, existing);
    QFETCH(bool, oneByteShort);
    Form1Fixture f;
    const QDir dir(f.Dir());
    QVERIFY(dir.mkpath("pics"));
    const QString target = dir.filePath("pics/bild.bmp");
    const QByteArray old(100000, 'x');
    if (existing) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    TForm2& view = OpenFreeView(f.Window());
    view.Button1->click();
    ModalWatcher boxes;
    FileDialogDriver dialog(FileDialogDriver::Choose(target));
    QByteArray picture;
    {
        // Encodes the same picture in memory to learn its size in bytes, from which the limit one
        // byte short is derived.
        QBuffer buffer(&picture);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(QImageWriter(&buffer, "BMP").write(view.FreeViewImage->Picture().Image()));
    }
    // Were the picture no larger than 8192 bytes, the limit would not interrupt the write and the
    // test would prove nothing.
    QVERIFY(picture.size() > 8192);
    {
        // The limit is set only now, after the old file of 100000 bytes has been written, and ends
        // with the block, before the results are examined.
        FileSizeLimit diskFull(oneByteShort ? picture.size() - 1 : 8192);
        QTest::mouseClick(view.Button2, Qt::LeftButton);
    }

    QCOMPARE(dialog.shown, 1);
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("Fehler beim Schreiben der Datei %1").arg(target));
    // Hidden files are listed too, so a temporary file whose name begins with a dot cannot go
    // unnoticed.
    const QStringList left = QDir(dir.filePath("pics")).entryList(QDir::Files | QDir::Hidden);
    if (existing) {
        QCOMPARE(left, QStringList{"bild.bmp"});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == old);
    } else {
        QCOMPARE(left, QStringList{});
    }
    QCOMPARE(f.workingDirectory.Current(), f.Window().StartDir);
    QVERIFY(view.isVisible());
    QVERIFY(view.Button2->isEnabled()); // a later try is possible
}

void TForm2Test::everyCloseReleasesMainWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("window system") << "close";
    QTest::newRow("Escape") << "escape";
}

// Escape is sent to the number field rather than to the window, so the key must take effect from a
// child control as well.
void TForm2Test::everyCloseReleasesMainWindow()
{
    QFETCH(QString, how);
    Form1Fixture f;
    TForm1& main = f.Window();
    TForm2& view = OpenFreeView(main);
    QVERIFY(!main.isEnabled());
    if (how == "button")
        view.Button4->click();
    else if (how == "close")
        view.close();
    else
        QTest::keyClick(view.Edit1, Qt::Key_Escape);

    QVERIFY(!view.isVisible());
    QCOMPARE(main.Form2.get(), &view); // hidden, not destroyed
    QVERIFY(main.isEnabled());
    // Activation is up to the window system and may arrive later, so the check is repeated for a
    // while.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&main));
}

// The class is declared only in this source file, so the test program obtains it here as a plain
// QObject.
std::unique_ptr<QObject> MakeTForm2Test()
{
    return std::make_unique<TForm2Test>();
}

} // namespace kw::test

#include "TForm2Test.moc"
