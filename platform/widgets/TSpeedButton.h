// A flat button with a glyph left of its caption. It looks flat until the mouse is
// over it and never takes the keyboard focus.
#pragma once

#include <QPixmap>
#include <QToolButton>

namespace kw {

class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    TSpeedButton(QWidget* parent, const QString& caption, const QPixmap& glyph);
};

} // namespace kw
