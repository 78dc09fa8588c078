#include "platform/widgets/TSpeedButton.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>

namespace kw {
namespace {

// A glyph drawn on an opaque background shows the button through wherever it has the
// colour of its bottom-left pixel.
QPixmap WithTransparentKey(const QPixmap& glyph)
{
    const QImage image = glyph.toImage();
    const QRgb key = image.pixel(0, image.height() - 1);
    if (qAlpha(key) != 255)
        return glyph;
    QPixmap keyed = glyph;
    keyed.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    return keyed;
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent, const QString& caption, const QPixmap& glyph)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    if (!glyph.isNull()) {
        QIcon icon;
        icon.addPixmap(WithTransparentKey(glyph), QIcon::Normal);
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
