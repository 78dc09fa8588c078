// Priorities set back to the normal values after a raised measurement.
#include "platform/linux/Priority.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

namespace kw {
namespace {

TEST(Priority, NormalValuesAfterwardsWhateverWasGranted)
{
    RaiseToHighestPriority();
    SetNormalPriority();
    int policy = -1;
    sched_param param{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &param), 0);
    EXPECT_EQ(policy, SCHED_OTHER);
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && nice > 0)
        GTEST_SKIP() << "started with nice " << nice << ", which an unprivileged user cannot lower";
    EXPECT_EQ(nice, 0);
}

} // namespace
} // namespace kw
