// What every command of the command line takes from the machine, passed in so that tests
// can stand in for it. Each command adds its own services beside it: the timed runs
// (TimedRunServices), the stability test and the core map (StabilityTestServices), the
// history, the comparison and sending (HistoryServices).
#pragma once

#include "score/Scoring.h"
#include "platform/WorkingDirectory.h"

#include <QString>

#include <functional>

namespace kw {

struct CommandServices {
    const WorkingDirectory& workingDirectory;
    QString systemRoot; // where /proc and /sys are found
    TimeSource now;
    std::function<void(const QString&)> progress{}; // empty: no progress shown
};

} // namespace kw
