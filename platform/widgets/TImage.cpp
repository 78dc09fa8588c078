/*
 * Paints the picture at its own size, either whole or through a mask made from one key colour, and
 * paints nothing while there is no image.
 */
#include "platform/widgets/TImage.h"

#include "platform/widgets/AccessibleWidgets.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

namespace kw {

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleWidgets();
}

void TImage::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    const QImage& image = picture_.Image();
    if (image.isNull())
        return;
    QPainter p(this);
    if (!transparent_) {
        p.drawImage(0, 0, image);
        return;
    }
    // The key is read again at each paint, so it follows the current picture. Every pixel of
    // exactly that colour turns transparent, also in the middle of the picture.
    const QRgb key = image.pixel(0, image.height() - 1);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    p.drawPixmap(0, 0, pixmap);
}

} // namespace kw
