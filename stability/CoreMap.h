// The map of every core's speed: one thread times the benchmark's drawing on each
// allowed processor in turn, the same span as a timed run, and checks each picture.
// One thread's speed depends on where it runs (performance and efficiency cores,
// "preferred" cores with a higher boost); the map shows where, and marks the fastest
// and the slowest.
#pragma once

#include <QCoreApplication>
#include "platform/linux/ProcessorTopology.h"
#include "score/Scoring.h"
#include "stability/ArithmeticUnit.h"
#include "stability/StabilityWorkload.h"
#include "stability/UnitCounts.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kw {

// One drawing on one processor, as the timer measured it.
struct CoreMapDrawing {
    std::int64_t elapsedMs = 0;
    bool exact = false;       // the picture is the exact one
    std::optional<int> ranOn; // where the drawing ran, where the kernel told
};

// Pins the calling thread to the processor, times one drawing there and checks it.
using CoreMapTimer = std::function<CoreMapDrawing(int processor)>;

struct CoreMapEntry {
    LogicalProcessor where;
    CoreMapDrawing drawing;
    std::int32_t score = 0;
    bool fastest = false; // only where the times differ; all of a tie are marked
    bool slowest = false;
};

struct CoreMapResult {
    std::vector<CoreMapEntry> entries; // in the order measured
    // How much longer the slowest exact drawing took than the fastest, in percent;
    // nothing without an exact drawing.
    std::optional<double> spreadPercent;
    bool interrupted = false; // the processors after the interruption are missing
    // The unit drawn with; only the x87's drawing is the benchmark's and has a score.
    ArithmeticUnit unit = ArithmeticUnit::X87;

    bool Scored() const { return unit == ArithmeticUnit::X87; }

    bool AllExact() const;
};

class CoreMap {
    Q_DECLARE_TR_FUNCTIONS(CoreMap)

public:
    struct Services {
        QString systemRoot = QStringLiteral("/");
        CoreMapTimer time;
        std::function<bool()> interrupted;            // polled between processors; empty: never
        std::function<void(int processor)> measuring; // before each processor; empty: nothing
        ArithmeticUnit unit = ArithmeticUnit::X87;    // what `time` draws with
    };

    static CoreMapResult Measure(const std::vector<int>& processors, const Services& services);

    // One drawing of the unit's picture (not the x87's) on the calling thread, timed and
    // checked against the unit's fingerprint.
    static CoreMapDrawing DrawWithUnit(ArithmeticUnit unit, const StabilityWorkload& workload, const SampleGrid& grid,
                                       const TimeSource& now);

    // Marks the fastest and slowest exact drawings and computes the spread.
    static void Mark(CoreMapResult& result);
};

} // namespace kw
