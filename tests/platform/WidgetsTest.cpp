// The platform's controls: gauge clamping (as drawn and as told to assistive technology),
// self-sizing labels that shrink their font only past a widest size, flat buttons that
// take no focus, the transparent image showing what lies beneath, the error boundary
// every handler is connected through, and a stranger's markup shown as the characters
// it is.
#include "ModalWatcher.h"
#include "TestMain.h"

#include "platform/Exceptions.h"
#include "platform/widgets/ConnectHandler.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QtTest>
#include <functional>
#include <stdexcept>

namespace kw::test {

// A window's handler that fails the way it is told to.
class FailingHandler : public QObject {
public:
    // The call is counted before fail runs, so calls also grows when fail throws; an empty fail
    // makes the handler succeed.
    void Handler()
    {
        ++calls;
        if (fail)
            fail();
    }
    std::function<void()> fail;
    int calls = 0;
};

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void gaugeClamps_data();
    void gaugeClamps();
    void labelSizesItselfAndBreaksAtCrLf();
    void labelShrinksOnlyPastItsWidestSize_data();
    void labelShrinksOnlyPastItsWidestSize();
    void speedButtonIsFlatAndTakesNoFocus();
    void transparentImageShowsTheColourBeneath();
    void handlerErrorIsShownAtTheHandler_data();
    void handlerErrorIsShownAtTheHandler();
    void outsideTextIsShownAsWritten_data();
    void outsideTextIsShownAsWritten();
};

// One value inside the range and one past each end. The first column goes to SetProgress, the
// second is what Progress must then return.
void WidgetsTest::gaugeClamps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    QTest::newRow("inside") << 62 << 62;
    QTest::newRow("below") << -5 << 0;
    QTest::newRow("above") << 1578947 << 100;
}

void WidgetsTest::gaugeClamps()
{
    QFETCH(int, value);
    QFETCH(int, shown);
    TGauge gauge(nullptr, Qt::black);
    gauge.resize(249, 30);
    gauge.SetProgress(value);
    QCOMPARE(gauge.Progress(), shown);

    // The bar covers the share of the inside that the value says.
    const QImage image = gauge.grab().toImage();
    const int insideWidth = 249 - 2;
    const int barEnd = 1 + insideWidth * shown / 100;
    if (shown > 0)
        QCOMPARE(image.pixel(barEnd - 1, 3), qRgb(0, 0, 0));
    if (shown < 100)
        QCOMPARE(image.pixel(barEnd + 1, 3), qRgb(255, 255, 255));
    // A frame of one pixel round all of it; the bar begins at the first column inside.
    QCOMPARE(image.pixel(0, 3), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(248, 3), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(1, 3), shown > 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QCOMPARE(image.pixel(247, 3), shown == 100 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));

    // A screen reader is told the same value, of 0 to 100, by the gauge alone.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&gauge);
    QVERIFY(accessible && accessible->valueInterface());
    QCOMPARE(accessible->valueInterface()->currentValue().toInt(), shown);
    QCOMPARE(accessible->valueInterface()->minimumValue().toInt(), 0);
    QCOMPARE(accessible->valueInterface()->maximumValue().toInt(), 100);
}

void WidgetsTest::labelSizesItselfAndBreaksAtCrLf()
{
    TLabel label(nullptr, QStringLiteral("Kringelwerts"));
    // The size of the single line is the yardstick. The two-line caption is only compared with it,
    // so the test holds with whatever font is in use.
    const int oneLine = label.height();
    const int wide = label.width();
    label.SetCaption(QStringLiteral("Kringel-\r\nWerts"));
    QCOMPARE(label.text(), QStringLiteral("Kringel-\nWerts"));
    QVERIFY(label.height() > oneLine);
    QVERIFY(label.width() < wide);
}

void WidgetsTest::labelShrinksOnlyPastItsWidestSize_data()
{
    QTest::addColumn<bool>("limited"); // without, the widest size is 0
    QTest::addColumn<int>("slack");    // the widest size less the caption's width in its designed font
    QTest::newRow("no widest size") << false << 0;
    QTest::newRow("as wide as the caption") << true << 0;
    QTest::newRow("a pixel narrower") << true << -1;
}

void WidgetsTest::labelShrinksOnlyPastItsWidestSize()
{
    QFETCH(bool, limited);
    QFETCH(int, slack);
    const QString caption = QStringLiteral("Kringelwerts");
    QFont designed;
    designed.setPixelSize(20);
    const auto widthIn = [&caption](const QFont& font) {
        return QFontMetrics(font).boundingRect(QRect(), 0, caption).width();
    };
    const int widest = limited ? widthIn(designed) + slack : 0;

    TLabel label(nullptr, caption);
    label.setFont(designed);
    label.SetMaxWidth(widest);
    const QFont shown = label.font();
    if (!limited || slack >= 0) {
        QCOMPARE(shown.pixelSize(), 20);
        QVERIFY(label.width() >= widthIn(designed));
    } else {
        // The largest size that fits.
        QVERIFY(shown.pixelSize() < 20);
        QVERIFY(widthIn(shown) <= widest);
        QFont larger = shown;
        larger.setPixelSize(shown.pixelSize() + 1);
        QVERIFY(widthIn(larger) > widest);
    }
}

