// An up-down control: two small arrow buttons that step a number between a lower and an
// upper bound and write it into an associated edit. The arrow keys in that edit step it
// as well.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kw {

class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent);

    // The edit that shows the position; it receives the plain number at once and after
    // every step. nullptr detaches.
    void SetAssociate(QLineEdit* edit);
    QLineEdit* Associate() const { return associate_; }

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    int Position() const { return position_; }
    // Held within Min and Max.
    void SetPosition(int value);

    // One step up or down; a step past a bound stops at the bound, it never wraps round.
    void StepUp();
    void StepDown();

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPosition();

    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int position_ = 0;
};

} // namespace kw
