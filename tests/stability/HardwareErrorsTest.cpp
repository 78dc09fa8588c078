// The kernel's hardware-error counts on fixture trees: a count that rises is named with
// its source and place, one that stays (or the machine-check polls, which rise on every
// healthy machine) is not, and an unreadable tree reads as nothing known. Through the
// runner: a corrected error counted mid-run fails a test whose pictures were all exact.
#include "stability/HardwareErrors.h"

#include "stability/StabilityRun.h"

#include "SmallWorkload.h"
#include "SysfsFixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace kw {
namespace {

QByteArray Interrupts(int mce0, int mce1, int mcp)
{
    return QStringLiteral("           CPU0       CPU1       \n"
                          "  0:         44          0   IO-APIC   2-edge      timer\n"
                          "MCE: %1 %2   Machine check exceptions\n"
                          "MCP: %3 %3   Machine check polls\n")
        .arg(mce0)
        .arg(mce1)
        .arg(mcp)
        .toUtf8();
}

QByteArray KernelLog(int hardwareErrors)
{
    QByteArray log = "6,100,1000,-;mce: CPU0: Thermal monitoring enabled (TM1)\n"
                     "4,101,2000,-;mce: CPU1: Core temperature above threshold, cpu clock throttled\n"
                     "6,102,3000,-;usb 1-1: new high-speed USB device\n";
    for (int i = 0; i < hardwareErrors; ++i)
        log += "3,2" + QByteArray::number(i) + ",4000,-;[Hardware Error]: Corrected error, no action required.\n";
    return log;
}

void WriteTree(const SysfsFixture& sys, int mce1, int mcp, int ce, int kernelErrors)
{
    sys.Write("proc/interrupts", Interrupts(0, mce1, mcp));
    sys.Write("sys/devices/system/edac/mc/mc0/ce_count", QByteArray::number(ce) + "\n");
    sys.Write("sys/devices/system/edac/mc/mc0/ue_count", "0\n");
    sys.Write("dev/kmsg", KernelLog(kernelErrors));
}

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
    WriteTree(sys, 0, 7, 2, 1);
    const HardwareErrorCounts before = HardwareErrorCounts::Read(sys.Root());
    ASSERT_TRUE(before.Readable());
    EXPECT_EQ(before.kernelLogLines, 1) << "the thermal notices of the machine-check code are no errors";
    WriteTree(sys, c.mce1, c.mcp, c.ce, c.kernelErrors);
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
    WriteTree(other, 0, 7, 2, 1);
    EXPECT_TRUE(counts.RisesSince(HardwareErrorCounts::Read(other.Root())).empty());
}

TEST(HardwareErrors, ACorrectedErrorDuringTheRunFailsAnExactRun)
{
    SysfsFixture sys;
    WriteTree(sys, 0, 7, 2, 1);
    const StabilityWorkload w = SmallWorkload();

    std::atomic<std::int64_t> clock{0};
    StabilityServices services;
    services.systemRoot = sys.Root();
    services.now = [&] { return clock.load(); };
    services.workload = w;
    services.compute = [&, real = RendererComputation()](const StabilityWorkload& work, const PictureJob& job) {
        clock += 10;
        if (job.picture == 5)
            sys.Write("sys/devices/system/edac/mc/mc0/ce_count", "3\n");
        return real(work, job);
    };
    services.sampleIntervalMs = 30;
    services.pollMs = 1;
    StabilityOptions options;
    options.durationMs = 200;
    options.processors = {ProcessorTopology::Allowed().front()};
    const StabilityResult result = StabilityRunner(services).Run(options);
    EXPECT_EQ(result.Errors(), 0);
    EXPECT_EQ(result.verdict, StabilityVerdict::HardwareError);
    ASSERT_EQ(result.hardwareRises.size(), 1u);
    EXPECT_EQ(result.hardwareRises[0].source, "edac_corrected");
    EXPECT_EQ(result.hardwareRises[0].by, 1);
}

} // namespace
} // namespace kw
