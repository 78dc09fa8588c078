/*
 * Moves scheduling between two fixed settings; the earlier values are not saved, and nice value
 * and policy are set independently, so one can fail without the other.
 */
#include "platform/linux/Priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

namespace kw {

void RaiseToHighestPriority()
{
    setpriority(PRIO_PROCESS, 0, -20);
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

void SetNormalPriority()
{
    setpriority(PRIO_PROCESS, 0, 0);
    sched_param param{};
    // SCHED_OTHER accepts no static priority but 0.
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
}

} // namespace kw
