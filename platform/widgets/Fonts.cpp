/*
 * Builds the fonts through one helper that sets heights in pixels, so they do not follow the
 * screen's DPI.
 */
#include "platform/widgets/Fonts.h"

namespace kw {
namespace {

QFont Face(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

QFont DialogFont()
{
    return Face(QStringLiteral("Liberation Sans"), 11, false);
}

QFont FixedPitchFont()
{
    QFont font = Face(QStringLiteral("Liberation Mono"), 11, false);
    // Replaces the sans-serif hint from Face, so that a substitute for a missing family is sought
    // among typewriter faces.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont LargeDigitsFont()
{
    return Face(QStringLiteral("Liberation Sans"), 32, true);
}

} // namespace kw
