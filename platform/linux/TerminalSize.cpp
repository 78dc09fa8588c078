/*
 * Asks the terminal driver for the window size; a width of 0 counts as unknown.
 */
#include "platform/linux/TerminalSize.h"

#include <sys/ioctl.h>

namespace kw {

std::optional<int> TerminalSize::Columns(int fd)
{
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return std::nullopt;
    return int(size.ws_col);
}

} // namespace kw
