// The main window at start-up: layout, FormCreate's outcomes for every kind of
// result file, the info box and closing; the buttons' pictures as they were drawn.
#include "Form1Fixture.h"
#include "ModalWatcher.h"
#include "TestMain.h"
#include "TextFit.h"

#include "app/TForm1.h"
#include "freeview/TForm2.h"
#include "glyphs/FreeViewGlyphs.h"
#include "glyphs/Glyphs.h"
#include "language/Translations.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"
#include "store/ResultFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QWindow>
#include <QtTest>

#include <sys/stat.h>

namespace kw::test {

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The tests share no state through members: one that needs the window makes its
// own Form1Fixture, prepares the result file, clock rate and ModalWatcher, and only then calls
// f.Window(), because the form starts up there and reads what was prepared. A failed check leaves
// the slot at once.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutResult_data();
    void startsWithoutResult();
    void showsStoredResult_data();
    void showsStoredResult();
    void malformedFileShowsErrorAndWindowOpens_data();
    void malformedFileShowsErrorAndWindowOpens();
    void setsClockLineAndComparisonRows();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void glyphsLookAsDrawnBefore_data();
    void glyphsLookAsDrawnBefore();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void textsAreCutInTheFallbackFont();
    void windowIsFixedAndCentred();
    void infoBoxShowsInfoText();
    void closingEndsTheWindow_data();
    void closingEndsTheWindow();
    void closeIsRefusedWhileDisabledOrRunning();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void resultFileThatIsAPipeDoesNotBlockStart();
};

void Form1Test::startsWithoutResult_data()
{
    QTest::addColumn<bool>("writeFile");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no file") << false << QByteArray();
    QTest::newRow("zero bytes") << true << QByteArray();
    // The second line holds a good record, 1485 MHz with 5891 Kw. It must not be picked up: an
    // empty first line already means that there is no result.
    QTest::newRow("empty first line") << true << QByteArray("\r\n" + ResultFile::Scramble("4148545891") + "\r\n");
}

void Form1Test::startsWithoutResult()
{
    QFETCH(bool, writeFile);
    QFETCH(QByteArray, bytes);
    Form1Fixture f;
    // "no file" and "zero bytes" carry the same empty array; only this flag tells a missing file
    // from an empty one.
    if (writeFile)
        f.WriteResultFile(bytes);
    // Has to exist before the window is made, or a box raised during start-up would go unseen and
    // the empty list at the end would prove nothing.
    ModalWatcher boxes;
    TForm1& w = f.Window();

    QCOMPARE(w.BestScore, 0);
    // isHidden() and not isVisible(): the window has not been shown, so isVisible() would be false
    // for every control, hidden or not.
    QVERIFY(w.Button3->isHidden());
    QCOMPARE(w.Label_bestbefore->Caption(), QStringLiteral("Noch kein Ergebnis vorhanden."));
    QCOMPARE(w.StartDir, f.Dir());
    QVERIFY(boxes.Boxes().isEmpty());
}

// The percentage is the score's share of 9000, cut and not rounded: 8999 gives 99.98 and shows 99,
// 89 gives 0.98 and shows 0, 5891 gives 65.4 and shows 65. It is not capped, as 18000 with its
// 200% shows.
void Form1Test::showsStoredResult_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("clock");
    QTest::addColumn<QString>("caption");
    QTest::newRow("4500") << 4500 << 1200 << "Dein bestes Ergebnis: 4500 Kw @ 1200MHz (50%)";
    QTest::newRow("8999") << 8999 << 2000 << "Dein bestes Ergebnis: 8999 Kw @ 2000MHz (99%)";
    QTest::newRow("9000") << 9000 << 2000 << "Dein bestes Ergebnis: 9000 Kw @ 2000MHz (100%)";
    QTest::newRow("18000") << 18000 << 3000 << "Dein bestes Ergebnis: 18000 Kw @ 3000MHz (200%)";
    QTest::newRow("89") << 89 << 300 << "Dein bestes Ergebnis: 89 Kw @ 300MHz (0%)";
    QTest::newRow("reference") << 5891 << 1485 << "Dein bestes Ergebnis: 5891 Kw @ 1485MHz (65%)";
}

