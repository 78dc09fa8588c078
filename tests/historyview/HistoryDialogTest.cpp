// The history dialog as a user meets it: a fixture history shown as table and chart with
// the marks of changed conditions, damaged files told in a box, two chosen entries
// compared, a chosen one sent from the window's mail panel sender; the table's changes in
// per cent with their sign, and its columns of figures aligned right.
#include "AccessibleProbe.h"
#include "Form1Fixture.h"
#include "ModalWatcher.h"
#include "TestMain.h"
#include "TextFit.h"

#include "app/TForm1.h"
#include "history/HistoryFile.h"
#include "history/HistoryChart.h"
#include "historyview/HistoryChartView.h"
#include "historyview/HistoryDialog.h"
#include "historyview/HistoryTableModel.h"
#include "language/Translations.h"
#include "platform/widgets/TSpeedButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimeZone>
#include <QtTest>

#include <sys/stat.h>

namespace kw::test {
namespace {

// Drives HistoryDialog over small history files in temporary folders and reads the result back
// through its model, labels, chart and comparison text. Entry and WriteFixture make the known
// history; Cell and ShownTip read the table as a user would. The usual path is to write the file,
// build the dialog on its folder and call Load, with a ModalWatcher set up before a step that may
// open a box. The tests that send an entry or run a measurement go through TForm1 instead, whose
// history button opens the dialog. Rows of the model count from 0, while Choose takes the entry
// numbers, which count from 1.
HistoryEntry Entry(int day, std::vector<std::int32_t> scores, const QString& governor)
{
    HistoryEntry entry;
    entry.time = QDateTime(QDate(2026, 12, day), QTime(18, 0), QTimeZone::utc());
    entry.source = HistoryEntry::Source::CommandLine;
    for (const std::int32_t score : scores)
        entry.runs.push_back({25000, score, true});
    entry.conditions.processorModel = QStringLiteral("AMD Ryzen 5 5600X");
    entry.conditions.governor = governor;
    entry.conditions.clockMHz = 3700;
    entry.conditions.version = QStringLiteral("1.0.0");
    return entry;
}

// Three runs a side on two days, then the governor changed and the score jumped.
void WriteFixture(const QString& folder)
{
    const HistoryFile file(folder);
    // The medians are 10000, 10010 and 11000. From these follow the figures the tests expect:
    // 10010 / 10000 is +0.1 %, 11000 / 10010 is +9.9 % and 11000 / 10000 is +10.0 %.
    file.Append(Entry(1, {10000, 10040, 9960}, QStringLiteral("powersave")));
    file.Append(Entry(2, {10010, 10050, 9970}, QStringLiteral("powersave")));
    file.Append(Entry(3, {11000, 11040, 10960}, QStringLiteral("performance")));
}

QString Cell(const HistoryDialog& d, int row, int column)
{
    return d.Model().index(row, column).data().toString();
}

// A cell's tip as a reader sees it: Qt takes a tip for rich text where it looks like it.
QString ShownTip(const HistoryDialog& d, int row, int column)
{
    const QString tip = d.Model().index(row, column).data(Qt::ToolTipRole).toString();
    // A tip that is taken for rich text is rendered first, so markup that was escaped comes back
    // as it was written. A tip taken for plain text is shown with its escapes, so it is returned
    // untouched.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, initTestCase before the rest.
// A slot ending in _data is no test itself: it fills the table of rows for the slot of the same
// name, which then runs once for each row. The class stands in a source file and has Q_OBJECT, so
// the moc output has to be included at the end of it.
class HistoryDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The expected texts are German, with a dot between the thousands and a comma before the
    // decimals. Without this default they would depend on the locale of the machine that runs the
    // test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void showsRunsChangesAndMarks();
    void changesShowTheirSign_data();
    void changesShowTheirSign();
    void columnsAreNamedAndFiguresAlignRight_data();
    void columnsAreNamedAndFiguresAlignRight();
    void damagedFilesAreToldAndNothingIsLost_data();
    void damagedFilesAreToldAndNothingIsLost();
    void aHeaderAloneOrAPipeNeitherCrashesNorHangs_data();
    void aHeaderAloneOrAPipeNeitherCrashesNorHangs();
    void twoChosenEntriesAreCompared();
    void aChosenEntryIsSentFromTheWindow();
    void sendingWithoutSenderOpensTheMailPanel();
    void theOpenDialogShowsANewRunWithItsMachine();
    void markupInTheHistoryIsShownAsWritten();
    void tabLeavesTheTableAndReachesEveryPart();
    void theComparisonGrowsWithTheDialogInAFixedPitch();
    void theTableAndTheChartNameTheSameLetter();
    void datesAndNumbersFollowTheRegion_data();
    void datesAndNumbersFollowTheRegion();
};

void HistoryDialogTest::showsRunsChangesAndMarks()
{
    QTemporaryDir dir;
    WriteFixture(dir.path());
    HistoryDialog d(dir.path(), {});
    d.show();
    // The watcher has to exist before Load, because a box opened in there holds up the call until
    // it is answered.
    ModalWatcher boxes;
    d.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(boxes.Boxes().isEmpty());

    QCOMPARE(d.Model().rowCount(), 3);
    // Row 2 is entry 3, and the dot groups thousands: the score is eleven thousand, the median of
    // 10960, 11000 and 11040.
    QCOMPARE(Cell(d, 2, HistoryTableModel::Score), QStringLiteral("11.000"));
    QCOMPARE(Cell(d, 1, HistoryTableModel::FromPrevious), QStringLiteral("+0,1 %"));
    QCOMPARE(Cell(d, 2, HistoryTableModel::FromFirst), QStringLiteral("+10,0 %"));
    // The jump is explained by the one changed condition, and only where it changed.
    QVERIFY(Cell(d, 1, HistoryTableModel::Changes).isEmpty());
    QVERIFY2(Cell(d, 2, HistoryTableModel::Changes).contains(QStringLiteral("powersave → performance")),
             qPrintable(Cell(d, 2, HistoryTableModel::Changes)));
    QVERIFY2(d.Summary()->text().contains(QStringLiteral("+9,9 % zum vorigen, +10,0 % zum ersten")),
             qPrintable(d.Summary()->text()));

    // The chart is the command line's: a dashed red mark stands where the governor changed.
    const QImage chart = d.Chart()->grab().toImage();
    int red = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QColor c = chart.pixelColor(x, y);
            // The comparison adds 1 for each clearly red pixel. A dashed line has gaps and may
            // have soft edges, so the test counts over the whole picture and asks for more than
            // five, without relying on one position.
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    QVERIFY2(red > 5, qPrintable(QString::number(red)));

    QCOMPARE(d.Tabs()->count(), 2); // the history and the references
    // Each visible table, graphic, text field and button needs a name, or a screen reader could
    // announce no more than its role. On failure the number of the role is printed, as there is no
    // name to print.
    for (const AccessibleNode& node : VisibleAccessibles(d))
        if (node.role == QAccessible::Table || node.role == QAccessible::Graphic
            || node.role == QAccessible::EditableText || node.role == QAccessible::Button)
            QVERIFY2(!node.name.isEmpty(), qPrintable(QString::number(int(node.role))));
    QCOMPARE(Accessible(d.Table()).name, QStringLiteral("Läufe"));
    QCOMPARE(Accessible(d.Chart()).name, QStringLiteral("Punkte je Eintrag"));
    const QStringList problems = TextFitProblems(d, DeclaredFontFamily);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void HistoryDialogTest::changesShowTheirSign_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0.0 << "0,0 %";
    QTest::newRow("up") << 0.1 << "+0,1 %";
    QTest::newRow("down") << -0.1 << "-0,1 %";
    // The sign follows the value before rounding: 0.04 shows as 0,0 at one decimal but keeps its
    // plus, while an exact 0.0 has no sign.
    QTest::newRow("up, rounded to none") << 0.04 << "+0,0 %";
}

void HistoryDialogTest::changesShowTheirSign()
{
    QFETCH(double, percent);
    QFETCH(QString, shown);
    QCOMPARE(HistoryTableModel::PercentText(percent), shown);
    // No value gives an empty text and not a zero, so a missing comparison cannot be read as "no
    // change".
    QVERIFY(HistoryTableModel::PercentText(std::nullopt).isEmpty());
}

void HistoryDialogTest::columnsAreNamedAndFiguresAlignRight_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("right");
    // The header serves twice, as the name of the row in the test's output and as the expected
    // text. It is decoded as UTF-8 because one of the headers has an umlaut.
    const auto row = [](int column, const char* header, bool right) {
        QTest::newRow(header) << column << QString::fromUtf8(header) << right;
    };
    row(HistoryTableModel::Number, "Nr.", true);
    row(HistoryTableModel::Time, "Zeit", false);
    row(HistoryTableModel::Source, "Quelle", false);
    row(HistoryTableModel::Score, "Kw", true);
    row(HistoryTableModel::Clock, "Takt", true);
    row(HistoryTableModel::Exact, "Exakt", true);
    row(HistoryTableModel::FromPrevious, "zum vorigen", true);
    row(HistoryTableModel::FromFirst, "zum ersten", true);
    row(HistoryTableModel::Processor, "Prozessor", false);
    row(HistoryTableModel::Changes, "Geänderte Bedingungen", false);
}

void HistoryDialogTest::columnsAreNamedAndFiguresAlignRight()
{
    QFETCH(int, column);
    QFETCH(QString, header);
    QFETCH(bool, right);
    HistoryTableModel model;
    // Two entries with different governors, so that row 1 has an entry before it to be compared
    // with and a changed condition to show. The model is filled directly here, without a dialog or
    // a file.
    model.SetHistory(
        {Entry(1, {10000}, QStringLiteral("powersave")), Entry(2, {10100}, QStringLiteral("performance"))});
    QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), header);
    // Columns of text are expected to give no alignment at all, an invalid QVariant, which leaves
    // the choice to the view. Only the columns of figures answer this role with a value.
    const QVariant alignment = model.index(1, column).data(Qt::TextAlignmentRole);
    if (right)
        QCOMPARE(alignment.value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    else
        QVERIFY(!alignment.isValid());
}

