#include "collector/RankingCandidates.h"

#include "bench/Scoring.h"
#include "collector/Plausibility.h"

namespace kw {
namespace {

QString Real(double value)
{
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(QString::number(value, 'g', 17));
}

} // namespace

QString RankingCandidates::Ids(const QString& where, bool hidden)
{
    // The plausibility bound in SQL, a little looser than Plausibility's and a little
    // stricter: a row is kept when it passes the looser bound and no row of the same address
    // before it passes the stricter one. So however the database rounds, every row the
    // exact rule could choose is kept; RankingRules judges them again exactly.
    const QString points = QStringLiteral("(CAST(score AS DOUBLE PRECISION) + %1)").arg(Real(Scoring::ScoreOffset));
    // As Plausibility::TicksPerIteration; a score that leaves no time bound passes.
    const QString ticks =
        QStringLiteral("CASE WHEN %1 <= 0 THEN %2 ELSE CAST(clock_mhz AS DOUBLE PRECISION) * %3 * (%4 / %1) / %5 END")
            .arg(points, Real(1e300), Real(1000.0), Real(double(Scoring::ScoreDividend)),
                 Real(double(Plausibility::IterationsPerDrawing)));
    constexpr double Margin = 1e-9;
    QString filter = hidden ? QStringLiteral(" AND hidden = 0") : QString();
    if (!where.isEmpty())
        filter += QStringLiteral(" AND ") + where;
    return QStringLiteral("SELECT id FROM (SELECT id, ticks, SUM(CASE WHEN ticks >= %1 THEN 1 ELSE 0 END)"
                          " OVER (PARTITION BY address ORDER BY score DESC, received_at, id"
                          " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS surer"
                          " FROM (SELECT id, address, score, received_at, %2 AS ticks FROM submissions"
                          " WHERE accepted = 1 AND clock_mhz > 0%3) AS judged) AS counted"
                          " WHERE ticks >= %4 AND COALESCE(surer, 0) = 0")
        .arg(Real(Plausibility::MinTicksPerIteration * (1 + Margin)), ticks, filter,
             Real(Plausibility::MinTicksPerIteration * (1 - Margin)));
}

QString RankingCandidates::MarkAddress()
{
    // Rewriting only the changed rows keeps a sender who sends again and again from
    // rewriting all of his rows (and, on PostgreSQL, leaving a dead copy of each).
    return QStringLiteral("UPDATE submissions SET candidate = 1 - candidate WHERE accepted = 1 AND address = ?"
                          " AND candidate <> CASE WHEN id IN (%1) THEN 1 ELSE 0 END")
        .arg(Ids(QStringLiteral("address = ?")));
}

QString RankingCandidates::MarkNew()
{
    return QStringLiteral("UPDATE submissions SET candidate = 0 WHERE accepted = 1 AND address = ? AND candidate = 1"
                          " AND id NOT IN (%1)")
        .arg(Ids(QStringLiteral("address = ? AND candidate = 1")));
}

QString RankingCandidates::MarkAll()
{
    return QStringLiteral("UPDATE submissions SET candidate = 1 WHERE id IN (%1)").arg(Ids(QString()));
}

} // namespace kw
