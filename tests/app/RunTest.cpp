// The benchmark run: what a run leaves on screen for each kind of score, the best
// rule and its file, failures that must leave the window usable, and one real run.
#include "Form1Fixture.h"
#include "ModalWatcher.h"
#include "TestMain.h"

#include "app/TForm1.h"
#include "bench/PictureFingerprint.h"
#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"
#include "store/ResultFile.h"
#include "history/HistoryFile.h"

#include <QDir>
#include <QtTest>

namespace kw::test {
namespace {

// Drives a Form1Fixture window through whole benchmark runs by clicking Button1, then checks
// captions, gauge, message boxes and stored results. Each test puts a start and an end reading in
// the fixture's times, so the score follows from a chosen elapsed time and not from the machine's
// speed. A ModalWatcher records the boxes a run opens. Stored results are prepared before the
// first Window() call, because the expected best score depends on them. Most tests draw on a tiny
// surface; the last one shows the window and draws the full picture.
QList<TSpeedButton*> MainButtons(TForm1& w)
{
    return {w.Button1, w.Button2, w.Button3, w.Button4, w.Button5};
}

// A run on a tiny picture, so that only the evaluation's logic costs time.
void QuickRun(Form1Fixture& f, std::int64_t elapsedMs)
{
    // The difference of the two readings is the elapsed time, so the start value itself must not
    // matter. They have to be in place before the click, which performs the run.
    f.times = {1'000'000, 1'000'000 + elapsedMs};
    f.Window().Image1->resize(8, 6);
    QTest::mouseClick(f.Window().Button1, Qt::LeftButton);
}

} // namespace

// Qt Test calls each private slot as a test and takes the rows for a slot from the one of the same
// name ending in _data. As Q_OBJECT stands in a .cpp file, the .moc include at the end is
// required.
class RunTest : public QObject {
    Q_OBJECT

private slots:
    void scoreLeavesScreen_data();
    void scoreLeavesScreen();
    void negativeScoreKeepsDisplays();
    void bestRuleSavesOnlyStrictlyBetter_data();
    void bestRuleSavesOnlyStrictlyBetter();
    void referenceRunOf19008ms();
    void failingDrawingLeavesWindowUsable();
    void failingSaveLeavesWindowUsable();
    void realRunDrawsScoresAndStores();
};

// The expected scores agree with 150,000,000 / ms, cut to an integer, minus 2000: 25689 ms gives
// 5839 - 2000 = 3839. The gauge is the score as a whole percentage of 9500, cut and capped at 100:
// 3839 / 9500 is 40.4 %, so 40.
void RunTest::scoreLeavesScreen_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("gauge");
    // The slowest time that still avoids a negative score: 150,000,000 / 75000 is exactly 2000,
    // which leaves 0 and must not open a box.
    QTest::newRow("75000 ms") << qint64(75000) << 0 << 0;
    QTest::newRow("25689 ms") << qint64(25689) << 3839 << 40;
    QTest::newRow("8000 points") << qint64(15000) << 8000 << 84;
    QTest::newRow("9050 points") << qint64(13574) << 9050 << 95;
    QTest::newRow("9500 points fill the gauge") << qint64(13043) << 9500 << 100;
    QTest::newRow("over 9500") << qint64(13000) << 9538 << 100;
    // The time comes from a monotonic clock: 20 s are 20 s, also across midnight.
    QTest::newRow("20 s") << qint64(20000) << 5500 << 57;
    // A drawing shorter than the clock's resolution counts as 1 ms.
    QTest::newRow("0 ms") << qint64(0) << 149998000 << 100;
}

void RunTest::scoreLeavesScreen()
{
    QFETCH(qint64, elapsed);
    QFETCH(int, score);
    QFETCH(int, gauge);
    Form1Fixture f(1485.7);
    ModalWatcher boxes;
    QuickRun(f, elapsed);
    TForm1& w = f.Window();

    QCOMPARE(w.LastScore, score);
    QCOMPARE(w.Label_Blobbs->Caption(), QString::number(score));
    // The fixture's 1485.7 MHz must appear as 1485: the rate is cut, not rounded.
    QCOMPARE(w.Label2->Caption(), QStringLiteral("Lokales System (1485MHz): %1 Punkte").arg(score));
    QCOMPARE(w.Gauge2->Progress(), gauge);
    QCOMPARE(f.probeCalls, 2); // start-up and evaluation
    QVERIFY(boxes.Boxes().isEmpty());
    // The window is not shown in this test, so isVisible() would be false regardless. isHidden()
    // reports only an explicit hide, which is what a run could leave behind.
    QVERIFY(!w.Image1->isHidden());
    for (TSpeedButton* b : MainButtons(w))
        QVERIFY(b->isEnabled());
    QVERIFY(!w.Button3->isHidden());
}

