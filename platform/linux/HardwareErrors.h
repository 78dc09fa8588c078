// The hardware errors the kernel counted, read below a root folder ("/" for this
// machine, a fixture tree in tests): machine-check exceptions per processor from
// /proc/interrupts, the corrected and uncorrected counts of each EDAC memory controller,
// and the hardware-error lines of the kernel log where /dev/kmsg is readable. A count
// that rises while the test runs means the machine is not stable, even when every
// picture came out right.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kw {

struct HardwareErrorRise {
    QString source; // "machine_check", "edac_corrected", "edac_uncorrected", "kernel_log"
    QString where;  // "CPU 3", "mc0", or empty for the kernel log
    std::int64_t by = 0;
};

struct HardwareErrorCounts {
    std::map<int, std::int64_t> machineChecks; // per processor, the MCE line
    std::map<QString, std::int64_t> edacCorrected;
    std::map<QString, std::int64_t> edacUncorrected;
    std::optional<std::int64_t> kernelLogLines; // nothing when the log cannot be read

    bool Readable() const;
    // What rose from `before` to this; a source missing from either side is left out.
    std::vector<HardwareErrorRise> RisesSince(const HardwareErrorCounts& before) const;

    static HardwareErrorCounts Read(const QString& root);

    // One line of the kernel log that reports a hardware error (thermal notices of the
    // machine-check code excluded: throttling is counted on its own).
    static bool IsHardwareErrorLine(const QByteArray& line);
    // The counts of the MCE line of /proc/interrupts, by processor. The MCP line counts
    // the kernel's periodic polls, which rise on a healthy machine, and is not read.
    static std::map<int, std::int64_t> MachineChecks(const QString& interrupts);
};

} // namespace kw
