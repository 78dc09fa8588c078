// What the machine was doing when it was measured, read from /proc and /sys by the
// platform's machine files: the things that distort a score, and the warnings about them.
// Every file may be missing; that reads as unknown.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kw {

struct MachineState {
    Q_DECLARE_TR_FUNCTIONS(MachineState)

public:
    std::optional<QString> processorModel;
    std::optional<int> onlineProcessors;
    // The frequency governor; several different ones are listed with commas.
    std::optional<QString> governor;
    std::optional<double> loadAverage; // over the last minute
    std::optional<bool> onBattery;
    std::optional<bool> virtualMachine;

    // Reads below `root`: "/" for this machine, a folder of fixture files in tests.
    static MachineState Read(const QString& root);

    // A load average from this share of the processors on counts as busy.
    static constexpr double BusyLoadShare = 0.5;

    // Short English keys of what distorts the result: "governor", "load",
    // "battery", "virtual_machine".
    QStringList WarningKeys() const;
    // The German warning for one of those keys.
    QString WarningText(const QString& key) const;
};

} // namespace kw
