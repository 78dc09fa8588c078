// The program's message boxes: modal, centred on the screen, a single OK button, their
// texts shown as plain text, whatever they hold.
#pragma once

#include <QString>

namespace kw {

// The program's own notices: the application title as caption, no symbol.
void ShowMessage(const QString& text);
// Failures reported by the mail system: caption "Fehler", error symbol. The detail,
// when there is one, stands in smaller type below the text.
void ShowErrorBox(const QString& text, const QString& detail = QString());
// The default box for an error that ended a handler: application title, error symbol.
void ShowExceptionBox(const QString& text);

} // namespace kw