void Form1Test::showsStoredResult()
{
    QFETCH(int, score);
    QFETCH(int, clock);
    QFETCH(QString, caption);
    Form1Fixture f(777.0); // the stored rate is shown as stored, not the measured one
    // SaveBestResult takes the clock rate first, while the rows name the score first. The file
    // must be written before f.Window(), which reads it.
    ResultFile(f.workingDirectory).SaveBestResult(clock, score);
    TForm1& w = f.Window();

    QCOMPARE(w.Label_bestbefore->Caption(), caption);
    QCOMPARE(w.BestScore, score);
    QVERIFY(!w.Button3->isHidden());
    QVERIFY(w.Button3->isEnabled());
    // The measured rate is kept apart from the stored one: the caption shows the clock rate of the
    // record, ClockMHz the 777 of the fixture.
    QCOMPARE(w.ClockMHz, 777);
}

// A plain record is a digit for the length of the clock rate, the rate itself, then the same for
// the score: "4148545891" reads as 4, 1485, 4, 5891. "41485" ends where the second length digit
// should stand, so an empty text is converted; "x…" fails at the first length digit; "0" asks for
// a rate of no digits, again an empty text. The message quotes the text that could not be
// converted.
void Form1Test::malformedFileShowsErrorAndWindowOpens_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut record") << QByteArray("41485") << "'' ist kein gültiger Integerwert";
    QTest::newRow("non-digit") << QByteArray("x148545891") << "'x' ist kein gültiger Integerwert";
    QTest::newRow("width 0") << QByteArray("0") << "'' ist kein gültiger Integerwert";
}

void Form1Test::malformedFileShowsErrorAndWindowOpens()
{
    QFETCH(QByteArray, plain);
    QFETCH(QString, message);
    Form1Fixture f(1200.0);
    // The bytes are scrambled as in a real file, so the error comes from the record's content once
    // it is unscrambled; the line end stays plain.
    f.WriteResultFile(ResultFile::Scramble(plain) + "\r\n");
    ModalWatcher boxes;
    TForm1& w = f.Window();

    // Exactly one box: the error is reported once, and start-up carries on without a second
    // message.
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].text, message);
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.Boxes()[0].buttonCount, 1);

    // The state reached before the error.
    QCOMPARE(w.StartDir, f.Dir());
    QCOMPARE(w.ClockMHz, 1200);
    QCOMPARE(w.Label2->Caption(), QStringLiteral("Lokales System (1200MHz): "));
    QCOMPARE(w.Label6->Caption(), QStringLiteral("Kringel-\r\nWerts"));
    QCOMPARE(w.Gauge1->Progress(), 40);
    QCOMPARE(w.Gauge4->Progress(), 62);
    // No score was taken over, so BestScore stays 0. Button3 already shows and the caption already
    // has its opening words but no figures, because both are set before the record is taken apart.
    // Moving that step behind the parsing would change what a user with a damaged file sees.
    QCOMPARE(w.BestScore, 0);
    QVERIFY(!w.Button3->isHidden());
    QCOMPARE(w.Label_bestbefore->Caption(), QStringLiteral("Dein bestes Ergebnis:"));

    // The error must not keep the window from opening afterwards.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

