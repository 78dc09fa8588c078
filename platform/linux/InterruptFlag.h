// Ctrl-C and SIGTERM during a long run: the handler only sets a flag, which the run
// polls, so that it can stop its threads and still print its summary. A second signal
// ends the program the usual way.
#pragma once

namespace kw {

struct InterruptFlag {
    // Installs the handlers for SIGINT and SIGTERM.
    static void Install();
    static bool Raised();
};

} // namespace kw
