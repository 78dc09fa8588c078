#include "platform/widgets/TGauge.h"

#include "platform/widgets/AccessibleWidgets.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

namespace kw {

TGauge::TGauge(QWidget* parent, QColor barColor) : QWidget(parent), barColor_(barColor)
{
    InstallAccessibleWidgets();
}

void TGauge::SetProgress(int value)
{
    value = std::clamp(value, 0, 100);
    if (value != progress_) {
        progress_ = value;
        update();
        // A screen reader learns the new value as it would from a progress bar.
        QAccessibleValueChangeEvent changed(this, progress_);
        QAccessible::updateAccessibility(&changed);
    }
}

QString TGauge::ProgressText() const
{
    return QString::number(progress_) + QLatin1Char('%');
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(frame);

    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int filled = inner.width() * progress_ / 100;
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    p.fillRect(bar, barColor_);

    // The percentage reads black on white and white on the bar.
    const QString text = ProgressText();
    p.setFont(font());
    p.setClipRect(inner);
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, text);
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, text);
}

} // namespace kw