void Form1Test::setsClockLineAndComparisonRows()
{
    // The fraction is there to show that the rate is cut and not rounded: 1200.99 has to appear as
    // 1200, where rounding would give 1201.
    Form1Fixture f(1200.99);
    TForm1& w = f.Window();
    // Start-up measures the clock once; a second measurement would make the start longer without
    // any of the checks below noticing.
    QCOMPARE(f.probeCalls, 1);
    QCOMPARE(w.ClockMHz, 1200);
    QCOMPARE(w.LocalSystemText, QStringLiteral("Lokales System (1200MHz): "));
    QCOMPARE(w.Label2->Caption(), w.LocalSystemText);
    // text() holds the line break as a bare \n, whereas Caption() gives the same label back with
    // \r\n.
    QCOMPARE(w.Label6->text(), QStringLiteral("Kringel-\nWerts"));

    QCOMPARE(w.Label5->Caption(), QStringLiteral("Rekord:"));
    QCOMPARE(w.Gauge5->Progress(), 0);
    QCOMPARE(w.Label4->Caption(), QStringLiteral("AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw"));
    // The gauges do not use the 9000 of the stored-result line, by which 5891 would give 65 and
    // 3839 would give 42. Here the same scores stand at 62 and 40.
    QCOMPARE(w.Gauge4->Progress(), 62);
    QCOMPARE(w.Label1->Caption(), QStringLiteral("Intel Pentium III 900 @ 990 (384MB RAM): 3839 Kw"));
    QCOMPARE(w.Gauge1->Progress(), 40);
    QCOMPARE(w.Label3->Caption(), QStringLiteral("AMD K6/2 333 (64MB RAM):"));
    QCOMPARE(w.Gauge3->Progress(), 0);
    QCOMPARE(w.Gauge2->Progress(), 0);
    QCOMPARE(w.Label_Blobbs->Caption(), QStringLiteral("0000"));
    QVERIFY(w.Image1->isHidden());
    QVERIFY(w.Image1->Transparent());
    // GroupBox_mail and GroupBox_own lie on the same rectangle, so one has to be hidden while the
    // other shows.
    QVERIFY(w.GroupBox_mail->isHidden());
    QVERIFY(!w.GroupBox_own->isHidden());
}

// An empty parent stands for the main window itself; places are relative to the parent. The
// numbers hang together: each gauge lies 15 below its label, as Gauge4 at 79 under Label4 at 64,
// the rows of GroupBox_all are 50 apart, and the status bar ends at 334 + 19 = 353, the height of
// the window. Moving one control usually means changing several rows.
void Form1Test::controlsSitWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("parent");
    QTest::newRow("Button5") << "Button5" << QRect(8, 288, 41, 41) << "";
    QTest::newRow("Button2") << "Button2" << QRect(56, 288, 41, 41) << "";
    QTest::newRow("Button3") << "Button3" << QRect(104, 288, 121, 41) << "";
    QTest::newRow("Button1") << "Button1" << QRect(8, 8, 73, 33) << "";
    QTest::newRow("Button4") << "Button4" << QRect(8, 43, 217, 38) << "";
    QTest::newRow("GroupBox_own") << "GroupBox_own" << QRect(232, 8, 265, 105) << "";
    QTest::newRow("Gauge2") << "Gauge2" << QRect(8, 67, 249, 30) << "GroupBox_own";
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 334, 503, 19) << "";
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(8, 81, 217, 203) << "";
    QTest::newRow("Image1") << "Image1" << QRect(2, 7, 212, 193) << "GroupBox2";
    QTest::newRow("GroupBox_all") << "GroupBox_all" << QRect(232, 112, 265, 217) << "";
    QTest::newRow("Gauge3") << "Gauge3" << QRect(8, 179, 249, 30) << "GroupBox_all";
    QTest::newRow("Gauge1") << "Gauge1" << QRect(8, 129, 249, 30) << "GroupBox_all";
    QTest::newRow("Gauge4") << "Gauge4" << QRect(8, 79, 249, 30) << "GroupBox_all";
    QTest::newRow("Gauge5") << "Gauge5" << QRect(8, 29, 249, 30) << "GroupBox_all";
    // The same rectangle as GroupBox_own: the two boxes take turns in one place, so a change to
    // one belongs in the other too.
    QTest::newRow("GroupBox_mail") << "GroupBox_mail" << QRect(232, 8, 265, 105) << "";
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(8, 54, 121, 41) << "GroupBox_mail";
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(136, 54, 121, 41) << "GroupBox_mail";
    QTest::newRow("Edit_nick") << "Edit_nick" << QRect(38, 24, 89, 21) << "GroupBox_mail";
    QTest::newRow("Edit_mail") << "Edit_mail" << QRect(168, 24, 89, 21) << "GroupBox_mail";
    // A label's size follows its text and font: only its place.
    QTest::newRow("Label_Blobbs") << "Label_Blobbs" << QRect(88, 4, 0, 0) << "";
    QTest::newRow("Label6") << "Label6" << QRect(174, 12, 0, 0) << "";
    QTest::newRow("Label2") << "Label2" << QRect(8, 52, 0, 0) << "GroupBox_own";
    QTest::newRow("Label_bestbefore") << "Label_bestbefore" << QRect(8, 26, 0, 0) << "GroupBox_own";
    QTest::newRow("Label3") << "Label3" << QRect(8, 164, 0, 0) << "GroupBox_all";
    QTest::newRow("Label1") << "Label1" << QRect(8, 114, 0, 0) << "GroupBox_all";
    QTest::newRow("Label4") << "Label4" << QRect(8, 64, 0, 0) << "GroupBox_all";
    QTest::newRow("Label5") << "Label5" << QRect(8, 14, 0, 0) << "GroupBox_all";
    QTest::newRow("Label7") << "Label7" << QRect(8, 28, 0, 0) << "GroupBox_mail";
    QTest::newRow("Label8") << "Label8" << QRect(135, 28, 0, 0) << "GroupBox_mail";
}