void HistoryDialogTest::damagedFilesAreToldAndNothingIsLost_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("told");        // a part of the box's text
    QTest::addColumn<bool>("keptInPlace");    // otherwise kept in a file set aside
    QTest::addColumn<int>("boxesAfterAgain"); // a notice is told once; a history it cannot read, at each load
    // After the first load the file no longer stands in the history's place, so the second load
    // finds nothing to tell and the count stays at one box.
    QTest::newRow("foreign file set aside")
        << QByteArray("\x89PNG\r\n\x1a\n garbage") << 0 << "beschädigt" << false << 1;
    // The file stays where it is and cannot be read at the second load either, so a second box
    // comes.
    QTest::newRow("newer format left alone")
        << QByteArray("{\"kringelwert_history\":2}\n{\"future\":true}\n") << 0 << "neuere Format" << true << 2;
    // The last line breaks off after its key. The good line before it still has to become a row,
    // and the file keeps its damaged line.
    QTest::newRow("one damaged line skipped")
        << QByteArray("{\"kringelwert_history\":1}\n") + Entry(1, {9000}, "powersave").Line() + "\n{\"time\":\n"
        << 1 << "unlesbar" << true << 1;
}

void HistoryDialogTest::damagedFilesAreToldAndNothingIsLost()
{
    QFETCH(QByteArray, content);
    QFETCH(int, rows);
    QFETCH(QString, told);
    QFETCH(bool, keptInPlace);
    QFETCH(int, boxesAfterAgain);
    QTemporaryDir dir;
    // Used only for the path: the content is written raw, past HistoryFile, as Append would write
    // well-formed lines.
    const HistoryFile file(dir.path());
    QFile raw(file.Path());
    QVERIFY(raw.open(QIODevice::WriteOnly));
    raw.write(content);
    raw.close();

    HistoryDialog d(dir.path(), {});
    d.show();
    ModalWatcher boxes;
    d.Load();
    // The watcher goes on collecting through both loads, so the count here is 1 and the one at the
    // end is the sum of the two loads.
    QTRY_COMPARE(boxes.Boxes().size(), 1);
    QVERIFY2(boxes.Boxes()[0].text.contains(told), qPrintable(boxes.Boxes()[0].text));
    QCOMPARE(d.Model().rowCount(), rows);
    QStringList holding; // the files that still hold every byte
    for (const QFileInfo& info : QDir(dir.path()).entryInfoList(QDir::Files)) {
        QFile kept(info.filePath());
        if (kept.open(QIODevice::ReadOnly) && kept.readAll() == content)
            holding << info.fileName();
    }
    // Exactly one file in the folder holds the original bytes, so the content is neither lost nor
    // doubled. Its name then tells whether it was left in place or set aside.
    QCOMPARE(holding.size(), 1);
    QCOMPARE(holding[0] == QLatin1String(HistoryFile::FileName), keptInPlace);

    // Loaded again, as after each run: the same notice, or none once the file is set aside, is
    // told no more (a box waits for its answer, so every box has come when Load returns).
    d.Load();
    QCOMPARE(boxes.Boxes().size(), boxesAfterAgain);
}

