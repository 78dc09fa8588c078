/*
 * Reads the time-stamp counter through a compiler intrinsic, on x86 only.
 */
#include "platform/linux/TimeStampCounter.h"

#include <x86intrin.h>

namespace kw {

std::uint64_t ReadTimeStampCounter()
{
    return __rdtsc();
}

} // namespace kw