namespace {

// Looks up both the controls and their parents, so a new row needs its name here in either role.
// An unknown name gives a null pointer, which the caller's checks turn into a failure.
QWidget* ControlNamed(TForm1& w, const QString& name)
{
    const QHash<QString, QWidget*> controls{{"Button5", w.Button5},
                                            {"Button2", w.Button2},
                                            {"Button3", w.Button3},
                                            {"Button1", w.Button1},
                                            {"Button4", w.Button4},
                                            {"GroupBox_own", w.GroupBox_own},
                                            {"Gauge2", w.Gauge2},
                                            {"StatusBar1", w.StatusBar1},
                                            {"GroupBox2", w.GroupBox2},
                                            {"Image1", w.Image1},
                                            {"GroupBox_all", w.GroupBox_all},
                                            {"Gauge3", w.Gauge3},
                                            {"Gauge1", w.Gauge1},
                                            {"Gauge4", w.Gauge4},
                                            {"Gauge5", w.Gauge5},
                                            {"GroupBox_mail", w.GroupBox_mail},
                                            {"SpeedButton1", w.SpeedButton1},
                                            {"SpeedButton2", w.SpeedButton2},
                                            {"Edit_nick", w.Edit_nick},
                                            {"Edit_mail", w.Edit_mail},
                                            {"Label_Blobbs", w.Label_Blobbs},
                                            {"Label6", w.Label6},
                                            {"Label2", w.Label2},
                                            {"Label_bestbefore", w.Label_bestbefore},
                                            {"Label3", w.Label3},
                                            {"Label1", w.Label1},
                                            {"Label4", w.Label4},
                                            {"Label5", w.Label5},
                                            {"Label7", w.Label7},
                                            {"Label8", w.Label8}};
    return controls.value(name);
}

} // namespace

void Form1Test::controlsSitWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, parent);
    Form1Fixture f;
    TForm1& w = f.Window();
    QWidget* control = ControlNamed(w, name);
    QVERIFY(control);
    // A rectangle without width and height, as the label rows have, counts as empty; then only the
    // position is compared.
    if (rect.isEmpty())
        QCOMPARE(control->pos(), rect.topLeft());
    else
        QCOMPARE(control->geometry(), rect);
    QCOMPARE(control->parentWidget(), parent.isEmpty() ? static_cast<QWidget*>(&w) : ControlNamed(w, parent));
}

