// The conditions a result was measured under: what can explain a jump between two
// results. Every field may be unknown (an older report, a file that was missing).
#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace kw {

struct MachineState;

struct RunConditions {
    std::optional<QString> processorModel;
    std::optional<int> onlineProcessors;
    std::optional<QString> governor;
    std::optional<double> loadAverage;
    std::optional<bool> onBattery;
    std::optional<bool> virtualMachine;
    std::optional<int> clockMHz; // measured after the run(s)
    std::optional<QString> buildType;
    std::optional<QString> compiler;
    std::optional<QString> version;
    std::optional<QString> kernel;

    // Clock rates this many percent apart or closer count as the same (the probe itself varies).
    static constexpr int ClockTolerancePercent = 3;
    // Load averages of either side of this share of the processors count as different.
    static constexpr double BusyLoadShare = 0.5;

    // The machine part from the state the program reads (model, processors, governor, load,
    // battery, VM); the clock, build, version and kernel stay as they are.
    void TakeMachine(const MachineState& machine);
    // And back: the machine part as a state.
    MachineState Machine() const;

    // The machine part as the reports write it ("environment"), and back, through the
    // report's one writer and reader.
    QJsonObject EnvironmentJson() const;
    void ReadEnvironment(const QJsonObject& environment);
};

// One condition that differs between two results, both sides as text.
struct ConditionDifference {
    QString key;   // English, for JSON: "processor_model", "clock_mhz", …
    QString label; // German, for people
    QString before;
    QString after;
};

class ConditionDiff {
    Q_DECLARE_TR_FUNCTIONS(ConditionDiff)

public:
    // Every condition known on both sides that differs (clock beyond its tolerance, load
    // only when one side is busy and the other is not). `withMeasurement` adds the clock
    // and the load, which change from run to run and so mark no change of the machine.
    static std::vector<ConditionDifference> Of(const RunConditions& a, const RunConditions& b, bool withMeasurement);
    // Every known condition in one line, with the same labels: "Prozessor: …; Taktregler: …".
    static QString Describe(const RunConditions& c);
};

} // namespace kw
