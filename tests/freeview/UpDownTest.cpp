// The up-down control: clamped stepping without wrap-around, plain numbers in the
// associated edit, the arrow keys in that edit, and a click stepping up in the upper
// half and down in the lower.
#include "FreeViewTests.h"

#include "platform/widgets/TUpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace kw::test {
namespace {

// The free view's settings: 1 to 1000 in steps of 10, starting at 1.
struct Fixture {
    Fixture()
    {
        updown.SetMin(1);
        updown.SetMax(1000);
        updown.SetIncrement(10);
        updown.SetPosition(1);
        updown.SetAssociate(&edit);
    }
    QWidget parent;
    QLineEdit edit{&parent};
    TUpDown updown{&parent};
};

} // namespace

class UpDownTest : public QObject {
    Q_OBJECT

private slots:
    void stepsUpAndStopsAtMax();
    void stepsDownAndStopsAtMin();
    void arrowButtonsAndKeysStep();
    void aClickStepsByTheHalfItHits_data();
    void aClickStepsByTheHalfItHits();
};

void UpDownTest::stepsUpAndStopsAtMax()
{
    Fixture f;
    QCOMPARE(f.edit.text(), QStringLiteral("1"));
    for (int expected = 11; expected <= 991; expected += 10) {
        f.updown.StepUp();
        QCOMPARE(f.updown.Position(), expected);
        QCOMPARE(f.edit.text(), QString::number(expected));
    }
    f.updown.StepUp();
    QCOMPARE(f.edit.text(), QStringLiteral("1000")); // no thousands separator
    f.updown.StepUp();
    QCOMPARE(f.updown.Position(), 1000); // no wrap to the minimum
    QCOMPARE(f.edit.text(), QStringLiteral("1000"));
}

void UpDownTest::stepsDownAndStopsAtMin()
{
    Fixture f;
    f.updown.StepDown();
    QCOMPARE(f.updown.Position(), 1); // no wrap to the maximum

    f.updown.SetPosition(1000);
    for (int expected = 990; expected >= 10; expected -= 10) {
        f.updown.StepDown();
        QCOMPARE(f.updown.Position(), expected);
    }
    f.updown.StepDown();
    QCOMPARE(f.updown.Position(), 1);
    QCOMPARE(f.edit.text(), QStringLiteral("1"));
}

void UpDownTest::arrowButtonsAndKeysStep()
{
    Fixture f;
    f.parent.show();
    QTest::mouseClick(f.updown.UpButton(), Qt::LeftButton);
    QCOMPARE(f.edit.text(), QStringLiteral("11"));
    QTest::keyClick(&f.edit, Qt::Key_Up);
    QCOMPARE(f.edit.text(), QStringLiteral("21"));
    QTest::keyClick(&f.edit, Qt::Key_Down);
    QTest::mouseClick(f.updown.DownButton(), Qt::LeftButton);
    QCOMPARE(f.edit.text(), QStringLiteral("1"));
    QCOMPARE(f.updown.Position(), 1);
}

void UpDownTest::aClickStepsByTheHalfItHits_data()
{
    // The free view's control, 17 by 21 pixels: the upper ten rows step up, the rest down.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::newRow("top row") << 0 << 510;
    QTest::newRow("last row of the upper half") << 9 << 510;
    QTest::newRow("first row of the lower half") << 10 << 490;
    QTest::newRow("bottom row") << 20 << 490;
}

void UpDownTest::aClickStepsByTheHalfItHits()
{
    QFETCH(int, row);
    QFETCH(int, position);
    Fixture f;
    f.updown.setGeometry(113, 12, 17, 21);
    f.updown.SetPosition(500);
    f.parent.show();
    const QPoint at(8, row);
    QWidget* hit = f.updown.childAt(at);
    QVERIFY2(hit, "no arrow there");
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&f.updown, at));
    QCOMPARE(f.updown.Position(), position);
    QCOMPARE(f.edit.text(), QString::number(position));
}

std::unique_ptr<QObject> MakeUpDownTest()
{
    return std::make_unique<UpDownTest>();
}

} // namespace kw::test

#include "UpDownTest.moc"
