// A line rewritten in place on a terminal ("\r", erase, the new text): it must never wrap,
// or every update leaves a line behind instead of replacing the last one.
#pragma once

#include <QString>

namespace kw {

class TerminalLine {
public:
    // The terminal's width when it does not say.
    static constexpr int DefaultColumns = 80;

    // `line` fitted into one row of `columns`, the last column left free (a character there
    // moves the cursor on and the next "\r" would not come back). Parts joined by " · " are
    // dropped from the end, whole, while the line is too long; a first part that is still too
    // long is cut and ends in "…".
    static QString Fit(const QString& line, int columns);
};

} // namespace kw
