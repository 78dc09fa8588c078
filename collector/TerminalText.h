// A stored message shown on a terminal the way mail tools show it: control
// characters made visible ("^[" for ESC, as less does without -R), so that no
// escape sequence in a stranger's mail can retitle the window, clear the screen
// or fill the paste buffer.
#pragma once

#include <QByteArray>

namespace kw {

class TerminalText {
public:
    // Line feeds and tabs stay; a CR before a line feed is dropped; every other C0
    // control and DEL become caret notation, C1 controls "<U+0080>" and bytes that are
    // no UTF-8 "<80>".
    static QByteArray Visible(const QByteArray& raw);
};

} // namespace kw
