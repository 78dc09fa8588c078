// A stored message shown on a terminal the way mail tools show it: control
// characters made visible ("^[" for ESC, as less does without -R), so that no
// escape sequence in a stranger's mail can retitle the window, clear the screen
// or fill the paste buffer.
#pragma once

#include <QByteArray>
#include <QString>

namespace kw {

class TerminalText {
public:
    // Line feeds and tabs stay; a CR before a line feed is dropped; every other C0
    // control and DEL become caret notation, C1 controls "<U+0080>" and bytes that are
    // no UTF-8 "<80>".
    static QByteArray Visible(const QByteArray& raw);

    // Columns the text takes on a terminal: one per grapheme cluster, two for East Asian
    // wide and emoji clusters; combining marks take none.
    static qsizetype DisplayWidth(const QString& text);
    // At most `columns` wide, cut at a cluster boundary with "…" where it was longer.
    static QString Fitted(const QString& text, qsizetype columns);
    // Wrapped in first-strong isolate and pop: a right-to-left name stays in its column.
    static QString Isolated(const QString& text);
};

} // namespace kw
