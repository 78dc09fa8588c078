// Whether every text of a window shows in full: labels, buttons, group box titles,
// gauges, line edits and the status bar, each in the font it actually got. The window
// is laid out for Liberation Sans, which the package declares; where fontconfig falls
// back to another face (DejaVu Sans is wider), captions are cut and neighbours touch.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kw::test {

// The family every window text must resolve to: the one Fonts.cpp asks for and the
// package's font dependency (fonts-liberation2) provides.
inline const QString DeclaredFontFamily = QStringLiteral("Liberation Sans");

// One line for each text that resolved to another family than `family`, is cut, sticks
// out of its parent or overlaps a control beside it; empty when everything fits.
QStringList TextFitProblems(QWidget& window, const QString& family);

// Gives every font set on the window or a control the family instead and lets the
// labels size themselves again: the window as a machine without the declared fonts
// would lay it out.
void UseFontFamily(QWidget& window, const QString& family);

} // namespace kw::test