// A negative score opens a plain box but leaves the score label, gauge, system text and best score
// as they were before the run.
void RunTest::negativeScoreKeepsDisplays()
{
    Form1Fixture f(1485.0);
    // Saved before the window is first asked for. The run itself scores below zero, so the 5891
    // expected in BestScore can only come from this file.
    ResultFile(f.workingDirectory).SaveBestResult(1485, 5891);
    ModalWatcher boxes;
    // One millisecond past the zero point: 150,000,000 / 75001 is cut to 1999 before 2000 is taken
    // off, giving -1. Cutting after the subtraction would give 0 and no box.
    QuickRun(f, 75001);
    TForm1& w = f.Window();
    QCOMPARE(w.LastScore, -1);
    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].text,
             QStringLiteral("Dein System ist so grottenschlecht, dass das Ergebnis negativ ist."));
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::NoIcon);

    QCOMPARE(w.Label_Blobbs->Caption(), QStringLiteral("0000"));
    QCOMPARE(w.Gauge2->Progress(), 0);
    QCOMPARE(w.Label2->Caption(), w.LocalSystemText);
    QCOMPARE(w.BestScore, 5891);
    QVERIFY(!w.Button3->isHidden());
    QVERIFY(w.Button3->isEnabled());

    // An hour and more is scored as what it is, not as its minutes and seconds.
    boxes.Clear();
    // 150,000,000 / 3,620,000 is cut to 41, and 41 - 2000 is -1959. With the hour dropped, the
    // remaining 20 s would score 5500.
    QuickRun(f, 3'620'000);
    QCOMPARE(w.LastScore, -1959);
    QCOMPARE(boxes.Boxes().size(), 1);
}

void RunTest::bestRuleSavesOnlyStrictlyBetter_data()
{
    QTest::addColumn<int>("storedScore");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<bool>("newBest");
    QTest::newRow("better") << 3839 << qint64(19008) << true;
    QTest::newRow("equal") << 5891 << qint64(19008) << false;
    QTest::newRow("worse") << 9000 << qint64(19008) << false;
    // A storedScore of 0 means that no file is written beforehand. A score of 0 does not beat the
    // initial best of 0, so the run must not create one.
    QTest::newRow("no result, score 0") << 0 << qint64(75000) << false;
}

// The older result is stored with 1000 MHz while the run measures 2000, so the clock rate in the
// file tells which of the two survived, even when both scores are 5891.
void RunTest::bestRuleSavesOnlyStrictlyBetter()
{
    QFETCH(int, storedScore);
    QFETCH(qint64, elapsed);
    QFETCH(bool, newBest);
    Form1Fixture f(2000.0);
    ResultFile store(f.workingDirectory);
    if (storedScore > 0)
        store.SaveBestResult(1000, storedScore);
    TForm1& w = f.Window();
    // Taken after the stored result is loaded and before the run, so the comparison below shows
    // whether the run touched the caption.
    const QString before = w.Label_bestbefore->Caption();
    QuickRun(f, elapsed);

    const auto stored = store.LoadBestResult();
    if (newBest) {
        QCOMPARE(w.BestScore, w.LastScore);
        QCOMPARE(w.Label_bestbefore->Caption(),
                 QStringLiteral("Dein bestes Ergebnis: %1 Kw @ 2000MHz").arg(w.LastScore));
        QVERIFY(stored.has_value());
        QCOMPARE(stored->score, w.LastScore);
        QCOMPARE(stored->clockMHz, 2000);
    } else {
        QCOMPARE(w.BestScore, storedScore);
        QCOMPARE(w.Label_bestbefore->Caption(), before);
        QCOMPARE(stored.has_value(), storedScore > 0);
        if (stored)
            QCOMPARE(stored->clockMHz, 1000); // the older result with its own clock rate
    }
}

void RunTest::referenceRunOf19008ms()
{
    Form1Fixture f(1485.2);
    ResultFile store(f.workingDirectory);
    store.SaveBestResult(990, 3839);
    QuickRun(f, 19008);
    TForm1& w = f.Window();
    QCOMPARE(w.Label_Blobbs->Caption(), QStringLiteral("5891"));
    QCOMPARE(w.Label2->Caption(), QStringLiteral("Lokales System (1485MHz): 5891 Punkte"));
    QCOMPARE(w.Gauge2->Progress(), 62);
    QCOMPARE(w.Label_bestbefore->Caption(), QStringLiteral("Dein bestes Ergebnis: 5891 Kw @ 1485MHz"));
    // Checks the raw line and not only what LoadBestResult makes of it, so a change made to both
    // saving and loading still shows up as a changed file format.
    QCOMPARE(store.ReadResultLine(), QByteArray("4148545891"));
}

