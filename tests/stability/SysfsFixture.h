// A fixture tree standing in for /sys: files written below a temporary root folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    QTemporaryDir dir_;
};

} // namespace kw
