/*
 * Saves the calling thread's processor mask, narrows it to one processor and restores it on
 * destruction; processor_ stays -1 unless the narrowing worked, and then the destructor does
 * nothing.
 */
#include "platform/linux/CpuAffinity.h"

namespace kw {

CpuAffinity::CpuAffinity()
{
    // pid 0 addresses the calling thread, not the whole process.
    CPU_ZERO(&previous_);
    if (sched_getaffinity(0, sizeof previous_, &previous_) != 0)
        return;
    // sched_getcpu returns -1 on failure, which Pin rejects.
    Pin(sched_getcpu());
}

CpuAffinity::CpuAffinity(int processor)
{
    CPU_ZERO(&previous_);
    if (sched_getaffinity(0, sizeof previous_, &previous_) != 0)
        return;
    Pin(processor);
}

void CpuAffinity::Pin(int processor)
{
    // CPU_SET has room for the numbers 0 to CPU_SETSIZE - 1.
    if (processor < 0 || processor >= CPU_SETSIZE)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0)
        processor_ = processor;
}

CpuAffinity::~CpuAffinity()
{
    if (processor_ >= 0)
        sched_setaffinity(0, sizeof previous_, &previous_);
}

} // namespace kw
