/*
 * Takes a snapshot of the conditions that can distort a measurement and turns them into warnings.
 * Read fills the fields from the machine's files, WarningKeys picks the keys that apply, and
 * WarningText words one key with the values of the same snapshot. What could not be read stays
 * unset and raises no warning.
 */
#include "report/MachineState.h"

#include "platform/linux/MachineFiles.h"
#include "report/NumberText.h"

#include <QLocale>

namespace kw {

MachineState MachineState::Read(const QString& root)
{
    MachineState state;
    if (const auto cpuinfo = MachineFiles::CpuInfo(root)) {
        state.processorModel = MachineFiles::CpuInfoField(*cpuinfo, QStringLiteral("model name"));
        // The flags are split into words, so only a whole entry "hypervisor" counts; without a
        // flags field it stays unknown rather than false.
        if (const auto flags = MachineFiles::CpuInfoField(*cpuinfo, QStringLiteral("flags")))
            state.virtualMachine =
                flags->split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("hypervisor"));
    }
    state.onlineProcessors = MachineFiles::OnlineProcessors(root);
    // Several governors are joined with commas; WarningKeys compares the whole text, so a mix such
    // as "performance,powersave" warns too.
    if (const QStringList governors = MachineFiles::Governors(root); !governors.isEmpty())
        state.governor = governors.join(QLatin1Char(','));
    state.loadAverage = MachineFiles::LoadAverage(root);
    state.onBattery = MachineFiles::OnBattery(root);
    return state;
}

QStringList MachineState::WarningKeys() const
{
    QStringList keys;
    if (governor && *governor != QStringLiteral("performance"))
        keys << QStringLiteral("governor");
    // The limit grows with the processors: for four it is four times BusyLoadShare. An unknown
    // number counts as one, and reaching the limit exactly already warns.
    if (loadAverage && *loadAverage >= BusyLoadShare * onlineProcessors.value_or(1))
        keys << QStringLiteral("load");
    if (onBattery.value_or(false))
        keys << QStringLiteral("battery");
    if (virtualMachine.value_or(false))
        keys << QStringLiteral("virtual_machine");
    return keys;
}

// The keys must match those of WarningKeys; an unknown one gives an empty text. The fallbacks for
// unset values keep a call with a key that does not apply from failing.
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
