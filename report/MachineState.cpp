#include "report/MachineState.h"

#include "platform/SystemFiles.h"
#include "report/NumberText.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace kw {
namespace {

std::optional<QString> ReadText(const QString& root, const QString& path)
{
    return SystemFiles::Text(root, path);
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::optional<QString> CpuInfoField(const QString& cpuinfo, const QString& key)
{
    for (const QString& line : cpuinfo.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<QString> Governors(const QString& root)
{
    const QDir cpus(QDir(root).filePath(QStringLiteral("sys/devices/system/cpu")));
    static const QRegularExpression cpuName(QStringLiteral("^cpu[0-9]+$"));
    QStringList governors;
    for (const QString& cpu : cpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!cpuName.match(cpu).hasMatch())
            continue;
        const auto governor = ReadText(cpus.path(), cpu + QStringLiteral("/cpufreq/scaling_governor"));
        if (governor && !governor->trimmed().isEmpty() && !governors.contains(governor->trimmed()))
            governors.append(governor->trimmed());
    }
    if (governors.isEmpty())
        return std::nullopt;
    governors.sort();
    return governors.join(QLatin1Char(','));
}

// On battery: a battery discharges and no mains supply is online. A machine without
// any power supply entries (most servers) runs on mains; without the folder we cannot tell.
std::optional<bool> OnBattery(const QString& root)
{
    const QDir supplies(QDir(root).filePath(QStringLiteral("sys/class/power_supply")));
    if (!supplies.exists())
        return std::nullopt;
    bool mainsOnline = false;
    bool discharging = false;
    for (const QString& name : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString type = ReadText(supplies.path(), name + QStringLiteral("/type")).value_or(QString()).trimmed();
        if (type == QStringLiteral("Battery")) {
            const auto status = ReadText(supplies.path(), name + QStringLiteral("/status"));
            if (status && status->trimmed() == QStringLiteral("Discharging"))
                discharging = true;
        } else if (!type.isEmpty()) {
            const auto online = ReadText(supplies.path(), name + QStringLiteral("/online"));
            if (online && online->trimmed() == QStringLiteral("1"))
                mainsOnline = true;
        }
    }
    return discharging && !mainsOnline;
}

} // namespace

MachineState MachineState::Read(const QString& root)
{
    MachineState state;
    if (const auto cpuinfo = ReadText(root, QStringLiteral("proc/cpuinfo"))) {
        state.processorModel = CpuInfoField(*cpuinfo, QStringLiteral("model name"));
        if (const auto flags = CpuInfoField(*cpuinfo, QStringLiteral("flags")))
            state.virtualMachine =
                flags->split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("hypervisor"));
    }
    if (const auto online = ReadText(root, QStringLiteral("sys/devices/system/cpu/online")))
        if (const auto list = SystemFiles::CpuList(*online))
            state.onlineProcessors = int(list->size());
    state.governor = Governors(root);
    if (const auto loadavg = ReadText(root, QStringLiteral("proc/loadavg"))) {
        bool ok = false;
        const double load = loadavg->section(QLatin1Char(' '), 0, 0).toDouble(&ok);
        if (ok && load >= 0)
            state.loadAverage = load;
    }
    state.onBattery = OnBattery(root);
    return state;
}

QStringList MachineState::WarningKeys() const
{
    QStringList keys;
    if (governor && *governor != QStringLiteral("performance"))
        keys << QStringLiteral("governor");
    if (loadAverage && *loadAverage >= BusyLoadShare * onlineProcessors.value_or(1))
        keys << QStringLiteral("load");
    if (onBattery.value_or(false))
        keys << QStringLiteral("battery");
    if (virtualMachine.value_or(false))
        keys << QStringLiteral("virtual_machine");
    return keys;
}

QString MachineState::WarningText(const QString& key) const
{
    if (key == QStringLiteral("governor"))
        return MachineState::tr("Warnung: Der Taktregler (Governor) steht auf „%1“, nicht auf „performance“; "
                                "der Prozessor taktet dann womöglich nicht voll und die Punkte fallen niedriger aus.")
            .arg(governor.value_or(QString()));
    if (key == QStringLiteral("load"))
        return MachineState::tr(
                   "Warnung: Die Systemlast ist hoch (%1 im Mittel der letzten Minute bei %2 Prozessoren); "
                   "andere Prozesse nehmen der Messung Rechenzeit.")
            .arg(NumberText::Decimal(loadAverage.value_or(0), 2))
            .arg(onlineProcessors ? QString::number(*onlineProcessors) : MachineState::tr("unbekannt vielen"));
    if (key == QStringLiteral("battery"))
        return MachineState::tr("Warnung: Das Gerät läuft auf Akku; viele Systeme bremsen den Prozessor dann.");
    if (key == QStringLiteral("virtual_machine"))
        return MachineState::tr("Warnung: Kringelwert läuft in einer virtuellen Maschine; andere Gäste auf "
                                "demselben Rechner können die Messung verfälschen.");
    return QString();
}

} // namespace kw
