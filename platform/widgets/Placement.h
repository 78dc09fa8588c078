// Placing controls at their design positions, in pixels relative to the parent, and
// windows in the middle of their screen.
#pragma once

class QWidget;

namespace kw {

template <typename Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

// For controls that size themselves, such as labels.
template <typename Widget>
Widget* PlaceAt(Widget* widget, int left, int top)
{
    widget->move(left, top);
    return widget;
}

// Centres a top-level window, frame included, on the available area of its screen.
void CentreOnScreen(QWidget& window);

} // namespace kw