// The name is also the file name of the checked-in picture: "view-save" is compared with
// view-save.png. A new glyph needs a row here and a picture of that name.
void Form1Test::glyphsLookAsDrawnBefore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPixmap>("glyph");
    QTest::newRow("start") << "start" << Glyphs::Start();
    QTest::newRow("info") << "info" << Glyphs::Info();
    QTest::newRow("send") << "send" << Glyphs::Send();
    QTest::newRow("free-view") << "free-view" << Glyphs::FreeView();
    QTest::newRow("close") << "close" << Glyphs::Close();
    QTest::newRow("cancel") << "cancel" << Glyphs::Cancel();
    QTest::newRow("send-now") << "send-now" << Glyphs::SendNow();
    QTest::newRow("view-start") << "view-start" << FreeViewGlyphs::Start();
    QTest::newRow("view-save") << "view-save" << FreeViewGlyphs::SaveBitmap();
    QTest::newRow("view-close") << "view-close" << FreeViewGlyphs::Close();
}

// Each picture against the one checked in (tests/app/glyphs), every pixel within a margin
// that smoothing by another Qt may take; a shape moved by a pixel, a part left out or a
// colour changed shows. After a change meant to be seen, write them anew with
// KW_RENEW_GLYPHS=tests/app/glyphs and look at them before committing.
void Form1Test::glyphsLookAsDrawnBefore()
{
    QFETCH(QString, name);
    QFETCH(QPixmap, glyph);
    // Both pictures are brought to one pixel format, so that the same colour gives the same
    // channel values, whatever format the pixmap or the PNG file came in.
    const QImage drawn = glyph.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // With the variable set, the row writes its picture and returns before any comparison. Such a
    // run passes whatever the glyphs look like, so it says nothing about them; only a failed save
    // is reported.
    if (const QString renew = qEnvironmentVariable("KW_RENEW_GLYPHS"); !renew.isEmpty()) {
        QVERIFY(drawn.save(QDir(renew).filePath(name + QStringLiteral(".png"))));
        return;
    }
    const QString path = QStringLiteral(KW_GLYPHS_DIR "/%1.png").arg(name);
    const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A missing or unreadable file gives a null image, and the message then names the path instead
    // of a puzzling difference in size.
    QVERIFY2(!expected.isNull(), qPrintable(path));
    // Must come before the loop, which runs over the size of `drawn` and reads `expected` at the
    // same places.
    QCOMPARE(drawn.size(), expected.size());
    constexpr int Margin = 48;
    QStringList off;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            // The channel that differs most decides, alpha included, so a strong change in one
            // channel is not averaged away by the others. A difference of 48 still passes, 49 puts
            // the pixel on the list.
            const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                             std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (difference > Margin)
                off << QStringLiteral("(%1, %2)").arg(x).arg(y);
        }
    // One pixel beyond the margin is enough to fail. The message gives the full number but only
    // the first eight places, to stay readable when a whole shape has moved.
    QVERIFY2(off.isEmpty(),
             qPrintable(QStringLiteral("%1 pixels off: %2").arg(off.size()).arg(off.mid(0, 8).join(' '))));
}

// `score` is what the big digits show, empty for the "0000" of a fresh start; the stored pair
// fills the line of the best result. That line grows with the percentage as well: 99999 Kw at 9999
// MHz reads "(1111%)" at its end, 8999 Kw only "(99%)".
void Form1Test::textsFitTheirControls_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("storedScore");
    QTest::addColumn<int>("storedClock");
    for (const Language language : {Language::German, Language::English}) {
        const QByteArray code = LanguageChoice::Code(language).toLatin1();
        QTest::newRow(code + " before a run") << language << QString() << 8999 << 2096;
        QTest::newRow(code + " four-digit score") << language << QStringLiteral("8888") << 8999 << 2096;
        // Today's machines: five digits and four of clock rate, stored and shown.
        QTest::newRow(code + " five-digit score") << language << QStringLiteral("30439") << 30439 << 2596;
        QTest::newRow(code + " five-digit score stored at 9999 MHz")
            << language << QStringLiteral("99999") << 99999 << 9999;
        // The largest score a machine shows: it shrinks into its own box.
        QTest::newRow(code + " six-digit score") << language << QStringLiteral("888888") << 8999 << 2096;
    }
}

