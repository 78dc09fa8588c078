#include "stability/LoadSchedule.h"

#include <algorithm>
#include <limits>

namespace kw {

LoadSchedule LoadSchedule::Standard()
{
    // Long phases let the clock settle at its boost and at its idle state; the short ones
    // wake a core while it is still falling asleep, down to phases far shorter than one
    // picture, which then pauses in the middle and goes on.
    return LoadSchedule({
        {LoadKind::Load, 30000},
        {LoadKind::Idle, 10000},
        {LoadKind::Load, 5000},
        {LoadKind::Idle, 2000},
        {LoadKind::Load, 1000},
        {LoadKind::Idle, 500},
        {LoadKind::Load, 200},
        {LoadKind::Idle, 100},
        {LoadKind::Load, 50},
        {LoadKind::Idle, 20},
        {LoadKind::Wander, 20000},
        {LoadKind::Idle, 1000},
    });
}

LoadSchedule::LoadSchedule(std::vector<LoadPhase> phases) : phases_(std::move(phases))
{
    const bool usable =
        !phases_.empty() && std::all_of(phases_.begin(), phases_.end(), [](const LoadPhase& p) { return p.ms >= 1; });
    if (!usable)
        // assign() rather than a braced list, whose copy GCC 14 takes for a read past its end.
        phases_.assign(1, LoadPhase{LoadKind::Load, std::numeric_limits<std::int64_t>::max() / 4});
    for (const LoadPhase& p : phases_)
        cycleMs_ += p.ms;
}

LoadPhaseAt LoadSchedule::At(std::int64_t ms) const
{
    ms = std::max<std::int64_t>(ms, 0);
    LoadPhaseAt at;
    at.cycle = ms / cycleMs_;
    std::int64_t start = at.cycle * cycleMs_;
    for (std::size_t i = 0; i < phases_.size(); ++i) {
        if (ms < start + phases_[i].ms || i + 1 == phases_.size()) {
            at.index = int(i);
            at.kind = phases_[i].kind;
            at.startMs = start;
            at.endMs = start + phases_[i].ms;
            break;
        }
        start += phases_[i].ms;
    }
    return at;
}

QString LoadSchedule::Key(LoadKind kind)
{
    switch (kind) {
    case LoadKind::Load:
        return QStringLiteral("load");
    case LoadKind::Idle:
        return QStringLiteral("idle");
    case LoadKind::Wander:
        return QStringLiteral("wander");
    }
    return QString();
}

std::optional<LoadKind> LoadSchedule::KindOf(const QString& key)
{
    for (const LoadKind kind : {LoadKind::Load, LoadKind::Idle, LoadKind::Wander})
        if (Key(kind) == key)
            return kind;
    return std::nullopt;
}

} // namespace kw
