/*
 * Ignores the two signals for the whole process, so the write itself returns the error.
 */
#include "platform/linux/WriteSignals.h"

#include <csignal>

namespace kw {

void WriteSignals::FailWritesPastTheSizeLimit()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

void WriteSignals::FailWritesToClosedPipes()
{
    ::signal(SIGPIPE, SIG_IGN);
}

} // namespace kw
