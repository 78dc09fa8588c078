/*
 * Reads small kernel and system text files below the given root and reduces each to one value.
 * Every call reads afresh and keeps no result, and a file that cannot be read becomes nullopt, or
 * adds nothing to a list. CpuInfoField works on text the caller already holds, so several fields
 * can come from one read.
 */
#include "platform/linux/MachineFiles.h"

#include "platform/linux/SystemFiles.h"

#include <QDir>
#include <QRegularExpression>

namespace kw {

std::optional<QString> MachineFiles::CpuInfo(const QString& root)
{
    return SystemFiles::Text(root, QStringLiteral("proc/cpuinfo"));
}

std::optional<QString> MachineFiles::CpuInfoField(const QString& cpuinfo, const QString& key)
{
    for (const QString& line : cpuinfo.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // The whole key must match, so "model" does not find "model name"; a line without a colon
        // gives -1 and is passed over. Later colons stay in the value.
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<int> MachineFiles::OnlineProcessors(const QString& root)
{
    if (const auto online = SystemFiles::Text(root, QStringLiteral("sys/devices/system/cpu/online")))
        if (const auto list = SystemFiles::CpuList(*online))
            return int(list->size());
    return std::nullopt;
}

QStringList MachineFiles::Governors(const QString& root)
{
    const QDir cpus(QDir(root).filePath(QStringLiteral("sys/devices/system/cpu")));
    // Anchored at both ends to take cpu0 and cpu12 but not neighbours such as cpufreq or cpuidle.
    static const QRegularExpression cpuName(QStringLiteral("^cpu[0-9]+$"));
    QStringList governors;
    for (const QString& cpu : cpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!cpuName.match(cpu).hasMatch())
            continue;
        const auto governor = SystemFiles::Text(cpus.path(), cpu + QStringLiteral("/cpufreq/scaling_governor"));
        // Processors sharing a governor add it once: performance, powersave, performance gives two
        // entries.
        if (governor && !governor->trimmed().isEmpty() && !governors.contains(governor->trimmed()))
            governors.append(governor->trimmed());
    }
    governors.sort();
    return governors;
}

std::optional<double> MachineFiles::LoadAverage(const QString& root)
{
    const auto loadavg = SystemFiles::Text(root, QStringLiteral("proc/loadavg"));
    if (!loadavg)
        return std::nullopt;
    bool ok = false;
    // The first field is the one-minute average: "0.52 0.58 0.59 1/467 1234" gives 0.52.
    const double load = loadavg->section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    if (ok && load >= 0)
        return load;
    return std::nullopt;
}

// On battery: a battery discharges and no mains supply is online. A machine without
// any power supply entries (most servers) runs on mains; without the folder we cannot tell.
std::optional<bool> MachineFiles::OnBattery(const QString& root)
{
    const QDir supplies(QDir(root).filePath(QStringLiteral("sys/class/power_supply")));
    if (!supplies.exists())
        return std::nullopt;
    bool mainsOnline = false;
    bool discharging = false;
    for (const QString& name : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString type =
            SystemFiles::Text(supplies.path(), name + QStringLiteral("/type")).value_or(QString()).trimmed();
        // A supply whose type cannot be read counts neither as battery nor as mains.
        if (type == QStringLiteral("Battery")) {
            const auto status = SystemFiles::Text(supplies.path(), name + QStringLiteral("/status"));
            if (status && status->trimmed() == QStringLiteral("Discharging"))
                discharging = true;
        } else if (!type.isEmpty()) {
            // Any other named type counts as mains once it is online, USB supplies included.
            const auto online = SystemFiles::Text(supplies.path(), name + QStringLiteral("/online"));
            if (online && online->trimmed() == QStringLiteral("1"))
                mainsOnline = true;
        }
    }
    // A battery that discharges while a charger is online gives false, as does an existing but
    // empty folder.
    return discharging && !mainsOnline;
}

std::optional<QString> MachineFiles::KernelRelease(const QString& root)
{
    const std::optional<QString> text = SystemFiles::Text(root, QStringLiteral("proc/sys/kernel/osrelease"));
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    // Trimmed before cutting, so surrounding blanks do not use up the 200 characters.
    return text->trimmed().left(200);
}

std::optional<QString> MachineFiles::MachineId(const QString& root)
{
    const std::optional<QString> text = SystemFiles::Text(root, QStringLiteral("etc/machine-id"));
    if (!text)
        return std::nullopt;
    // Blank text comes back as an empty string, not as nullopt, unlike in KernelRelease.
    return text->trimmed();
}

} // namespace kw
