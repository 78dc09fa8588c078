/*
 * Carries the machine part of the conditions to and from MachineState and reports how two sets of
 * conditions differ. The JSON methods go through MachineState too, so the field copies in
 * TakeMachine and Machine carry both directions. ConditionDiff uses the same labels for describing
 * one set and for comparing two, and passes over whatever is unknown.
 */
#include "history/RunConditions.h"

#include "report/MachineState.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace kw {
namespace {

QString YesNo(bool value)
{
    return value ? ConditionDiff::tr("ja") : ConditionDiff::tr("nein");
}

// A value missing on either side yields no entry, since not knowing a condition is no evidence
// that it changed. `show` is called only with values that are present and differ.
template <class T, class Show>
void Compare(std::vector<ConditionDifference>& out, const char* key, const QString& label, const std::optional<T>& a,
             const std::optional<T>& b, Show&& show)
{
    if (a && b && *a != *b)
        out.push_back({QString::fromLatin1(key), label, show(*a), show(*b)});
}

// Dereferences the load, so the caller must have checked that it is known. An unknown processor
// count is taken as 1: with 8 processors a machine is busy from a load of 4.0, with an unknown
// count from 0.5.
bool Busy(const RunConditions& c)
{
    const double processors = c.onlineProcessors.value_or(1);
    return *c.loadAverage >= RunConditions::BusyLoadShare * std::max(1.0, processors);
}

} // namespace

// Unknown fields are copied as well, so an older value does not survive next to newer ones. A
// further machine condition needs a line both here and in Machine(), or it gets lost on the way to
// or from JSON.
void RunConditions::TakeMachine(const MachineState& machine)
{
    processorModel = machine.processorModel;
    onlineProcessors = machine.onlineProcessors;
    governor = machine.governor;
    loadAverage = machine.loadAverage;
    onBattery = machine.onBattery;
    virtualMachine = machine.virtualMachine;
}

MachineState RunConditions::Machine() const
{
    MachineState m;
    m.processorModel = processorModel;
    m.onlineProcessors = onlineProcessors;
    m.governor = governor;
    m.loadAverage = loadAverage;
    m.onBattery = onBattery;
    m.virtualMachine = virtualMachine;
    return m;
}

QJsonObject RunConditions::EnvironmentJson() const
{
    return ReportWriter::MachineJson(Machine());
}

void RunConditions::ReadEnvironment(const QJsonObject& e)
{
    TakeMachine(ReportReader::EnvironmentOf(e));
}

QString ConditionDiff::Describe(const RunConditions& c)
{
    const QLocale locale;
    QStringList parts;
    // Unknown conditions leave no gap or placeholder; with nothing known, the whole line is empty.
    const auto add = [&parts](const QString& label, const auto& value, auto&& show) {
        if (value)
            parts << tr("%1: %2").arg(label, show(*value));
    };
    const auto same = [](const QString& s) { return s; };
    const auto number = [&locale](int n) { return locale.toString(n); };
    add(tr("Prozessor"), c.processorModel, same);
    add(tr("Prozessoren online"), c.onlineProcessors, number);
    add(tr("Taktregler"), c.governor, same);
    add(tr("Last (1 Minute)"), c.loadAverage, [&locale](double v) { return locale.toString(v, 'f', 2); });
    add(tr("Virtuelle Maschine"), c.virtualMachine, YesNo);
    add(tr("Akkubetrieb"), c.onBattery, YesNo);
    add(tr("Build-Typ"), c.buildType, same);
    add(tr("Compiler"), c.compiler, same);
    add(tr("Version"), c.version, same);
    add(tr("Kernel"), c.kernel, same);
    return parts.join(QStringLiteral("; "));
}

// The differences come out in the order of the calls below, whatever the values are.
std::vector<ConditionDifference> ConditionDiff::Of(const RunConditions& a, const RunConditions& b, bool withMeasurement)
{
    const auto same = [](const QString& s) { return s; };
    const auto number = [](int n) { return QLocale().toString(n); };
    std::vector<ConditionDifference> out;
    Compare(out, "processor_model", tr("Prozessor"), a.processorModel, b.processorModel, same);
    Compare(out, "online_processors", tr("Prozessoren online"), a.onlineProcessors, b.onlineProcessors, number);
    Compare(out, "governor", tr("Taktregler"), a.governor, b.governor, same);
    Compare(out, "virtual_machine", tr("Virtuelle Maschine"), a.virtualMachine, b.virtualMachine, YesNo);
    Compare(out, "on_battery", tr("Akkubetrieb"), a.onBattery, b.onBattery, YesNo);
    Compare(out, "build_type", tr("Build-Typ"), a.buildType, b.buildType, same);
    Compare(out, "compiler", tr("Compiler"), a.compiler, b.compiler, same);
    Compare(out, "version", tr("Version"), a.version, b.version, same);
    Compare(out, "kernel", tr("Kernel"), a.kernel, b.kernel, same);
    if (!withMeasurement)
        return out;
    // The tolerance is relative to side `a` and computed in 64-bit integers without a division.
    // From 4000 MHz, 4120 still counts as the same (12000 is not above 12000), while 4121 differs
    // (12100 is). A clock of 0 in `a` gives no base for a percentage and is skipped.
    if (a.clockMHz && b.clockMHz && *a.clockMHz > 0
        && 100LL * std::abs(*b.clockMHz - *a.clockMHz) > RunConditions::ClockTolerancePercent * qint64(*a.clockMHz))
        out.push_back({QStringLiteral("clock_mhz"), tr("Takt"), tr("%1 MHz").arg(number(*a.clockMHz)),
                       tr("%1 MHz").arg(number(*b.clockMHz))});
    // What matters is crossing the busy limit, not the size of the step: on 8 processors 0.20 and
    // 3.50 are no difference, 3.90 and 4.10 are.
    if (a.loadAverage && b.loadAverage && Busy(a) != Busy(b))
        out.push_back({QStringLiteral("load_average_1min"), tr("Last (1 Minute)"),
                       QLocale().toString(*a.loadAverage, 'f', 2), QLocale().toString(*b.loadAverage, 'f', 2)});
    return out;
}

} // namespace kw
