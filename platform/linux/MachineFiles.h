// The machine as a whole, read from /proc and /sys below a root folder ("/" for this
// machine, a fixture tree in tests): the processor's description, the online processors,
// their frequency governors, the load, the power supply, the kernel and the installation's
// identity. Every file may be missing or unreadable; that reads as unknown. What a value
// means for a measurement is decided by the report's machine state.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kw {

struct MachineFiles {
    // The text of /proc/cpuinfo.
    static std::optional<QString> CpuInfo(const QString& root);
    // The value of the first "key : value" line of a cpuinfo text with that key.
    static std::optional<QString> CpuInfoField(const QString& cpuinfo, const QString& key);
    // How many processors the kernel lists as online.
    static std::optional<int> OnlineProcessors(const QString& root);
    // The distinct frequency governors of the processors, sorted; empty when none is readable.
    static QStringList Governors(const QString& root);
    // The load average over the last minute.
    static std::optional<double> LoadAverage(const QString& root);
    // Whether the machine runs on its battery; unknown without the power-supply folder.
    static std::optional<bool> OnBattery(const QString& root);
    // The kernel release (/proc/sys/kernel/osrelease), at most 200 characters.
    static std::optional<QString> KernelRelease(const QString& root);
    // This installation's identity (/etc/machine-id), trimmed.
    static std::optional<QString> MachineId(const QString& root);
};

} // namespace kw