// In the fonts the package declares, every text shows in full: labels, buttons, group
// box titles, gauges and the status bar, with the longest stored-result line.
void Form1Test::textsFitTheirControls()
{
    QFETCH(Language, language);
    QFETCH(QString, score);
    QFETCH(int, storedScore);
    QFETCH(int, storedClock);
    // Made before the form, so that its texts are set in the row's language, and kept until after
    // the form is gone. QFAIL inside the lambda returns from the lambda only: the row is marked as
    // failed, but the test goes on.
    const Translations translations(language, Translations::Sources::Installed(),
                                    [](const QString& line) { QFAIL(qPrintable(line)); });
    Form1Fixture f;
    ResultFile(f.workingDirectory).SaveBestResult(storedClock, storedScore);
    TForm1& w = f.Window();
    if (!score.isEmpty())
        w.Label_Blobbs->SetCaption(score);
    w.show(); // lays out the status bar
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The declared family is passed along so that a run on a machine lacking it is reported too,
    // and does not pass with the measures of another font.
    const QStringList problems = TextFitProblems(w, DeclaredFontFamily);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // QFontInfo describes the font really in use; font() would only repeat what was asked for.
    QVERIFY(QFontInfo(w.Label_Blobbs->font()).bold());
    // Up to four digits keep the designed size; a longer score shrinks into its box.
    QCOMPARE(w.Label_Blobbs->font().pixelSize() < LargeDigitsFont().pixelSize(), score.size() > 4);
    // Clear of its caption by a few blank columns, whatever the number of digits.
    QVERIFY2(w.Label6->x() - w.Label_Blobbs->geometry().right() > 3,
             qPrintable(QStringLiteral("score ends at %1, caption at %2")
                            .arg(w.Label_Blobbs->geometry().right())
                            .arg(w.Label6->x())));

    // Today's machines score five digits: those run under "Kringel-Werts" as in the
    // original layout, but stay clear of the buttons and the reference box.
    w.Label_Blobbs->SetCaption(QStringLiteral("88888"));
    // Only the lower and right edges are tested, since this caption may run under Label6. Button4
    // begins at y 43 and the reference box at x 232, so the digits have to end before both.
    QVERIFY(w.Label_Blobbs->geometry().bottom() < w.Button4->y());
    QVERIFY(w.Label_Blobbs->geometry().right() < w.GroupBox_own->x());
}

// The same check sees what a machine without the declared fonts showed: in DejaVu
// Sans the free view's caption and the reference labels are cut. The score's digits,
// which ran into the label beside them there, now shrink into their own box in any face.
void Form1Test::textsAreCutInTheFallbackFont()
{
    Form1Fixture f;
    TForm1& w = f.Window();
    const QString fallback = QStringLiteral("DejaVu Sans");
    // The family is changed on the finished window, so the layout stays as designed and only the
    // texts grow.
    UseFontFamily(w, fallback);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Without this check, a machine lacking DejaVu Sans would silently measure some other font,
    // and the failures further down would point at the wrong cause.
    QCOMPARE(QFontInfo(w.font()).family(), fallback);

    // The reports are joined into one text, so each expected piece can be looked for without
    // knowing its position. The pieces leave out the measured numbers, which may differ from one
    // machine to the next.
    const QString problems = TextFitProblems(w, fallback).join(QLatin1Char('\n'));
    for (const char* cut :
         {"„Apfelmännchen ohne Bewertung“: needs", "(512MB RAM): 5891 Kw“: reaches", "(384MB RAM): 3839 Kw“: reaches"})
        QVERIFY2(problems.contains(QString::fromUtf8(cut)), qPrintable(cut + QStringLiteral(" not in:\n") + problems));
    // The digits must not be reported, because their font shrinks to fit the box whatever the
    // face.
    QVERIFY2(!problems.contains(QStringLiteral("„0000“")), qPrintable(problems));
    // The same window is now checked against the declared family: the texts are drawn in DejaVu
    // Sans, so the check must name the wrong font. This is what textsFitTheirControls relies on.
    QVERIFY2(!TextFitProblems(w, DeclaredFontFamily)
                  .filter(QStringLiteral("font DejaVu Sans instead of Liberation Sans"))
                  .isEmpty(),
             "a fallback font goes unnoticed");
}

