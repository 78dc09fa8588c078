// The sensors on fixture trees: an AMD machine with k10temp, an Intel machine with
// coretemp, throttle counters and RAPL energy, the packages' power limit, a machine with none, and files that
// cannot be read. Whatever is missing or unreadable is unknown, never an error.
#include "platform/linux/SensorReader.h"

#include "SysfsFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace kw {
namespace {

// Checks how SensorReader turns a tree of kernel text files into a SensorReading, without touching
// the real /sys. The tests build their tree with SysfsFixture below a temporary folder, hand the
// reader that root and the CPU numbers to look at, and call Read with a time in milliseconds that
// they choose. Temperatures, clocks and throttle counts come from a single reading, while power is
// the energy used between two, so the power tests call Read twice on the same reader. Files
// changed between two calls show what the reader takes up anew.
TEST(SensorReader, AmdK10tempGivesTheHottestSensorOfTheProcessorsChipOnly)
{
    SysfsFixture sys;
    // The tree also holds an nvme chip at 91 °C. It is hotter than both k10temp sensors, so a
    // reader that ignored the chip's name would report it instead of 68.25.
    sys.AmdK10temp();
    // The file is in kHz and the reading in MHz: 3598412 becomes 3598.412.
    sys.Write("sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "3598412\n");
    sys.Write("sys/devices/system/cpu/cpu1/cpufreq/scaling_cur_freq", "2200000\n");
    SensorReader reader(sys.Root(), {0, 1});
    const SensorReading reading = reader.Read(5000);
    EXPECT_EQ(reading.temperatures, (std::map<QString, double>{{"k10temp", 68.25}}));
    EXPECT_EQ(reading.clockMHz, (std::map<int, double>{{0, 3598.412}, {1, 2200.0}}));
    EXPECT_TRUE(reading.throttleCount.empty());
    EXPECT_FALSE(reading.packageWatts);
}

TEST(SensorReader, IntelCoretempWithThrottleCountersAndPackagePower)
{
    SysfsFixture sys;
    for (int package : {0, 1}) {
        const QString chip = QStringLiteral("sys/class/hwmon/hwmon%1/").arg(package + 2);
        sys.Write(chip + "name", "coretemp\n");
        // The hottest sensor differs by package: a core in the first (75 over 72), the package
        // sensor in the second (55 over 54).
        sys.Write(chip + "temp1_input", package == 0 ? "72000\n" : "55000\n"); // Package id
        sys.Write(chip + "temp2_input", package == 0 ? "75000\n" : "54000\n"); // Core 0
    }
    sys.Write("sys/devices/system/cpu/cpu0/thermal_throttle/core_throttle_count", "3\n");
    sys.Write("sys/devices/system/cpu/cpu0/thermal_throttle/package_throttle_count", "10\n");
    // CPU2 has a core counter at zero and no package counter. It must still appear with 0, since a
    // count of zero is known, not missing.
    sys.Write("sys/devices/system/cpu/cpu2/thermal_throttle/core_throttle_count", "0\n");
    sys.Write("sys/class/powercap/intel-rapl:0/name", "package-0\n");
    sys.Write("sys/class/powercap/intel-rapl:0/energy_uj", "262143000000\n");
    sys.Write("sys/class/powercap/intel-rapl:0/max_energy_range_uj", "262143999999\n");
    sys.Write("sys/class/powercap/intel-rapl:0:0/name", "core\n"); // inside the package: not counted again
    sys.Write("sys/class/powercap/intel-rapl:0:0/energy_uj", "5\n");

    SensorReader reader(sys.Root(), {0, 2});
    const SensorReading first = reader.Read(1000);
    // A second chip of the same name gets a running number, so that it does not overwrite the
    // first in the map. The 2 counts the coretemp chips; the folder here is hwmon3.
    EXPECT_EQ(first.temperatures, (std::map<QString, double>{{"coretemp", 75.0}, {"coretemp 2", 55.0}}));
    // The count is the sum of a CPU's core and package counters: 3 + 10 = 13 for CPU0.
    EXPECT_EQ(first.throttleCount, (std::map<int, std::int64_t>{{0, 13}, {2, 0}}));
    EXPECT_FALSE(first.packageWatts) << "power needs two readings";

    // 100 J in 2 s, across the counter's wrap.
    sys.Write("sys/class/powercap/intel-rapl:0/energy_uj", "99000000\n");
    // The subzone rises by about 900 J. Were it added to its package, the result would be some 500
    // W instead of 50.
    sys.Write("sys/class/powercap/intel-rapl:0:0/energy_uj", "900000000\n");
    // From 262143000000 to the range are 999999 µJ, one more step leads to 0, and 99000000 follow:
    // 100000000 µJ in 2000 ms, which is 50 W.
    const SensorReading second = reader.Read(3000);
    ASSERT_TRUE(second.packageWatts);
    EXPECT_DOUBLE_EQ(*second.packageWatts, 50.0);
}

// The energy counter at its range and across it: it shows 0 to the range, both included.
struct EnergySpan {
    const char* name;
    std::int64_t before;
    std::int64_t after;
    std::optional<std::int64_t> microjoules; // used between the two readings; none: unknown
};
// GoogleTest finds this through the argument's namespace, so it must stay beside EnergySpan;
// otherwise a failing case is shown as raw bytes.
void PrintTo(const EnergySpan& span, std::ostream* os)
{
    *os << span.name;
}

class SensorReaderEnergy : public ::testing::TestWithParam<EnergySpan> {};

constexpr std::int64_t Range = 262143328850; // the kernel's range of 2^32 counts of 2^-14 J

TEST_P(SensorReaderEnergy, CountsTheRangeItselfAsAValueOfTheCounter)
{
    const EnergySpan& span = GetParam();
    SysfsFixture sys;
    sys.Write("sys/class/powercap/intel-rapl:0/name", "package-0\n");
    sys.Write("sys/class/powercap/intel-rapl:0/max_energy_range_uj", QByteArray::number(Range) + "\n");
    sys.Write("sys/class/powercap/intel-rapl:0/energy_uj", QByteArray::number(span.before) + "\n");
    SensorReader reader(sys.Root(), {0});
    // Sets the starting point for the power; its result is not needed.
    reader.Read(1000);
    sys.Write("sys/class/powercap/intel-rapl:0/energy_uj", QByteArray::number(span.after) + "\n");
    // One millisecond later, so a microjoule counts as a milliwatt and the expected watts are the
    // microjoules divided by 1000.
    const SensorReading reading = reader.Read(1001);
    if (!span.microjoules) {
        EXPECT_FALSE(reading.packageWatts);
        return;
    }
    ASSERT_TRUE(reading.packageWatts);
    EXPECT_DOUBLE_EQ(*reading.packageWatts, double(*span.microjoules) / 1000.0);
}

// After a wrap the energy is range - before + after + 1, as 0 is a value of its own: from the
// range to 1 makes 2. A fall by one, from Range to Range - 1, is taken as nearly a full turn and
// not as an error. A value above the range gives no power.
INSTANTIATE_TEST_SUITE_P(SensorReader, SensorReaderEnergy,
                         ::testing::Values(EnergySpan{"UpToTheRange", Range - 1, Range, 1},
                                           EnergySpan{"FromTheRangeToZero", Range, 0, 1},
                                           EnergySpan{"FromTheRangeToOne", Range, 1, 2},
                                           EnergySpan{"AlmostAFullTurn", Range, Range - 1, Range},
                                           EnergySpan{"BeyondTheRange", Range + 1, 5, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each package's long-term limit, found by its constraint's name; of two interfaces to one
// package the lower; neither a subzone nor a limit switched off; read anew each time.
TEST(SensorReader, PowerLimitIsEachPackagesLongTermConstraintAndFollowsAChange)
{
    SysfsFixture sys;
    // Writes one powercap zone. Each constraint is "name microwatts" with a single space between,
    // and its place in the list becomes its number in the file names. Calling it again for the
    // same zone overwrites the files.
    const auto zone = [&](const QString& zone, const QByteArray& name, const std::vector<QByteArray>& constraints) {
        const QString folder = QStringLiteral("sys/class/powercap/%1/").arg(zone);
        sys.Write(folder + "name", name + "\n");
        for (std::size_t c = 0; c < constraints.size(); ++c) {
            const QList<QByteArray> parts = constraints[c].split(' ');
            sys.Write(folder + QStringLiteral("constraint_%1_name").arg(c), parts[0] + "\n");
            sys.Write(folder + QStringLiteral("constraint_%1_power_limit_uw").arg(c), parts[1] + "\n");
        }
    };
    zone("intel-rapl:0", "package-0", {"long_term 65000000", "short_term 90000000"});
    sys.Write("sys/class/powercap/intel-rapl:0/enabled", "1\n");
    zone("intel-rapl-mmio:0", "package-0", {"long_term 50000000", "short_term 90000000"});
    // The long-term limit is constraint 1 here, so reading constraint 0 by its number would give
    // 100 W.
    zone("intel-rapl:1", "package-1", {"short_term 100000000", "long_term 45000000"});
    zone("intel-rapl:0:0", "core", {"long_term 30000000"});
    zone("intel-rapl:2", "package-2", {"long_term 70000000"});
    sys.Write("sys/class/powercap/intel-rapl:2/enabled", "0\n");

    SensorReader reader(sys.Root(), {0});
    // package-0 counts with the lower of 65 and 50, package-1 with 45: 95 W. The core subzone's 30
    // and the switched-off 70 stay out. Zones without an "enabled" file count as switched on.
    EXPECT_EQ(reader.Read(1000).packageLimitWatts, 95.0);
    zone("intel-rapl:1", "package-1", {"short_term 100000000", "long_term 25500000"});
    // 50 + 25.5, from the same reader: the limit must not be remembered from the first reading.
    EXPECT_EQ(reader.Read(2000).packageLimitWatts, 75.5);
}

TEST(SensorReader, NoSensorsAtAllReadAsUnknown)
{
    SysfsFixture sys;
    SensorReader reader(sys.Root(), {0, 1});
    // The second round matters for the power, which would be unknown after one reading in any
    // case.
    for (std::int64_t ms : {0, 5000}) {
        const SensorReading reading = reader.Read(ms);
        EXPECT_TRUE(reading.temperatures.empty());
        EXPECT_TRUE(reading.clockMHz.empty());
        EXPECT_TRUE(reading.throttleCount.empty());
        EXPECT_FALSE(reading.packageWatts);
        EXPECT_FALSE(reading.packageLimitWatts);
    }
}

TEST(SensorReader, UnreadableAndMalformedFilesReadAsUnknown)
{
    SysfsFixture sys;
    sys.Write("sys/class/hwmon/hwmon0/name", "k10temp\n");
    sys.Folder("sys/class/hwmon/hwmon0/temp1_input");
    sys.Write("sys/class/hwmon/hwmon0/temp2_input", "garbage\n");
    sys.Write("sys/class/hwmon/hwmon0/temp3_input", "9999999\n"); // 10000 °C: a broken sensor
    sys.Folder("sys/class/hwmon/hwmon1/name");
    // A plausible temperature, but the chip's name is unreadable, so it cannot be told to be the
    // processor's.
    sys.Write("sys/class/hwmon/hwmon1/temp1_input", "50000\n");
    sys.Folder("sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq");
    // An empty line must not turn into a clock of 0 MHz.
    sys.Write("sys/devices/system/cpu/cpu1/cpufreq/scaling_cur_freq", "\n");
    sys.Folder("sys/devices/system/cpu/cpu0/thermal_throttle/core_throttle_count");
    sys.Write("sys/class/powercap/intel-rapl:0/name", "package-0\n");
    sys.Folder("sys/class/powercap/intel-rapl:0/energy_uj");
    sys.Write("sys/class/powercap/intel-rapl:0/constraint_0_name", "long_term\n");
    sys.Folder("sys/class/powercap/intel-rapl:0/constraint_0_power_limit_uw");
    sys.Write("sys/class/powercap/intel-rapl:1/name", "package-1\n");
    sys.Write("sys/class/powercap/intel-rapl:1/constraint_0_name", "long_term\n");
    // A limit of zero is taken as unknown, not as 0 W.
    sys.Write("sys/class/powercap/intel-rapl:1/constraint_0_power_limit_uw", "0\n");

    SensorReader reader(sys.Root(), {0, 1});
    // With this reading before it, the missing power below is due to the energy file and not to a
    // lack of two readings.
    reader.Read(0);
    const SensorReading reading = reader.Read(5000);
    EXPECT_TRUE(reading.temperatures.empty());
    EXPECT_TRUE(reading.clockMHz.empty());
    EXPECT_TRUE(reading.throttleCount.empty());
    EXPECT_FALSE(reading.packageWatts);
    EXPECT_FALSE(reading.packageLimitWatts);
}

} // namespace
} // namespace kw