void WidgetsTest::speedButtonIsFlatAndTakesNoFocus()
{
    // Magenta fills the whole glyph, including the bottom-left pixel that names the see-through
    // colour. The one black pixel is what must survive.
    QImage drawn(16, 16, QImage::Format_RGB32);
    drawn.fill(Qt::magenta);
    drawn.setPixel(8, 8, qRgb(0, 0, 0));
    TSpeedButton button(nullptr, QStringLiteral("Start"), QPixmap::fromImage(drawn));
    QVERIFY(button.autoRaise());
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(button.iconSize(), QSize(16, 16));

    // The glyph's bottom-left colour is see-through; the rest stays as drawn.
    const QImage shown = button.icon().pixmap(16, 16).toImage();
    // (0, 15) is the bottom-left pixel itself. (3, 3) has the same colour far from that corner,
    // which shows that the colour is masked throughout the glyph.
    QCOMPARE(qAlpha(shown.pixel(0, 15)), 0);
    QCOMPARE(qAlpha(shown.pixel(3, 3)), 0);
    QCOMPARE(shown.pixel(8, 8), qRgb(0, 0, 0));
}

void WidgetsTest::transparentImageShowsTheColourBeneath()
{
    QWidget panel;
    panel.resize(20, 20);
    QPalette pal = panel.palette();
    // This colour is neither the black of the line nor the white of an opaque image, so each pixel
    // read below tells which layer it came from.
    pal.setColor(QPalette::Window, QColor(236, 233, 216));
    panel.setPalette(pal);
    panel.setAutoFillBackground(true);
    TImage image(&panel);
    image.setGeometry(0, 0, 10, 10);
    image.SetTransparent(true);
    TCanvas& canvas = image.Canvas();
    canvas.MoveTo(2, 2);
    canvas.LineTo(3, 2);

    const QImage shown = panel.grab().toImage();
    QCOMPARE(shown.pixel(2, 2), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(5, 5), qRgb(236, 233, 216));
    // Only the flag changes. The same untouched pixel now turns white, so the panel's colour seen
    // before really came from beneath the image.
    image.SetTransparent(false);
    QCOMPARE(panel.grab().toImage().pixel(5, 5), qRgb(255, 255, 255));
}

// The kind picks the exception thrown and the text is what the box must say. For the platform
// error the text has to come from the code EACCES, as the throw carries no wording.
void WidgetsTest::handlerErrorIsShownAtTheHandler_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("platform error") << "kw"
                                    << "Dateizugriff verweigert";
    QTest::newRow("standard exception") << "std"
                                        << "Rechnung misslungen";
    QTest::newRow("out of memory") << "alloc"
                                   << "Zu wenig Arbeitsspeicher";
}

void WidgetsTest::handlerErrorIsShownAtTheHandler()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    TSpeedButton button(nullptr, QStringLiteral("Los"), QPixmap());
    button.resize(60, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    FailingHandler owner;
    // Any kind other than "kw" and "std" ends in bad_alloc, which is how the "alloc" row gets
    // there.
    owner.fail = [kind] {
        if (kind == "kw")
            throw EInOutError(EACCES);
        if (kind == "std")
            throw std::runtime_error("Rechnung misslungen");
        throw std::bad_alloc();
    };
    ConnectHandler(&button, &TSpeedButton::clicked, &owner, &FailingHandler::Handler);
    // Connected after the handler: it still runs only if the error stopped at the
    // handler instead of tearing through the signal's delivery.
    int laterReceiver = 0;
    QObject::connect(&button, &TSpeedButton::clicked, [&laterReceiver] { ++laterReceiver; });
    // Set up before the click, because the box appears while the click is being delivered and is
    // examined only afterwards.
    ModalWatcher boxes;

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].text, text);
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.Boxes()[0].buttonCount, 1);
    QCOMPARE(laterReceiver, 1);
    QVERIFY(!button.isDown()); // the button finished its click

    // Assigning nullptr empties the std::function, so Handler skips the call. The second click
    // raises both counters to 2, while the number of boxes stays at 1.
    owner.fail = nullptr; // the button works on
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(owner.calls, 2);
    QCOMPARE(laterReceiver, 2);
    QCOMPARE(boxes.Boxes().size(), 1);
}

// What a mail program writes, a server answers or a file names reaches the boxes and
// labels as it is: no bold or huge text, no link, no picture loaded from the disk, and
// nothing dropped.
void WidgetsTest::outsideTextIsShownAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("mail program's markup")
        << "<b>fett</b> <font size=7 color=red>GROSS</font> <a href=https://example.org/>Link</a> "
           "<img src='/tmp/x.png'>";
    QTest::newRow("script") << "sendmail: <script>alert(1)</script> abgelehnt";
    QTest::newRow("SMTP answer") << "550 5.7.1 <ergebnisse@example.org>: Relay access denied";
    QTest::newRow("entity") << "&lt;b&gt; &amp; &nbsp;";
    QTest::newRow("html document") << "<html><body><h1>Kw</h1></body></html>";
}

void WidgetsTest::outsideTextIsShownAsWritten()
{
    QFETCH(QString, text);
    ModalWatcher boxes;
    ShowErrorBox(text, text);
    ShowMessage(text);
    ShowExceptionBox(text);
    QCOMPARE(boxes.Boxes().size(), 3);
    for (const ShownBox& box : boxes.Boxes())
        QCOMPARE(box.shown.count(text), box.detail.isEmpty() ? 1 : 2);

    TLabel label(nullptr, text);
    QCOMPARE(ShownText(label), text);
}

} // namespace kw::test

KW_TEST_MAIN(kw::test::WidgetsTest)
#include "WidgetsTest.moc"
