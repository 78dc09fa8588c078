/*
 * Builds the window fonts through one helper, sized in pixels rather than points so that their
 * height does not follow the screen's dpi.
 */
#include "platform/widgets/Fonts.h"

namespace kw {
namespace {

QFont Face(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // Guides Qt's choice of a substitute when the family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

QFont DialogFont()
{
    return Face(QStringLiteral("Liberation Sans"), 11, false);
}

QFont LargeDigitsFont()
{
    return Face(QStringLiteral("Liberation Sans"), 32, true);
}

} // namespace kw
