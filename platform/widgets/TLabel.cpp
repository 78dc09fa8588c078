/*
 * Shows a caption and keeps the original string beside the displayed text, so that it can be
 * fitted again when the width limit changes.
 */
#include "platform/widgets/TLabel.h"

#include <QFontMetrics>

namespace kw {

TLabel::TLabel(QWidget* parent, const QString& caption) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    SetCaption(caption);
}

void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    // The order matters: FitFont measures text(), so the text is set first, and adjustSize needs
    // the final font.
    FitFont();
    adjustSize();
}

void TLabel::SetMaxWidth(int width)
{
    maxWidth_ = width;
    // pixelSize() is -1 for a font set in points; FitFont then leaves the font alone.
    designedPixelSize_ = font().pixelSize();
    SetCaption(caption_);
}

void TLabel::FitFont()
{
    if (maxWidth_ <= 0 || designedPixelSize_ <= 0)
        return;
    // One pixel of height at a time from the designed size down: the largest that fits.
    QFont fitted = font();
    // Starting from the designed size, not the current one, lets a shorter caption grow back. If
    // nothing fits, the font ends at 2 pixels.
    for (int size = designedPixelSize_; size > 1; --size) {
        fitted.setPixelSize(size);
        if (QFontMetrics(fitted).boundingRect(QRect(), 0, text()).width() <= maxWidth_)
            break;
    }
    setFont(fitted);
}

} // namespace kw
