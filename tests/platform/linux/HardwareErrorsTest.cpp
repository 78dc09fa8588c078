// The kernel's hardware-error counts on fixture trees: a count that rises is named with
// its source and place, one that stays (or the machine-check polls, which rise on every
// healthy machine) is not, and an unreadable tree reads as nothing known.
#include "platform/linux/HardwareErrors.h"

#include "SysfsFixture.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

struct RiseCase {
    const char* name;
    int mce1, mcp, ce, kernelErrors; // after; before is 0, 7, 2, 1
    std::vector<std::pair<QString, QString>> rises;
};
void PrintTo(const RiseCase& c, std::ostream* os)
{
    *os << c.name;
}

class Rises : public ::testing::TestWithParam<RiseCase> {};

TEST_P(Rises, NameWhatRoseAndWhere)
{
    const RiseCase& c = GetParam();
    SysfsFixture sys;
    sys.HardwareErrors(0, 7, 2, 1);
    const HardwareErrorCounts before = HardwareErrorCounts::Read(sys.Root());
    ASSERT_TRUE(before.Readable());
    EXPECT_EQ(before.kernelLogLines, 1) << "the thermal notices of the machine-check code are no errors";
    sys.HardwareErrors(c.mce1, c.mcp, c.ce, c.kernelErrors);
    const auto rises = HardwareErrorCounts::Read(sys.Root()).RisesSince(before);
    std::vector<std::pair<QString, QString>> named;
    for (const HardwareErrorRise& r : rises)
        named.emplace_back(r.source, r.where);
    EXPECT_EQ(named, c.rises);
}

INSTANTIATE_TEST_SUITE_P(
    HardwareErrors, Rises,
    ::testing::Values(
        RiseCase{"AllStay", 0, 7, 2, 1, {}}, RiseCase{"OnlyPollsRise", 0, 9, 2, 1, {}},
        RiseCase{"MachineCheckOnCpu1", 1, 7, 2, 1, {{"machine_check", "CPU 1"}}},
        RiseCase{"CorrectedMemoryError", 0, 7, 3, 1, {{"edac_corrected", "mc0"}}},
        RiseCase{"KernelLogLine", 0, 7, 2, 2, {{"kernel_log", ""}}},
        RiseCase{
            "Everything", 2, 8, 5, 3, {{"machine_check", "CPU 1"}, {"edac_corrected", "mc0"}, {"kernel_log", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HardwareErrors, AnUnreadableTreeIsNothingKnownAndNoRise)
{
    SysfsFixture sys;
    sys.Folder("proc/interrupts");
    sys.Folder("sys/devices/system/edac/mc/mc0/ce_count");
    sys.Folder("dev/kmsg");
    const HardwareErrorCounts counts = HardwareErrorCounts::Read(sys.Root());
    EXPECT_FALSE(counts.Readable());

    // Readable before, gone after (a module unloaded): nothing can be said to have risen.
    SysfsFixture other;
    other.HardwareErrors(0, 7, 2, 1);
    EXPECT_TRUE(counts.RisesSince(HardwareErrorCounts::Read(other.Root())).empty());
}

} // namespace
} // namespace kw
