// The program's message boxes: modal, centred on the screen, a single OK button.
#pragma once

#include <QString>

namespace kw {

// The program's own notices: the application title as caption, no symbol.
void ShowMessage(const QString& text);
// Failures reported by the mail system: caption "Fehler", error symbol.
void ShowErrorBox(const QString& text);
// The default box for an error that ended a handler: application title, error symbol.
void ShowExceptionBox(const QString& text);

} // namespace kw
