// Reading the machine's state from small trees of /proc and /sys files: a laptop on
// battery, a quiet server, a machine without any of the files, and malformed contents.
#include "report/MachineState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

namespace kw {
namespace {

// Unpacks a map of relative paths and contents into a temporary folder and lets MachineState::Read
// take that folder as its root, so the expectations rest on the listed files and not on the
// machine running the tests. The tree lasts only as long as its object, since QTemporaryDir
// deletes the folder on destruction. In the tests below EXPECT_FALSE on a field means that it
// holds no value, while EXPECT_EQ with false demands a value that is known and false.
class MachineTree {
public:
    explicit MachineTree(const std::map<QString, QByteArray>& files)
    {
        for (const auto& [path, content] : files) {
            const QString full = QDir(dir_.path()).filePath(path);
            // For a path ending in a slash, path() is the folder itself, so it is created here and
            // nothing is left to write.
            QDir().mkpath(QFileInfo(full).path());
            if (path.endsWith('/'))
                continue; // an empty folder
            // Closed at the end of each pass, which flushes the content to disk before Read() can
            // look for it.
            QFile file(full);
            file.open(QIODevice::WriteOnly);
            file.write(content);
        }
    }
    MachineState Read() const { return MachineState::Read(dir_.path()); }

private:
    QTemporaryDir dir_;
};

const QByteArray CpuInfo = "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Test CPU @ 2.00GHz\n"
                           "flags\t\t: fpu tsc sse2 hypervisor lahf_lm\n\n"
                           "processor\t: 1\nmodel name\t: Test CPU @ 2.00GHz\nflags\t\t: fpu tsc sse2 hypervisor\n";

TEST(MachineState, LaptopOnBatteryInAVirtualMachine)
{
    const MachineTree tree({
        {"proc/cpuinfo", CpuInfo},
        {"proc/loadavg", "2.50 1.00 0.50 3/300 4242\n"},
        {"sys/devices/system/cpu/online", "0-3,6\n"},
        {"sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "powersave\n"},
        {"sys/devices/system/cpu/cpu1/cpufreq/scaling_governor", "performance\n"},
        {"sys/devices/system/cpu/cpu6/cpufreq/scaling_governor", "powersave\n"},
        {"sys/devices/system/cpu/cpufreq/policy0/scaling_governor", "schedutil\n"}, // not a processor
        {"sys/class/power_supply/AC/type", "Mains\n"},
        {"sys/class/power_supply/AC/online", "0\n"},
        {"sys/class/power_supply/BAT0/type", "Battery\n"},
        {"sys/class/power_supply/BAT0/status", "Discharging\n"},
    });
    const MachineState s = tree.Read();
    EXPECT_EQ(s.processorModel, "Test CPU @ 2.00GHz");
    // "0-3,6" is a range of four plus one single processor; the two entries in cpuinfo do not
    // count here.
    EXPECT_EQ(s.onlineProcessors, 5);
    // Each governor is named once and in sorted order, although cpu0 and cpu6 both report
    // powersave; policy0's schedutil stays out.
    EXPECT_EQ(s.governor, "performance,powersave");
    EXPECT_EQ(s.loadAverage, 2.5);
    EXPECT_EQ(s.onBattery, true);
    EXPECT_EQ(s.virtualMachine, true);
    // 2.5 is half of the five processors: busy.
    EXPECT_EQ(s.WarningKeys(), QStringList({"governor", "load", "battery", "virtual_machine"}));
    EXPECT_TRUE(s.WarningText("governor").contains("„performance,powersave“"));
    EXPECT_TRUE(s.WarningText("load").contains("2,50")) << s.WarningText("load").toStdString();
}

TEST(MachineState, QuietServerOnMainsWarnsOfNothing)
{
    const MachineTree tree({
        {"proc/cpuinfo", "model name : Server CPU\nflags : fpu tsc sse2\n"},
        {"proc/loadavg", "0.40 0.30 0.20 1/100 99\n"},
        {"sys/devices/system/cpu/online", "0-1\n"},
        {"sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "performance\n"},
        {"sys/devices/system/cpu/cpu1/cpufreq/scaling_governor", "performance\n"},
        {"sys/class/power_supply/", ""},
    });
    const MachineState s = tree.Read();
    EXPECT_EQ(s.governor, "performance");
    // An existing but empty power_supply folder is an answer, unlike the missing folder in the
    // next test.
    EXPECT_EQ(s.onBattery, false) << "no power supply entries: mains";
    EXPECT_EQ(s.virtualMachine, false);
    EXPECT_TRUE(s.WarningKeys().isEmpty()) << s.WarningKeys().join(' ').toStdString();
}

TEST(MachineState, MissingFilesAreUnknownAndWarnOfNothing)
{
    // The temporary tree lives to the end of this statement, so its folder still exists while
    // Read() runs.
    const MachineState s = MachineTree({}).Read();
    EXPECT_FALSE(s.processorModel);
    EXPECT_FALSE(s.onlineProcessors);
    EXPECT_FALSE(s.governor);
    EXPECT_FALSE(s.loadAverage);
    EXPECT_FALSE(s.onBattery);
    EXPECT_FALSE(s.virtualMachine);
    EXPECT_TRUE(s.WarningKeys().isEmpty());
}

TEST(MachineState, MalformedContentsAreUnknown)
{
    // Each file exists but yields no figure: no model or flags line, a load that is no number, a
    // processor range running backwards. Only the battery's contents are well formed.
    const MachineTree tree({
        {"proc/cpuinfo", "processor : 0\n"},
        {"proc/loadavg", "high\n"},
        {"sys/devices/system/cpu/online", "3-1\n"},
        {"sys/class/power_supply/BAT0/type", "Battery\n"},
        {"sys/class/power_supply/BAT0/status", "Charging\n"},
    });
    const MachineState s = tree.Read();
    EXPECT_FALSE(s.processorModel);
    EXPECT_FALSE(s.virtualMachine) << "no flags line";
    EXPECT_FALSE(s.loadAverage);
    EXPECT_FALSE(s.onlineProcessors);
    EXPECT_EQ(s.onBattery, false) << "a charging battery";
}

// Whatever stands in a file's place must neither stall the reading (a named pipe without a
// writer would block an ordinary open for ever) nor count as content.
TEST(MachineState, WhatIsNoRegularFileIsUnknown)
{
    QTemporaryDir root;
    // Makes a folder where the cpuinfo file belongs, and with it the proc folder that mkfifo
    // needs.
    QDir(root.path()).mkpath(QStringLiteral("proc/cpuinfo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath(QStringLiteral("proc/loadavg"))).constData(), 0600), 0);
    const MachineState s = MachineState::Read(root.path());
    EXPECT_FALSE(s.loadAverage);
    EXPECT_FALSE(s.processorModel);
}

} // namespace
} // namespace kw