void Form1Test::windowIsFixedAndCentred()
{
    Form1Fixture f;
    TForm1& w = f.Window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(503, 353));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(w.windowTitle(), QStringLiteral("Kringelwert"));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(236, 233, 216));
    // The installed icon in the sizes of a title bar, a menu and a task switcher.
    for (int side : {16, 32, 48, 256})
        QVERIFY2(w.windowIcon().availableSizes().contains(QSize(side, side)), qPrintable(QString::number(side)));
    // Desktops use this name to match the window with its installed .desktop file, and so with its
    // icon and title.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("de.kringelwert.Kringelwert"));
    const QPoint screenCentre = w.screen()->availableGeometry().center();
    // The frame is measured, title bar included, not just the content. Two pixels in all, across
    // and down together, are left for halves lost in rounding.
    QVERIFY((w.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
    QVERIFY(!w.StatusBar1->findChild<QLabel*>()->text().isEmpty());
}

void Form1Test::infoBoxShowsInfoText()
{
    Form1Fixture f;
    TForm1& w = f.Window();
    // Has to stand before the click: the box is modal, and the test goes on to read the list as
    // soon as click() returns.
    ModalWatcher boxes;
    w.Button2->click();
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.Boxes()[0].text, TForm1::InfoText());
    // Comparing the box with InfoText() alone would also pass if both were empty, so a piece of
    // the real text is looked for as well.
    QVERIFY(TForm1::InfoText().contains(QStringLiteral("primär der L1/L2-Cache")));
}

void Form1Test::closingEndsTheWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Button5") << true;
    QTest::newRow("window system") << false;
}

void Form1Test::closingEndsTheWindow()
{
    QFETCH(bool, byButton);
    Form1Fixture f;
    TForm1& w = f.Window();
    // The window has to be shown first: windowHandle() is null until the native window exists.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (byButton)
        w.Button5->click();
    else
        QVERIFY(w.windowHandle()->close()); // the close request of the window manager
    QVERIFY(!w.isVisible());
    // Closing the main window is what ends the application's event loop.
    QVERIFY(w.testAttribute(Qt::WA_QuitOnClose));
    // Qt's default, checked because both settings are needed: the attribute makes this window
    // count, and the application setting ends the loop when the last such window closes.
    QVERIFY(QApplication::quitOnLastWindowClosed());
}

