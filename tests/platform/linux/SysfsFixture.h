// A fixture tree standing in for /proc, /sys and /dev: files written below a temporary root folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace kw {

class SysfsFixture {
public:
    QString Root() const { return dir_.path(); }

    void Write(const QString& path, const QByteArray& content) const
    {
        const QString full = dir_.filePath(path);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
    }

    // The kernel's hardware-error counters: the machine checks of CPU1 and the polls of
    // both processors (/proc/interrupts), one memory controller's corrected errors, and a
    // kernel log with that many hardware-error lines beside two thermal notices.
    void HardwareErrors(int mce1, int mcp, int ce, int kernelErrors) const
    {
        Write("proc/interrupts", Interrupts(0, mce1, mcp));
        Write("sys/devices/system/edac/mc/mc0/ce_count", QByteArray::number(ce) + "\n");
        Write("sys/devices/system/edac/mc/mc0/ue_count", "0\n");
        Write("dev/kmsg", KernelLog(kernelErrors));
    }

    // A folder where a file is expected: unreadable even for root.
    void Folder(const QString& path) const { QDir().mkpath(dir_.filePath(path)); }

    // The k10temp chip of an AMD processor: Tctl and one Tccd.
    void AmdK10temp() const
    {
        Write("sys/class/hwmon/hwmon0/name", "nvme\n");
        Write("sys/class/hwmon/hwmon0/temp1_input", "91000\n"); // a disk, not the processor
        Write("sys/class/hwmon/hwmon1/name", "k10temp\n");
        Write("sys/class/hwmon/hwmon1/temp1_input", "68250\n"); // Tctl
        Write("sys/class/hwmon/hwmon1/temp3_input", "61000\n"); // Tccd1
    }

private:
    static QByteArray Interrupts(int mce0, int mce1, int mcp)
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

    static QByteArray KernelLog(int hardwareErrors)
    {
        QByteArray log = "6,100,1000,-;mce: CPU0: Thermal monitoring enabled (TM1)\n"
                         "4,101,2000,-;mce: CPU1: Core temperature above threshold, cpu clock throttled\n"
                         "6,102,3000,-;usb 1-1: new high-speed USB device\n";
        for (int i = 0; i < hardwareErrors; ++i)
            log += "3,2" + QByteArray::number(i) + ",4000,-;[Hardware Error]: Corrected error, no action required.\n";
        return log;
    }

    QTemporaryDir dir_;
};

} // namespace kw
