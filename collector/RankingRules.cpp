/*
 * Picks the accepted results to rank, lists those held back and counts them. Ranking, Excluded and
 * Count each take the list by value and run Judge on it first, so the marks change in their own
 * copy and not in the caller's. Ranking relies on the best-first order of its input, while the
 * other two work with any order.
 */
#include "collector/RankingRules.h"

#include "collector/Plausibility.h"

#include <QSet>

#include <algorithm>

namespace kw {

void RankingRules::Judge(QList<RankingEntry>& accepted)
{
    for (RankingEntry& e : accepted)
        if (!Plausibility::Plausible(e.score, e.clockMHz))
            e.mark = RankingEntry::Mark::Implausible;
}

QList<RankingEntry> RankingRules::Ranking(QList<RankingEntry> accepted)
{
    Judge(accepted);
    QList<RankingEntry> ranking;
    ranking.reserve(accepted.size());
    QSet<QString> seen;
    seen.reserve(accepted.size());
    for (RankingEntry& e : accepted) {
        // This test comes before the sender is noted, so a hidden or implausible top result does
        // not block the same sender's next one.
        if (e.hidden || e.mark == RankingEntry::Mark::Implausible)
            continue;
        // One look-up: a sender already seen leaves the set as large as it was.
        const qsizetype before = seen.size();
        seen.insert(SenderKey(e.address));
        if (seen.size() == before)
            continue;
        ranking << std::move(e);
    }
    return ranking;
}

QList<RankingEntry> RankingRules::Excluded(QList<RankingEntry> accepted)
{
    Judge(accepted);
    QList<RankingEntry> excluded;
    for (RankingEntry& e : accepted)
        if (e.hidden || e.mark == RankingEntry::Mark::Implausible)
            excluded << std::move(e);
    std::sort(excluded.begin(), excluded.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return excluded;
}

void RankingRules::Count(QList<RankingEntry> accepted, CollectorStatistics& statistics)
{
    Judge(accepted);
    QSet<QString> senders;
    // An entry that is both hidden and implausible raises both counters, and its sender still
    // counts.
    for (const RankingEntry& e : accepted) {
        senders.insert(SenderKey(e.address));
        if (e.mark == RankingEntry::Mark::Implausible)
            ++statistics.implausible;
        if (e.hidden)
            ++statistics.hidden;
    }
    statistics.senders = senders.size();
}

QString RankingRules::SenderKey(const QString& address)
{
    return address.toCaseFolded();
}

} // namespace kw
