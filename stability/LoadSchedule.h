// Changing load: phases of full load and of idle, of varying lengths down to a few
// milliseconds, repeated for the whole test. Faults that a steady load never meets show
// when a core wakes from idle, when its clock rises under a sudden load, and when a load
// moves to another core; the schedule makes those moments happen again and again.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

enum class LoadKind {
    Load,   // compute; one by one, on the next processor once an idle phase lies behind
    Idle,   // compute nothing: a picture in progress waits at the end of its row
    Wander, // compute; one by one, on the next processor after every picture, without a pause
};

struct LoadPhase {
    LoadKind kind = LoadKind::Load;
    std::int64_t ms = 0;
};

// Where in the schedule a moment of the test lies.
struct LoadPhaseAt {
    int index = 0;          // into the phases
    std::int64_t cycle = 0; // how often the schedule has been run through before
    LoadKind kind = LoadKind::Load;
    std::int64_t startMs = 0; // of this phase, in test time
    std::int64_t endMs = 0;
};

class LoadSchedule {
public:
    // The program's schedule (documented with the option).
    static LoadSchedule Standard();

    // Phases of at least 1 ms each; an empty list or a phase shorter than that is
    // replaced by one endless load phase.
    explicit LoadSchedule(std::vector<LoadPhase> phases);

    const std::vector<LoadPhase>& Phases() const { return phases_; }
    std::int64_t CycleMs() const { return cycleMs_; }

    // The phase at `ms` of test time (from 0; a negative time counts as 0). A phase
    // holds its start and not its end.
    LoadPhaseAt At(std::int64_t ms) const;

    static QString Key(LoadKind kind);
    static std::optional<LoadKind> KindOf(const QString& key);

private:
    std::vector<LoadPhase> phases_;
    std::int64_t cycleMs_ = 0;
};

} // namespace kw
