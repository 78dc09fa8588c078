// Through the runner: a corrected error the kernel counts mid-run fails a test whose
// pictures were all exact.
#include "stability/StabilityRun.h"

#include "SmallWorkload.h"
#include "tests/platform/linux/SysfsFixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace kw {
namespace {

// Runs the stability runner with the real renderer on a scripted clock, while the compute callback
// raises an error counter in the fixture's files. The pictures stay exact, so the verdict can come
// only from the counter, and what counts is its rise during the run, not the errors it already
// held at the start.
TEST(HardwareErrors, ACorrectedErrorDuringTheRunFailsAnExactRun)
{
    SysfsFixture sys;
    sys.HardwareErrors(0, 7, 2, 1);
    const StabilityWorkload w = SmallWorkload();

    std::atomic<std::int64_t> clock{0};
    StabilityServices services;
    services.systemRoot = sys.Root();
    services.now = [&] { return clock.load(); };
    services.workload = w;
    services.compute = [&, real = RendererComputation()](const StabilityWorkload& work, const PictureJob& job) {
        // At 10 ms a picture, the 200 ms run has room for about 20, so the write at picture 5
        // falls well inside it.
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