void HistoryDialogTest::aHeaderAloneOrAPipeNeitherCrashesNorHangs_data()
{
    QTest::addColumn<QByteArray>("header"); // the file's content; empty: a named pipe
    QTest::addColumn<QString>("told");      // a part of the box's text; empty: no box
    // A last line without its line end is accepted like a finished one: the header alone gives no
    // box and no rows.
    QTest::newRow("header alone") << QByteArray("{\"kringelwert_history\":1}") << QString();
    QTest::newRow("header alone with its line end") << QByteArray("{\"kringelwert_history\":1}\n") << QString();
    QTest::newRow("named pipe") << QByteArray()
                                << QStringLiteral("keine gewöhnliche Datei, sondern eine benannte Pipe");
}

// The dialog opens on the window's thread: a pipe in the history's place must not block it,
// and a history of its header alone is an empty one.
void HistoryDialogTest::aHeaderAloneOrAPipeNeitherCrashesNorHangs()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const HistoryFile file(dir.path());
    if (header.isEmpty()) {
        // Nobody opens the other end of the pipe. An ordinary blocking open for reading would wait
        // for a writer that never comes, and the test would hang here instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(file.Path()).constData(), 0600), 0);
    } else {
        QFile raw(file.Path());
        // The file object ends with this block and is closed by that, so the bytes are on disk
        // before the dialog loads them.
        QVERIFY(raw.open(QIODevice::WriteOnly) && raw.write(header) == header.size());
    }

    HistoryDialog d(dir.path(), {});
    d.show();
    ModalWatcher boxes;
    d.Load();
    if (told.isEmpty()) {
        // The absence of a box cannot be waited for as its arrival can, so the test gives a late
        // one a short time to show up before it counts.
        QTest::qWait(50);
        QCOMPARE(boxes.Boxes().size(), 0);
    } else {
        QTRY_COMPARE(boxes.Boxes().size(), 1);
        QVERIFY2(boxes.Boxes()[0].text.contains(told), qPrintable(boxes.Boxes()[0].text));
    }
    QCOMPARE(d.Model().rowCount(), 0);
    // Nothing set aside: the file is the history's, or no file at all.
    QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*beschaedigt*")}, QDir::AllEntries | QDir::System).isEmpty());
    // Only the regular file is read back. Opening the pipe for reading would block the test
    // itself.
    if (!header.isEmpty()) {
        QFile raw(file.Path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(), header);
    }
}