void RunTest::failingDrawingLeavesWindowUsable()
{
    Form1Fixture f;
    TForm1& w = f.Window();
    ModalWatcher boxes;
    f.times = {100, 200};
    // A side of zero makes the renderer raise EZeroDivide before it fetches a canvas. The
    // exception has to end in an error box, with the picture and buttons restored.
    w.Image1->resize(0, 6);
    QTest::mouseClick(w.Button1, Qt::LeftButton);

    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("Gleitkommadivision durch Null"));
    QCOMPARE(boxes.Boxes()[0].caption, QStringLiteral("Kringelwert"));
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    QCOMPARE(f.probeCalls, 1); // the evaluation never ran
    QVERIFY(!w.Image1->isHidden());
    for (TSpeedButton* b : MainButtons(w))
        QVERIFY(b->isEnabled());
}

void RunTest::failingSaveLeavesWindowUsable()
{
    Form1Fixture f(1485.0);
    // A directory occupying the file's name makes the save fail without relying on permission
    // bits, which a privileged user would bypass.
    QVERIFY(QDir(f.Dir()).mkdir("result.bh"));
    TForm1& w = f.Window();
    ModalWatcher boxes;
    QuickRun(f, 19008);

    QCOMPARE(boxes.Boxes().size(), 1);
    QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("Dateizugriff verweigert"));
    QCOMPARE(boxes.Boxes()[0].icon, QMessageBox::Critical);
    // The new best stays in the window although it could not be written: 5891 is shown and kept in
    // memory, and only the file is missing.
    QCOMPARE(w.BestScore, 5891);
    QCOMPARE(w.Label_bestbefore->Caption(), QStringLiteral("Dein bestes Ergebnis: 5891 Kw @ 1485MHz"));
    QVERIFY(!w.Image1->isHidden());
    for (TSpeedButton* b : MainButtons(w))
        QVERIFY(b->isEnabled());
}

void RunTest::realRunDrawsScoresAndStores()
{
    Form1Fixture f(2096.0);
    // Set before the window is first requested, so that this run is recorded in a folder of its
    // own inside the fixture's directory.
    f.historyFolder = f.Dir() + QStringLiteral("/verlauf");
    TForm1& w = f.Window();
    w.show();
    // The isVisible() check after the run needs a window that is really shown, unlike the
    // isHidden() checks of the other tests.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    f.times = {50'000, 69'008};
    // The pixel positions and the fingerprint below hold for this size only, so a changed layout
    // fails here first, with a clear cause.
    QCOMPARE(w.Image1->size(), QSize(212, 193));
    QTest::mouseClick(w.Button1, Qt::LeftButton);

    QCOMPARE(w.Label_Blobbs->Caption(), QStringLiteral("5891"));
    QCOMPARE(w.Label2->Caption(), QStringLiteral("Lokales System (2096MHz): 5891 Punkte"));
    QCOMPARE(w.Label_bestbefore->Caption(), QStringLiteral("Dein bestes Ergebnis: 5891 Kw @ 2096MHz"));
    QVERIFY(w.Image1->isVisible());

    const QImage& picture = w.Image1->Picture().Image();
    QCOMPARE(picture.size(), QSize(212, 193));
    // The set's centre region is black, the far corner outside it white.
    QCOMPARE(picture.pixel(150, 105), qRgb(0, 0, 0));
    // This pixel belongs to a sample near c = -2.24 - 1.8i. Its square sum of about 8.2 exceeds 4
    // at the first step, and an odd count of 1 is left unpainted.
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
    // The same exact picture that the command line checks its drawings against.
    QCOMPARE(PictureFingerprint::Of(picture), PictureFingerprint::Benchmark());

    const auto stored = ResultFile(f.workingDirectory).LoadBestResult();
    QVERIFY(stored.has_value());
    QCOMPARE(stored->score, 5891);
    QCOMPARE(stored->clockMHz, 2096);

    // The run is in the history as well, marked exact only because its picture is.
    const std::vector<HistoryEntry> entries = HistoryFile(f.historyFolder).Load().entries;
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].source, HistoryEntry::Source::Window);
    QVERIFY(entries[0].Exact());
    QCOMPARE(entries[0].runs[0].score, 5891);
    QCOMPARE(entries[0].runs[0].elapsedMs, 19008);
    QCOMPARE(entries[0].conditions.clockMHz, 2096);

    // A run that draws some other picture is kept, but never as exact.
    w.Image1->resize(8, 6);
    // Again 19008 ms, the same time as in the first run, so the picture is what sets the two
    // entries apart.
    f.times = {100'000, 119'008};
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    const std::vector<HistoryEntry> after = HistoryFile(f.historyFolder).Load().entries;
    QCOMPARE(after.size(), std::size_t(2));
    // Entries load in the order they were added, so index 1 is the run on the small surface.
    QVERIFY(!after[1].Exact());
}

} // namespace kw::test

// Stands outside the namespace, hence the qualified class name.
KW_TEST_MAIN(kw::test::RunTest)
#include "RunTest.moc"
