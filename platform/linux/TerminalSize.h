// The width of the terminal a program writes to, for lines that are rewritten in place.
#pragma once

#include <optional>

namespace kw {

class TerminalSize {
public:
    // The columns of the terminal on `fd`, asked anew each time (the window may be resized);
    // nothing when `fd` is no terminal or does not say.
    static std::optional<int> Columns(int fd);
};

} // namespace kw