void HistoryDialogTest::twoChosenEntriesAreCompared()
{
    QTemporaryDir dir;
    WriteFixture(dir.path());
    // The sender does nothing: the test looks at whether the button is enabled and never clicks
    // it.
    HistoryDialog d(dir.path(), [](const HistoryEntry&, int) {});
    d.Load();

    // These are entry numbers, so rows 1 and 2. The runs do not overlap: entry 2 reaches 10050 at
    // most and entry 3 starts at 10960, which is why B counts as faster.
    d.Choose({2, 3});
    const QString text = d.ComparisonText()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("B ist schneller als A")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("performance")), qPrintable(text)); // the condition that differs
    // Sending takes a single entry, so the button is off while two are chosen and comes back below
    // with one.
    QVERIFY(!d.SendButton()->isEnabled());

    // The medians are 10 apart, while the runs of each side spread over 80: 9960 to 10040 against
    // 9970 to 10050.
    d.Choose({1, 2}); // a day apart, same conditions: within the noise
    QVERIFY2(!d.ComparisonText()->toPlainText().contains(QStringLiteral("schneller")),
             qPrintable(d.ComparisonText()->toPlainText()));

    // Going back to one entry must also clear the old comparison, or it would stand beside a
    // choice it does not belong to.
    d.Choose({3});
    QVERIFY(d.ComparisonText()->toPlainText().isEmpty());
    QVERIFY(d.SendButton()->isEnabled());
}

