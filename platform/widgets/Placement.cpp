/*
 * Centres a window by its outer frame; one without a screen stays where it is.
 */
#include "platform/widgets/Placement.h"

#include <QScreen>
#include <QWidget>

namespace kw {

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect outer = window.frameGeometry();
    // In an area 1920 pixels wide from 0, center() is at 959, so a 400-pixel frame starts at 759.
    window.move(area.center() - QPoint(outer.width() / 2, outer.height() / 2) + (window.pos() - outer.topLeft()));
}

} // namespace kw
