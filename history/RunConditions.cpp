/*
 * Holds the conditions of a measurement as optional values, stores part of them as JSON, and
 * describes or compares them. An unknown value stays unknown throughout: it is written as null,
 * read back as nothing, left out of the description and never reported as a difference. Reading is
 * just as lenient, so a value of the wrong type becomes unknown instead of failing the whole
 * object.
 */
#include "history/RunConditions.h"

#include "report/MachineState.h"

#include <QJsonValue>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace kw {
namespace {

template <class T, class F>
QJsonValue OrNull(const std::optional<T>& value, F&& convert)
{
    return value ? QJsonValue(convert(*value)) : QJsonValue(QJsonValue::Null);
}

std::optional<QString> Text(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> Flag(const QJsonValue& value)
{
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<double> Number(const QJsonValue& value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// Accepts 4.0 but not 4.5. The bound of 1e9 keeps the conversion within int, since converting a
// double beyond its range is undefined.
std::optional<int> Whole(const QJsonValue& value)
{
    const std::optional<double> number = Number(value);
    if (!number || *number != std::floor(*number) || std::abs(*number) > 1e9)
        return std::nullopt;
    return int(*number);
}

QString YesNo(bool value)
{
    return value ? ConditionDiff::tr("ja") : ConditionDiff::tr("nein");
}

template <class T, class Show>
void Compare(std::vector<ConditionDifference>& out, const char* key, const QString& label, const std::optional<T>& a,
             const std::optional<T>& b, Show&& show)
{
    // A value known on one side only is no difference, as nothing shows that it changed.
    if (a && b && *a != *b)
        out.push_back({QString::fromLatin1(key), label, show(*a), show(*b)});
}

// Needs a known loadAverage, which the caller tests first. The limit grows with the processors, so
// 8 of them allow eight times the load of one; an unknown or zero count is taken as one.
bool Busy(const RunConditions& c)
{
    const double processors = c.onlineProcessors.value_or(1);
    return *c.loadAverage >= RunConditions::BusyLoadShare * std::max(1.0, processors);
}

} // namespace

// Overwrites all six values, also with nothing where the machine state has none. The clock, build,
// compiler, version and kernel are left alone.
void RunConditions::TakeMachine(const MachineState& machine)
{
    processorModel = machine.processorModel;
    onlineProcessors = machine.onlineProcessors;
    governor = machine.governor;
    loadAverage = machine.loadAverage;
    onBattery = machine.onBattery;
    virtualMachine = machine.virtualMachine;
}

// Each key is written even when its value is unknown. The keys must match those in
// ReadEnvironment, or a stored value would be read back as unknown.
QJsonObject RunConditions::EnvironmentJson() const
{
    const auto identity = [](const auto& v) { return v; };
    return QJsonObject{
        {QStringLiteral("processor_model"), OrNull(processorModel, identity)},
        {QStringLiteral("online_processors"), OrNull(onlineProcessors, identity)},
        {QStringLiteral("governor"), OrNull(governor, identity)},
        {QStringLiteral("load_average_1min"), OrNull(loadAverage, identity)},
        {QStringLiteral("on_battery"), OrNull(onBattery, identity)},
        {QStringLiteral("virtual_machine"), OrNull(virtualMachine, identity)},
    };
}

void RunConditions::ReadEnvironment(const QJsonObject& e)
{
    processorModel = Text(e.value(QStringLiteral("processor_model")));
    onlineProcessors = Whole(e.value(QStringLiteral("online_processors")));
    governor = Text(e.value(QStringLiteral("governor")));
    loadAverage = Number(e.value(QStringLiteral("load_average_1min")));
    onBattery = Flag(e.value(QStringLiteral("on_battery")));
    virtualMachine = Flag(e.value(QStringLiteral("virtual_machine")));
}

QString ConditionDiff::Describe(const RunConditions& c)
{
    const QLocale locale;
    QStringList parts;
    // `show` runs only for a known value, so conditions with nothing known give an empty string.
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
    // Clock and load vary from run to run, so they are compared only on request; HistoryTimeline
    // leaves them out.
    if (!withMeasurement)
        return out;
    // Multiplying instead of dividing keeps the percentage in whole numbers. From 3000 to 3300
    // MHz, 30000 is held against the tolerance times 3000, so the change is reported if the
    // tolerance is below 10. The first clock is the base and must be above zero.
    if (a.clockMHz && b.clockMHz && *a.clockMHz > 0
        && 100LL * std::abs(*b.clockMHz - *a.clockMHz) > RunConditions::ClockTolerancePercent * qint64(*a.clockMHz))
        out.push_back({QStringLiteral("clock_mhz"), tr("Takt"), tr("%1 MHz").arg(number(*a.clockMHz)),
                       tr("%1 MHz").arg(number(*b.clockMHz))});
    // Load counts as different only when one side is busy and the other isn't, however far apart
    // the two figures are. Both are tested first because Busy reads them unchecked.
    if (a.loadAverage && b.loadAverage && Busy(a) != Busy(b))
        out.push_back({QStringLiteral("load_average_1min"), tr("Last (1 Minute)"),
                       QLocale().toString(*a.loadAverage, 'f', 2), QLocale().toString(*b.loadAverage, 'f', 2)});
    return out;
}

} // namespace kw