void HistoryDialogTest::aChosenEntryIsSentFromTheWindow()
{
    Form1Fixture f;
    f.historyFolder = f.Dir();
    WriteFixture(f.historyFolder);
    TForm1& w = f.Window();
    // The dialog has no sender fields of its own in this test; the name and address typed here are
    // the ones expected in the recorded call.
    w.Edit_nick->setText(QStringLiteral("Kalle"));
    w.Edit_mail->setText(QStringLiteral("kalle@example.de"));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    w.SpeedButton_history->click();
    // The pointer is tested first, so a dialog that was not opened fails the check instead of
    // crashing it.
    QVERIFY(w.HistoryView && w.HistoryView->isVisible());
    QCOMPARE(w.HistoryView->Model().rowCount(), 3);
    w.HistoryView->Choose({3});
    ModalWatcher boxes;
    w.HistoryView->SendButton()->click();

    QCOMPARE(f.transport.calls.size(), 1);
    const RecordingTransport::Call& call = f.transport.calls[0];
    QCOMPARE(call.fromName, QByteArray("Kalle"));
    QCOMPARE(call.fromAddress, QByteArray("kalle@example.de"));
    QCOMPARE(call.nFileCount, 2u);
    // The box after sending names the entry by its number, so the user can tell which of the rows
    // went out.
    QTRY_COMPARE(boxes.Boxes().size(), 1);
    QVERIFY2(boxes.Boxes()[0].text.contains(QStringLiteral("Eintrag 3")), qPrintable(boxes.Boxes()[0].text));
}

void HistoryDialogTest::sendingWithoutSenderOpensTheMailPanel()
{
    Form1Fixture f;
    f.historyFolder = f.Dir();
    WriteFixture(f.historyFolder);
    TForm1& w = f.Window();
    w.show();
    w.SpeedButton_history->click();
    w.HistoryView->Choose({1});
    ModalWatcher boxes;
    w.HistoryView->SendButton()->click();

    // Nick and mail are left as the fixture has them, unlike in the test before. The click must
    // then send nothing, tell so in one box and show the panel where the sender is entered.
    QVERIFY(f.transport.calls.isEmpty());
    QTRY_COMPARE(boxes.Boxes().size(), 1);
    QVERIFY(w.GroupBox_mail->isVisible());
}

