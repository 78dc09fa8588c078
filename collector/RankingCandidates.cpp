#include "collector/RankingCandidates.h"

#include "score/Scoring.h"
#include "collector/Plausibility.h"

namespace kw {
namespace {

QString Real(double value)
{
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(QString::number(value, 'g', 17));
}

// The plausibility bound in SQL, a little looser than Plausibility's and a little stricter:
// a row is kept when it passes the looser bound and no row of the same address before it
// passes the stricter one. So however the database rounds, every row the exact rule could
// choose is kept; RankingRules judges them again exactly.
constexpr double Margin = 1e-9;

QString Surer()
{
    return Real(Plausibility::MinTicksPerIteration * (1 + Margin));
}

// The ticks per iteration of the row's own score and clock, as Plausibility::TicksPerIteration;
// a score that leaves no time bound passes.
QString Ticks()
{
    const QString points = QStringLiteral("(CAST(score AS DOUBLE PRECISION) + %1)").arg(Real(Scoring::ScoreOffset));
    return QStringLiteral(
               "CASE WHEN %1 <= 0 THEN %2 ELSE CAST(clock_mhz AS DOUBLE PRECISION) * %3 * (%4 / %1) / %5 END")
        .arg(points, Real(1e300), Real(1000.0), Real(double(Scoring::ScoreDividend)),
             Real(double(Plausibility::IterationsPerDrawing)));
}

} // namespace

QString RankingCandidates::Ids(const QString& where, bool hidden)
{
    QString filter = hidden ? QStringLiteral(" AND hidden = 0") : QString();
    if (!where.isEmpty())
        filter += QStringLiteral(" AND ") + where;
    return QStringLiteral("SELECT id FROM (SELECT id, ticks, SUM(CASE WHEN ticks >= %1 THEN 1 ELSE 0 END)"
                          " OVER (PARTITION BY address ORDER BY score DESC, received_at, id"
                          " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS surer"
                          " FROM (SELECT id, address, score, received_at, %2 AS ticks FROM submissions"
                          " WHERE accepted = 1 AND clock_mhz > 0%3) AS judged) AS counted"
                          " WHERE ticks >= %4 AND COALESCE(surer, 0) = 0")
        .arg(Surer(), Ticks(), filter, Real(Plausibility::MinTicksPerIteration * (1 - Margin)));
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

QString RankingCandidates::NewRowMark(const QString& address, const QString& score, const QString& receivedAt)
{
    // The first surely plausible row of an address is always marked, so a surely plausible
    // row before the new one is among the marked rows whenever there is one. Every row
    // already stored has a lower number than the new row's, so a tie of score and time puts
    // it first.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM submissions WHERE address = %1 AND candidate = 1"
                          " AND accepted = 1 AND hidden = 0 AND clock_mhz > 0"
                          " AND score >= %2 AND (score > %2 OR received_at <= %3) AND %4 >= %5) THEN 0 ELSE 1 END")
        .arg(address, score, receivedAt, Ticks(), Surer());
}

// Against a bound B the ticks of a row are at least B exactly when its points (score plus the
// offset) are at most clock_mhz times 1000 * dividend / (iterations * B): a product and a
// comparison per row instead of the divisions of Ticks().
QString PointsBound(double ticks)
{
    return Real(1000.0 * double(Scoring::ScoreDividend) / (double(Plausibility::IterationsPerDrawing) * ticks));
}

QString RankingCandidates::PlausibleMark()
{
    const QString points = QStringLiteral("(score + %1)").arg(Scoring::ScoreOffset);
    return QStringLiteral("CASE WHEN clock_mhz > 0 AND (%1 <= 0 OR clock_mhz * %2 >= %1) THEN 1"
                          " WHEN clock_mhz <= 0 OR (%1 > 0 AND clock_mhz * %3 < %1) THEN 0 ELSE 2 END")
        .arg(points, PointsBound(Plausibility::MinTicksPerIteration * (1 + Margin)),
             PointsBound(Plausibility::MinTicksPerIteration * (1 - Margin)));
}

QString RankingCandidates::FoldingAddress(bool sqlite)
{
    return sqlite
        ? QStringLiteral("(address <> lower(address) OR length(CAST(address AS BLOB)) <> length(address))")
        : QStringLiteral("(address <> lower(address COLLATE \"C\") OR octet_length(address) <> length(address))");
}

bool RankingCandidates::Folding(const QString& address)
{
    for (const QChar c : address)
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'))
            return true;
    return false;
}

QString RankingCandidates::MarkAll()
{
    return QStringLiteral("UPDATE submissions SET candidate = 1 WHERE id IN (%1)").arg(Ids(QString()));
}

} // namespace kw
