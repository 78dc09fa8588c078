#include "platform/widgets/TSpeedButton.h"

#include "platform/widgets/AccessibleWidgets.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QShortcut>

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

TSpeedButton::TSpeedButton(QWidget* parent, const QString& caption, const QPixmap& glyph) : QToolButton(parent)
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

void TSpeedButton::SetShortcutKey(const QKeySequence& key)
{
    // Owned by the button, so that Qt offers the key only while the button is visible
    // and enabled and its window is the active one. The click comes at once, not after
    // the pressed look of the button's own shortcut.
    delete shortcut_;
    shortcut_ = new QShortcut(key, this);
    connect(shortcut_, &QShortcut::activated, this, &TSpeedButton::click);
    const QString name = accessibleName().isEmpty() ? text() : accessibleName();
    const QString keyText = KeyText(key);
    setToolTip(QStringLiteral("%1 (%2)").arg(name, keyText));
    setAccessibleDescription(tr("Tastenkürzel: %1").arg(keyText));
}

QKeySequence TSpeedButton::ShortcutKey() const
{
    return shortcut_ ? shortcut_->key() : QKeySequence();
}

} // namespace kw
