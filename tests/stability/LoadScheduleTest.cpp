// The schedule of changing load read at scripted moments: each phase holds its start and
// not its end, the schedule repeats, and a schedule that could never move on is one
// endless load instead.
#include "stability/LoadSchedule.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// Checks how LoadSchedule turns a moment in milliseconds into a phase, its round and its limits.
// The parameterised cases share this schedule, whose phases start at 0, 100, 120 and 121 and whose
// round lasts 126 ms. The other tests look at the standard schedule's extremes, at phase lists
// that cannot advance, and at the way from a kind to its key and back.
const LoadSchedule Small({{LoadKind::Load, 100}, {LoadKind::Idle, 20}, {LoadKind::Wander, 1}, {LoadKind::Idle, 5}});

// The round is counted from 0, but startMs is measured from the start of the whole schedule, not
// of the round: the moment 126 has cycle 1 and startMs 126.
struct PhaseCase {
    std::int64_t ms;
    int index;
    LoadKind kind;
    std::int64_t cycle;
    std::int64_t startMs;
};
void PrintTo(const PhaseCase& c, std::ostream* os)
{
    *os << c.ms << " ms";
}

class PhaseAt : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseAt, TheScriptedMomentFallsInItsPhase)
{
    const PhaseCase& c = GetParam();
    const LoadPhaseAt at = Small.At(c.ms);
    EXPECT_EQ(at.index, c.index);
    EXPECT_EQ(at.kind, c.kind);
    EXPECT_EQ(at.cycle, c.cycle);
    EXPECT_EQ(at.startMs, c.startMs);
    // The end follows from the start and the phase's length: at 100 ms it is 100 + 20 = 120, which
    // is already the next phase's first moment.
    EXPECT_EQ(at.endMs, c.startMs + Small.Phases()[std::size_t(c.index)].ms);
}

INSTANTIATE_TEST_SUITE_P(
    LoadSchedule, PhaseAt,
    ::testing::Values(PhaseCase{-5, 0, LoadKind::Load, 0, 0}, // before the start: the first
                      PhaseCase{0, 0, LoadKind::Load, 0, 0}, PhaseCase{99, 0, LoadKind::Load, 0, 0},
                      PhaseCase{100, 1, LoadKind::Idle, 0, 100}, PhaseCase{119, 1, LoadKind::Idle, 0, 100},
                      PhaseCase{120, 2, LoadKind::Wander, 0, 120}, // a 1 ms phase
                      PhaseCase{121, 3, LoadKind::Idle, 0, 121}, PhaseCase{125, 3, LoadKind::Idle, 0, 121},
                      PhaseCase{126, 0, LoadKind::Load, 1, 126}, // the next round
                      PhaseCase{126 * 1000 + 120, 2, LoadKind::Wander, 1000, 126 * 1000 + 120}));

TEST(LoadSchedule, TheStandardScheduleHasLongAndVeryShortPhasesOfEachKind)
{
    const LoadSchedule standard = LoadSchedule::Standard();
    // The starting values are the worst possible ones, so a schedule without idle phases would
    // keep them and fail the checks below.
    std::int64_t shortestIdle = INT64_MAX;
    std::int64_t longestIdle = 0;
    std::int64_t shortestLoad = INT64_MAX;
    bool wander = false;
    for (const LoadPhase& p : standard.Phases()) {
        if (p.kind == LoadKind::Idle) {
            shortestIdle = std::min(shortestIdle, p.ms);
            longestIdle = std::max(longestIdle, p.ms);
        } else {
            // A wandering phase counts as load here, because its cores are not idle.
            shortestLoad = std::min(shortestLoad, p.ms);
        }
        wander = wander || p.kind == LoadKind::Wander;
    }
    EXPECT_LE(shortestIdle, 50) << "a core woken before it is asleep";
    EXPECT_GE(longestIdle, 5000) << "and one that fell asleep";
    EXPECT_LE(shortestLoad, 100) << "a load shorter than any picture";
    EXPECT_TRUE(wander);
    // One full round after the start is the first moment of the next round, so the index must wrap
    // to 0.
    EXPECT_EQ(standard.At(standard.CycleMs()).index, 0);
}

TEST(LoadSchedule, APhaseThatCouldNeverEndIsOneEndlessLoad)
{
    // An empty list has nothing to advance through, and a phase of 0 ms spoils the whole list,
    // even with a usable phase of 10 ms after it.
    for (const std::vector<LoadPhase>& phases :
         {std::vector<LoadPhase>{}, std::vector<LoadPhase>{{LoadKind::Idle, 0}, {LoadKind::Load, 10}}}) {
        const LoadSchedule schedule(phases);
        ASSERT_EQ(schedule.Phases().size(), 1u);
        EXPECT_EQ(schedule.At(1'000'000'000).kind, LoadKind::Load);
        EXPECT_EQ(schedule.At(1'000'000'000).index, 0);
    }
    for (const LoadKind kind : {LoadKind::Load, LoadKind::Idle, LoadKind::Wander})
        EXPECT_EQ(LoadSchedule::KindOf(LoadSchedule::Key(kind)), kind);
    EXPECT_FALSE(LoadSchedule::KindOf(QStringLiteral("rest")));
}

} // namespace
} // namespace kw
