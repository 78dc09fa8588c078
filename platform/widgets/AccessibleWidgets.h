// What assistive technology (a screen reader over AT-SPI) learns about the controls
// Qt has no description for: a gauge reads as a progress bar with its percentage, an
// image as a picture, an up-down control as a spin box whose value can be set, and a
// form as a window.
#pragma once

#include <QKeySequence>
#include <QString>

namespace kw {

// Registers the descriptions with Qt's accessibility; later calls do nothing.
void InstallAccessibleWidgets();

// A key as the German desktop names it: "Strg+Q", "Alt+S", "Esc", "F1".
QString KeyText(const QKeySequence& key);

} // namespace kw