void Form1Test::closeIsRefusedWhileDisabledOrRunning()
{
    Form1Fixture f;
    TForm1& w = f.Window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Opens the free view, which leaves the main window disabled as long as it is shown.
    w.Button4->click();
    TForm2& view = *w.Form2;
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!w.isEnabled());

    // The window manager's close request, delivered as the platform delivers it.
    QVERIFY(!w.windowHandle()->close());
    QVERIFY(w.isVisible());
    QVERIFY(view.isVisible());
    // A new event counts as accepted, so it is refused here only if the form calls ignore(); a
    // form that did not handle the request would fail this check.
    QCloseEvent request;
    QApplication::sendEvent(&w, &request);
    QVERIFY(!request.isAccepted());
    QVERIFY(w.isVisible());

    // Leaving the free view gives the main window back; without that, the next part would test the
    // disabled state again and not the running one.
    view.Button4->click();
    QVERIFY(w.isEnabled());

    // A request that arrives while a run measures the clock is refused as well.
    bool refused = false;
    // Runs inside the measurement, the only moment at which the refusal can be seen. The close is
    // tried first, then visibility is read, so `refused` becomes true only if the request was
    // turned down and the window stayed.
    f.duringProbe = [&w, &refused] { refused = !w.windowHandle()->close() && w.isVisible(); };
    f.times = {1'000'000, 1'019'008};
    // Shrinks the picture from 212 by 193 to 8 by 6, 48 pixels instead of 40,916, before the run
    // begins.
    w.Image1->resize(8, 6);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // Also fails when the hook was never called, since `refused` starts as false.
    QVERIFY(refused);
    QVERIFY(w.isVisible());

    // The hook holds references to locals of this test and would ask for a close again at any
    // later measurement, so it is taken out first.
    f.duringProbe = nullptr;
    QVERIFY(w.windowHandle()->close()); // after the run it closes
    QVERIFY(!w.isVisible());
}

// The second row is the harder one: a view that is still shown could count as an open window and
// keep the event loop alive.
void Form1Test::closingEndsTheProgram_data()
{
    QTest::addColumn<bool>("freeViewLeftOpen");
    QTest::newRow("free view closed before") << false;
    QTest::newRow("free view still shown") << true;
}

// Runs the application's event loop as the program does and closes the main window
// from inside it: the loop must end, whatever the free view does.
void Form1Test::closingEndsTheProgram()
{
    QFETCH(bool, freeViewLeftOpen);
    Form1Fixture f;
    TForm1& w = f.Window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Button4->click();
    TForm2& view = *w.Form2;
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (freeViewLeftOpen)
        w.setEnabled(true); // as if the main window had been released with the view still up
    else
        QVERIFY(view.windowHandle()->close());
    QVERIFY(w.isEnabled());
    // Confirms that the row's starting state was really reached before the loop is entered.
    QCOMPARE(view.isVisible(), freeViewLeftOpen);

    // With a delay of zero it fires once the loop runs. Closing before exec() would not do: the
    // request to quit would come before there was a loop to end.
    QTimer closeMain;
    closeMain.setSingleShot(true);
    QObject::connect(&closeMain, &QTimer::timeout, &w, [&w] { w.windowHandle()->close(); });
    // A way out for the failing case: if the loop does not end by itself, this stops it after five
    // seconds with code 1, so the test fails instead of hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    bool gaveUp = false;
    QObject::connect(&giveUp, &QTimer::timeout, qApp, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::exit(1);
    });
    closeMain.start(0);
    giveUp.start(5000);
    const int code = QApplication::exec();

    // Checked before the code, so that a run stopped by the timer is explained by its message and
    // not by a bare 1 against 0.
    QVERIFY2(!gaveUp, "the event loop went on after the main window closed");
    QCOMPARE(code, 0);
    QVERIFY(!w.isVisible());
    // Holds for both rows: a view left open has to go together with the main window.
    QVERIFY(!view.isVisible());
}

// Opening a named pipe for reading normally waits until someone opens it for writing, and here
// nobody does. A form that opened the file without looking at its kind would hang in f.Window(),
// so reaching the checks is itself part of the result.
void Form1Test::resultFileThatIsAPipeDoesNotBlockStart()
{
    Form1Fixture f;
    // The pipe takes the name and place of the result file and has to be there before the window
    // is made. Mode 0600 lets the owner read it, so the refusal below does not come from missing
    // rights.
    QVERIFY(::mkfifo(QFile::encodeName(QDir(f.Dir()).filePath("result.bh")).constData(), 0600) == 0);
    ModalWatcher boxes;
    TForm1& w = f.Window();

    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("Dateizugriff verweigert"));
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    // The refusal leaves the program as if nothing were stored, and the window still opens.
    QCOMPARE(w.BestScore, 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

} // namespace kw::test

KW_TEST_MAIN(kw::test::Form1Test)
#include "Form1Test.moc"
