/*
 * Two arrow buttons step a bounded value that an optional line edit displays. Button clicks, and
 * the Up and Down keys that the event filter catches in the edit, go through StepUp and StepDown
 * to SetPosition, which clamps the value, shows it and announces a change. SetMin and SetMax end
 * there too, so the position follows a changed range. Text flows one way here: the position is
 * written to the edit and not read back.
 */
#include "platform/widgets/TUpDown.h"

#include "platform/widgets/AccessibleWidgets.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace kw {
namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setAccessibleName(name); // the arrow is its only caption
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // Held down, the button keeps stepping like the desktop's control.
    button->setAutoRepeat(true);
    return button;
}

} // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(ArrowButton(this, Qt::UpArrow, tr("Höher"))),
      down_(ArrowButton(this, Qt::DownArrow, tr("Niedriger")))
{
    InstallAccessibleWidgets();
    connect(up_, &QToolButton::clicked, this, &TUpDown::StepUp);
    connect(down_, &QToolButton::clicked, this, &TUpDown::StepDown);
}

void TUpDown::SetAssociate(QLineEdit* edit)
{
    // The old edit is released before the new one is taken, so its keys no longer come here. A
    // null edit just detaches.
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_) {
        associate_->installEventFilter(this);
        ShowPosition();
    }
}

void TUpDown::SetMin(int value)
{
    min_ = value;
    // A minimum above the maximum pulls the maximum along, because std::clamp requires min_ <=
    // max_. With a range of 0 to 10, SetMin(20) gives 20 to 20 and moves the position to 20.
    max_ = std::max(max_, min_);
    SetPosition(position_);
}

void TUpDown::SetMax(int value)
{
    max_ = value;
    min_ = std::min(min_, max_);
    SetPosition(position_);
}

void TUpDown::SetPosition(int value)
{
    const int before = position_;
    position_ = std::clamp(value, min_, max_);
    // Done even when the position stays the same, so that other text typed into the edit is
    // replaced by the real value.
    ShowPosition();
    if (position_ != before) {
        QAccessibleValueChangeEvent changed(this, position_);
        QAccessible::updateAccessibility(&changed);
    }
}

void TUpDown::StepUp()
{
    // Widened so that a step near the int limits cannot overflow before the clamp.
    SetPosition(int(std::min<long long>(static_cast<long long>(position_) + increment_, max_)));
}

void TUpDown::StepDown()
{
    // Widened like StepUp: from 3 with an increment of 5 and a minimum of 0, the difference of -2
    // is raised to 0.
    SetPosition(int(std::max<long long>(static_cast<long long>(position_) - increment_, min_)));
}

void TUpDown::ShowPosition()
{
    if (associate_)
        associate_->setText(QString::number(position_));
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled control lets the keys pass on to the edit; otherwise returning true for Up and
    // Down keeps the edit from handling them as well.
    if (watched == associate_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up) {
            StepUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            StepDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below, with no
    // gap.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

} // namespace kw