// A run of the window while the dialog is open appears in it at once, with the machine
// state read for it: the model in its column, the change of model marked, the rest in the tip.
void HistoryDialogTest::theOpenDialogShowsANewRunWithItsMachine()
{
    Form1Fixture f(2096.0);
    f.historyFolder = f.Dir() + QStringLiteral("/verlauf");
    WriteFixture(f.historyFolder);
    QTemporaryDir root;
    // A small copy of the Linux files for processor, governor and kernel, set up below a temporary
    // folder. With it the machine state read for the run is the same on whatever computer the test
    // runs.
    for (const auto& [path, content] : std::initializer_list<std::pair<QString, QByteArray>>{
             {"proc/cpuinfo", "processor\t: 0\nmodel name\t: Test  CPU 3000\n"},
             {"sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "powersave\n"},
             {"proc/sys/kernel/osrelease", "6.1.0-test-amd64\n"}}) {
        // QFile creates a file but not the folders above it, so these have to be made first.
        QDir().mkpath(QFileInfo(root.filePath(path)).path());
        QFile file(root.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    f.systemRoot = root.path();
    TForm1& w = f.Window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.SpeedButton_history->click();
    QCOMPARE(w.HistoryView->Model().rowCount(), 3);

    // The two values lie 19'008 apart, and so do those given for the second run further down.
    f.times = {50'000, 69'008};
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    const HistoryDialog& d = *w.HistoryView;
    // Checked without waiting: the run, its entry in the file and the reload of the open dialog
    // are expected to be done when the click returns.
    QCOMPARE(d.Model().rowCount(), 4);
    QCOMPARE(Cell(d, 3, HistoryTableModel::Score), QStringLiteral("5.891"));
    QCOMPARE(Cell(d, 3, HistoryTableModel::Source), QStringLiteral("Fenster"));
    // The two spaces of the model name are kept, as they stand in the cpuinfo file above.
    QCOMPARE(Cell(d, 3, HistoryTableModel::Processor), QStringLiteral("Test  CPU 3000"));
    QVERIFY2(Cell(d, 3, HistoryTableModel::Changes).contains(QStringLiteral("AMD Ryzen 5 5600X → Test  CPU 3000")),
             qPrintable(Cell(d, 3, HistoryTableModel::Changes)));
    const QString tip = ShownTip(d, 3, HistoryTableModel::Time);
    // Rich text folds a run of spaces into one unless told otherwise, so the first part also shows
    // that the tip keeps both spaces of the model.
    for (const char* part : {"Prozessor: Test  CPU 3000", "Taktregler: powersave", "Kernel: 6.1.0-test-amd64"})
        QVERIFY2(tip.contains(QString::fromLatin1(part)), qPrintable(tip));
    QVERIFY2(d.Summary()->text().startsWith(QStringLiteral("4 Eintr")), qPrintable(d.Summary()->text()));

    // A closed dialog is not read after a run; it reads the history when opened again.
    w.HistoryView->close();
    f.times = {100'000, 119'008};
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    QCOMPARE(w.HistoryView->Model().rowCount(), 4);
    w.SpeedButton_history->click();
    QCOMPARE(w.HistoryView->Model().rowCount(), 5);
}

void HistoryDialogTest::markupInTheHistoryIsShownAsWritten()
{
    QTemporaryDir dir;
    const QString model = QStringLiteral("<b>fett</b> <font size=7 color=red>GROSS</font> <img src='/tmp/x.png'>");
    // The &amp; in the text must come out as these five characters. Unescaped rich text would show
    // a lone ampersand, and escaping twice would show more than was written.
    const QString governor = QStringLiteral("<a href=https://example.org/>Link</a> &amp;");
    const HistoryFile file(dir.path());
    // The first entry has a plain governor, so the second one's markup also appears as a changed
    // condition and is tested in that column too.
    HistoryEntry entry = Entry(1, {10000}, QStringLiteral("powersave"));
    file.Append(entry);
    entry = Entry(2, {10000}, governor);
    entry.conditions.processorModel = model;
    file.Append(entry);
    HistoryDialog d(dir.path(), {});
    d.show();
    d.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(Cell(d, 1, HistoryTableModel::Processor), model);
    QVERIFY2(Cell(d, 1, HistoryTableModel::Changes).contains(QStringLiteral("powersave → ") + governor),
             qPrintable(Cell(d, 1, HistoryTableModel::Changes)));
    for (const QString& part : {QStringLiteral("Prozessor: ") + model, QStringLiteral("Taktregler: ") + governor})
        QVERIFY2(ShownTip(d, 1, HistoryTableModel::Time).contains(part), qPrintable(ShownTip(d, 1, 0)));
    // A QLabel guesses the format of its text by default and would render markup from a history;
    // the fixed plain format rules that out.
    QCOMPARE(d.Summary()->textFormat(), Qt::PlainText);
}

// The keyboard path as a screen reader follows it: from a cell of the table, Tab reaches the
// comparison, the buttons and the tabs, and comes round to the table again.
void HistoryDialogTest::tabLeavesTheTableAndReachesEveryPart()
{
    QTemporaryDir dir;
    WriteFixture(dir.path());
    HistoryDialog d(dir.path(), [](const HistoryEntry&, int) {});
    d.show();
    d.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // A disabled button is skipped by Tab, so an entry is chosen first to bring the send button
    // into the path.
    d.Choose({1});
    QVERIFY(d.SendButton()->isEnabled());
    // A table view by default uses Tab to step from cell to cell, which would keep the keyboard
    // inside it. The path below is complete only if Tab leaves the table.
    d.Table()->setFocus();
    QTRY_VERIFY(d.Table()->hasFocus());

    QStringList path;
    bool backAtTheTable = false;
    // The limit of 20 presses ends the loop when the focus never comes round, and the check after
    // it then prints the path that was taken.
    for (int press = 0; press < 20 && !backAtTheTable; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        const AccessibleNode node = Accessible(focus);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus);
        QVERIFY(face && face->state().focused);
        // A widget without an accessible name is listed by its class, which is why QTabBar is one
        // of the texts accepted below.
        path << (node.name.isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : node.name);
        backAtTheTable = focus == d.Table();
    }
    const QString shown = path.join(QStringLiteral(" → "));
    QVERIFY2(backAtTheTable, qPrintable(shown));
    // The path is a list, so contains looks for a whole entry: a longer name with this word in it
    // would not count.
    for (const QString& part : {QStringLiteral("Vergleich"), QStringLiteral("Senden")})
        QVERIFY2(path.contains(part), qPrintable(part + QStringLiteral(" not on the way: ") + shown));
    // Qt's own button: German where Qt's translation is installed.
    QVERIFY2(path.contains(QStringLiteral("Close")) || path.contains(QStringLiteral("Schließen")), qPrintable(shown));
    QVERIFY2(path.contains(QStringLiteral("QTabBar")) || path.contains(QStringLiteral("Verlauf")), qPrintable(shown));
}

void HistoryDialogTest::theComparisonGrowsWithTheDialogInAFixedPitch()
{
    QTemporaryDir dir;
    WriteFixture(dir.path());
    HistoryDialog d(dir.path(), {});
    d.show();
    d.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const int opened = d.ComparisonText()->height();
    // Of the 400 added pixels, a fifth is 80, the least the comparison must gain.
    d.resize(d.width(), d.height() + 400);
    // A fifth of the added height at least: the differing conditions show without scrolling.
    QTRY_VERIFY2(d.ComparisonText()->height() - opened >= 80,
                 qPrintable(QStringLiteral("%1 → %2").arg(opened).arg(d.ComparisonText()->height())));
    // QFontInfo describes the font really in use, while the QFont may only be a request. The
    // widths below prove it again by measuring: four narrow letters take the same room as four
    // wide ones.
    QVERIFY(QFontInfo(d.ComparisonText()->font()).fixedPitch());
    const QFontMetrics metrics(d.ComparisonText()->font());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
}

void HistoryDialogTest::theTableAndTheChartNameTheSameLetter()
{
    QTemporaryDir dir;
    WriteFixture(dir.path());
    HistoryDialog d(dir.path(), {});
    // A fixed size, so that the distances in pixels checked further down do not depend on the
    // dialog's own first size.
    d.resize(760, 620);
    d.show();
    d.Load();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY2(Cell(d, 2, HistoryTableModel::Changes).startsWith(QStringLiteral("A: ")),
             qPrintable(Cell(d, 2, HistoryTableModel::Changes)));
    // The tip at the dashed mark names the letter and what changed; away from it, none.
    const int markX = int(std::lround(HistoryChart::PointX(QRectF(d.Chart()->rect()), 3, 2)));
    // Two pixels beside the mark still counts as at the mark, so the mouse need not hit the thin
    // line exactly; forty pixels beside it does not.
    const QString tip = d.Chart()->MarkTipAt(QPoint(markX - 2, d.Chart()->height() / 2));
    QVERIFY2(tip.startsWith(QStringLiteral("A: ")) && tip.contains(QStringLiteral("powersave → performance")),
             qPrintable(tip));
    QVERIFY(d.Chart()->MarkTipAt(QPoint(markX - 40, d.Chart()->height() / 2)).isEmpty());
}

void HistoryDialogTest::datesAndNumbersFollowTheRegion_data()
{
    QTest::addColumn<QStringList>("environment");
    // The shape that matters (the order of day and month, the separators); the rest of a
    // format is the CLDR's and changes between Qt versions.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("number");
    // The entry is of 3 January 2027, so day and month differ and a swapped order shows: 1/3/27
    // here against 03/01/2027 in the next row.
    QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"} << QStringLiteral("^1/3/27.*[AP]M$")
                           << QStringLiteral("^30,099$");
    QTest::newRow("en_GB") << QStringList{"LANG=en_GB.UTF-8"} << QStringLiteral("^03/01/2027 \\d\\d:\\d\\d$")
                           << QStringLiteral("^30,099$");
    QTest::newRow("de_DE") << QStringList{"LANG=de_DE.UTF-8"} << QStringLiteral("^03\\.01\\.27 \\d\\d:\\d\\d$")
                           << QStringLiteral("^30\\.099$");
    // Qt 6.4 groups with ', newer CLDRs with ’.
    QTest::newRow("de_CH") << QStringList{"LANG=de_CH.UTF-8"} << QStringLiteral("^03\\.01\\.27 \\d\\d:\\d\\d$")
                           << QStringLiteral("^30['’]099$");
    // LC_ALL wins over LANG: the date has the British slashes and four-digit year, not the German
    // dots.
    QTest::newRow("LC_ALL over LANG") << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=en_GB.UTF-8"}
                                      << QStringLiteral("^03/01/2027 ") << QStringLiteral("^30,099$");
    // Each of the two variables rules its own part only: a British date stands beside a number
    // grouped the Swiss way.
    QTest::newRow("LC_TIME and LC_NUMERIC apart")
        << QStringList{"LANG=en_US.UTF-8", "LC_TIME=en_GB.UTF-8", "LC_NUMERIC=de_CH.UTF-8"}
        << QStringLiteral("^03/01/2027 ") << QStringLiteral("^30['’]099$");
    // C and POSIX name no region, so the date falls back to that of English itself, month first,
    // and not to the British one from LANG.
    QTest::newRow("C leaves the language's own") << QStringList{"LANG=en_GB.UTF-8", "LC_NUMERIC=C", "LC_TIME=POSIX"}
                                                 << QStringLiteral("^1/3/27") << QStringLiteral("^30,099$");
}

void HistoryDialogTest::datesAndNumbersFollowTheRegion()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, date);
    QFETCH(QString, number);
    // Starts out empty, so the variables of the process that runs the test do not reach the choice
    // of language and region.
    QProcessEnvironment variables;
    for (const QString& pair : environment)
        variables.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    const Language language = LanguageChoice::FromEnvironment(variables);
    QStringList warnings;
    // Held in a variable to the end of the test, so it is alive while the dialog is built, loaded
    // and read. Its warnings are collected, as a missing translation would otherwise go unnoticed.
    const Translations translations(
        language, Translations::Sources::Installed(), [&](const QString& line) { warnings << line; },
        Region::FromEnvironment(variables, language));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

    QTemporaryDir dir;
    // With a single run the median is the score itself, 30099, large enough to need a thousands
    // separator.
    HistoryEntry entry = Entry(1, {30099}, QStringLiteral("performance"));
    // Noon in UTC is the 3rd wherever the test runs.
    entry.time = QDateTime(QDate(2027, 1, 3), QTime(12, 0), QTimeZone::utc());
    HistoryFile(dir.path()).Append(entry);
    HistoryDialog d(dir.path(), {});
    d.Load();
    const QString time = Cell(d, 0, HistoryTableModel::Time);
    QVERIFY2(QRegularExpression(date).match(time).hasMatch(), qPrintable(time));
    const QString score = Cell(d, 0, HistoryTableModel::Score);
    QVERIFY2(QRegularExpression(number).match(score).hasMatch(), qPrintable(score));
}

} // namespace kw::test

KW_TEST_MAIN(kw::test::HistoryDialogTest)
#include "HistoryDialogTest.moc"
