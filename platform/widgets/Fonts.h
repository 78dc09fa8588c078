// The window fonts. The design names desktop fonts that Linux lacks; each is mapped to
// an installed face of similar width, at the design's pixel height (96 dpi).
#pragma once

#include <QFont>

namespace kw {

// "MS Sans Serif", 8 pt: character height 11 pixels.
QFont DialogFont();
// "Tahoma", 24 pt bold: character height 32 pixels.
QFont LargeDigitsFont();
// For text lined up in columns with spaces: the dialog font's height, every character as wide.
QFont FixedPitchFont();

} // namespace kw
