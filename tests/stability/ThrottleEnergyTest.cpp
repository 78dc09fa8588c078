// The thermal-throttle counters and the package energy during a run, from fixture trees
// that change as the pictures go by: a counter that rises is a throttle event (a warning:
// the verdict stays "passed"), a steady one none, and an energy counter gives the joules
// per picture of each unit, across its wrap; where the files cannot be read, both are
// unknown. One worker, 10 ms of the scripted clock and 1 J of the counter a picture. The
// figure itself from the shares a journal keeps: none where they count no picture.
#include "stability/StabilityRun.h"
#include "stability/UnitEnergy.h"

#include "SmallWorkload.h"
#include "tests/platform/linux/SysfsFixture.h"

#include <QSaveFile>

#include <gtest/gtest.h>

#include <atomic>

namespace kw {
namespace {

// Written whole and renamed into place, so that the reader never sees half a file.
void Replace(const SysfsFixture& sys, const QString& path, const QByteArray& content)
{
    const QString full = QDir(sys.Root()).filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    QSaveFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    ASSERT_TRUE(file.commit());
}

struct SensorCase {
    const char* name;
    bool readable;
    std::int64_t throttleBefore; // the counter until picture 30, and from there on
    std::int64_t throttleAfter;
    std::int64_t energyRange; // where the energy counter wraps (µJ)
    std::optional<std::int64_t> rise;
};
void PrintTo(const SensorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThrottleAndEnergy : public ::testing::TestWithParam<SensorCase> {};

TEST_P(ThrottleAndEnergy, AreEventsAndJoulesPerPictureWhereTheKernelTellsThem)
{
    const SensorCase& c = GetParam();
    SysfsFixture sys;
    std::atomic<std::int64_t> clock{0};
    const int processor = ProcessorTopology::Allowed().front();
    const QString throttle =
        QStringLiteral("sys/devices/system/cpu/cpu%1/thermal_throttle/package_throttle_count").arg(processor);
    const auto write = [&](std::int64_t picture) {
        if (!c.readable)
            return;
        Replace(sys, throttle, QByteArray::number(picture < 30 ? c.throttleBefore : c.throttleAfter));
        Replace(sys, "sys/class/powercap/intel-rapl:0/energy_uj",
                QByteArray::number(picture * 1'000'000 % (c.energyRange + 1)));
    };
    if (c.readable) {
        sys.Write("sys/class/powercap/intel-rapl:0/name", "package-0\n");
        sys.Write("sys/class/powercap/intel-rapl:0/max_energy_range_uj", QByteArray::number(c.energyRange));
    }
    write(0);

    StabilityServices services;
    services.systemRoot = sys.Root();
    services.now = [&] { return clock.load(); };
    services.workload = SmallWorkload();
    services.compute = [&, real = RendererComputation()](const StabilityWorkload& w, const PictureJob& job) {
        auto counts = real(w, job);
        clock += 10;
        write(job.picture);
        return counts;
    };
    std::vector<ThrottleRise> journaled;
    services.throttled = [&](const ThrottleRise& rise) { journaled.push_back(rise); };
    services.sampleIntervalMs = 100;
    services.pollMs = 1;
    StabilityOptions options;
    options.durationMs = 800; // 80 pictures
    options.processors = {processor};
    options.units = {ArithmeticUnit::X87, ArithmeticUnit::Sse2};
    const StabilityResult result = StabilityRunner(services).Run(options);

    EXPECT_EQ(result.verdict, StabilityVerdict::Passed) << "throttling warns, it does not fail";
    if (c.rise) {
        ASSERT_EQ(result.throttleRises.size(), 1u);
        EXPECT_EQ(result.throttleRises[0].processor, processor);
        EXPECT_EQ(result.throttleRises[0].by, *c.rise);
        EXPECT_GE(result.throttleRises[0].ms, 300);
        EXPECT_EQ(journaled.size(), 1u) << "each rise goes into the journal";
    } else {
        EXPECT_TRUE(result.throttleRises.empty());
        EXPECT_TRUE(journaled.empty());
    }
    for (const ArithmeticUnit unit : options.units) {
        const auto joules = result.energy.JoulesPerPicture(unit);
        if (!c.readable) {
            EXPECT_FALSE(joules) << "unknown, not free";
            continue;
        }
        ASSERT_TRUE(joules) << ArithmeticUnits::Key(unit).toStdString();
        // A picture's joule can fall into the span after its picture was counted: a picture at most.
        EXPECT_NEAR(*joules, 1.0, 0.1) << ArithmeticUnits::Key(unit).toStdString();
        EXPECT_GE(result.energy.MeasuredPictures(unit), 30);
    }
    if (c.readable) {
        EXPECT_EQ(result.energy.MeasuredPictures(ArithmeticUnit::X87)
                      + result.energy.MeasuredPictures(ArithmeticUnit::Sse2),
                  result.Pictures())
            << "every span's energy known, the one across the wrap too";
    }
}

INSTANTIATE_TEST_SUITE_P(StabilityRun, ThrottleAndEnergy,
                         ::testing::Values(SensorCase{"Rising", true, 4, 7, 1'000'000'000'000, 3},
                                           SensorCase{"Steady", true, 5, 5, 1'000'000'000'000, std::nullopt},
                                           SensorCase{"EnergyWraps", true, 0, 0, 45'500'000, std::nullopt},
                                           SensorCase{"Unreadable", false, 0, 0, 0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
    const char* name;
    std::vector<EnergyShare> shares; // of x87, one span each
    std::optional<double> joulesPerPicture;
};
void PrintTo(const ShareCase& c, std::ostream* os)
{
    *os << c.name;
}

class EnergyFromShares : public ::testing::TestWithParam<ShareCase> {};

// A journal read back gives the shares as they were written, or damaged: shares that count
// no picture, or fewer than none, give no figure rather than an endless or a negative one.
TEST_P(EnergyFromShares, GiveJoulesPerPictureOnlyOverCountedPictures)
{
    UnitEnergy energy;
    for (const EnergyShare& share : GetParam().shares)
        energy.AddShares({{ArithmeticUnit::X87, share}});
    EXPECT_EQ(energy.JoulesPerPicture(ArithmeticUnit::X87), GetParam().joulesPerPicture);
    EXPECT_EQ(energy.JoulesPerPicture(ArithmeticUnit::Sse2), std::nullopt) << "a unit without shares";
}

INSTANTIATE_TEST_SUITE_P(Journal, EnergyFromShares,
                         ::testing::Values(ShareCase{"None", {}, std::nullopt},
                                           ShareCase{"NoPicture", {{0, 3.0}}, std::nullopt},
                                           ShareCase{"OnePicture", {{1, 3.0}}, 3.0},
                                           ShareCase{"FewerThanNone", {{-2, 3.0}}, std::nullopt},
                                           ShareCase{"Summed", {{1, 3.0}, {3, 5.0}}, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
