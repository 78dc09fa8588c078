// The guard that holds the timed thread on one processor: pinned while it lives, the
// earlier processors given back afterwards, guards nested inside each other.
#include "platform/linux/CpuAffinity.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace kw {
namespace {

cpu_set_t CurrentMask()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    EXPECT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    return mask;
}

// Gives the test thread its processors back even when a check inside a guard fails.
class CpuAffinityTest : public ::testing::Test {
protected:
    void SetUp() override { original_ = CurrentMask(); }
    void TearDown() override { sched_setaffinity(0, sizeof original_, &original_); }
    cpu_set_t original_;
};

TEST_F(CpuAffinityTest, PinsToTheCurrentProcessorAndRestoresTheMask)
{
    {
        const CpuAffinity pin;
        ASSERT_GE(pin.Processor(), 0);
        const cpu_set_t inside = CurrentMask();
        EXPECT_EQ(CPU_COUNT(&inside), 1);
        EXPECT_TRUE(CPU_ISSET(pin.Processor(), &inside));
        EXPECT_TRUE(CPU_ISSET(pin.Processor(), &original_)) << "pinned outside the allowed set";
        EXPECT_EQ(sched_getcpu(), pin.Processor());
    }
    const cpu_set_t after = CurrentMask();
    EXPECT_TRUE(CPU_EQUAL(&after, &original_));
}

TEST_F(CpuAffinityTest, NestedGuardsRestoreInTurn)
{
    {
        const CpuAffinity outer;
        ASSERT_GE(outer.Processor(), 0);
        {
            const CpuAffinity inner;
            EXPECT_EQ(inner.Processor(), outer.Processor());
        }
        const cpu_set_t between = CurrentMask();
        EXPECT_EQ(CPU_COUNT(&between), 1);
        EXPECT_TRUE(CPU_ISSET(outer.Processor(), &between)) << "the inner guard undid the outer";
    }
    const cpu_set_t after = CurrentMask();
    EXPECT_TRUE(CPU_EQUAL(&after, &original_));
}

} // namespace
} // namespace kw
