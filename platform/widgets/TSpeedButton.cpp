#include "platform/widgets/TSpeedButton.h"

#include <QIcon>

namespace kw {

TSpeedButton::TSpeedButton(QWidget* parent, const QString& caption, const QPixmap& glyph)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    if (!glyph.isNull()) {
        QIcon icon;
        icon.addPixmap(glyph, QIcon::Normal);
        setIcon(icon);
        setIconSize(glyph.size());
    }
    if (glyph.isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (caption.isEmpty())
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

} // namespace kw
