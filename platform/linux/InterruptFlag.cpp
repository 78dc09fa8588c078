/*
 * Turns the first SIGINT or SIGTERM into a flag for polling; nothing here clears it again.
 */
#include "platform/linux/InterruptFlag.h"

#include <csignal>

namespace kw {
namespace {

// A handler may interrupt the program anywhere, and a volatile sig_atomic_t can be written there
// without tearing.
volatile std::sig_atomic_t raised = 0;

extern "C" void OnInterrupt(int)
{
    raised = 1;
}

} // namespace

void InterruptFlag::Install()
{
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // the second signal is not caught
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool InterruptFlag::Raised()
{
    return raised != 0;
}

} // namespace kw
