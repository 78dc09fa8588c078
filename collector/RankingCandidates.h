// The rows the ranking can choose from, as SQL: per sender address the accepted, shown
// results up to the best plausible one. The schema marks them once for a database that
// never had the mark, the store keeps the mark true as results arrive or are hidden, and a
// database of an older schema opened for reading only is ranked through this query itself.
#pragma once

#include <QString>

namespace kw {

class RankingCandidates {
public:
    // The numbers of the candidate rows among the accepted results that pass `where` (SQL
    // over the columns of submissions, e.g. "address = ?"; empty: every result). `hidden`:
    // whether the database has the hidden column yet.
    static QString Ids(const QString& where, bool hidden = true);
    // Marks the candidate rows of one address (bound twice, as `?`) and clears the mark of
    // its other rows, touching only the rows whose mark changes.
    static QString MarkAddress();
    // After new results of one address (bound twice, as `?`), each stored with NewRowMark's
    // mark: clears the mark of those of its marked rows that are no candidates. Rows that
    // were no candidates before stay none when results are added, so the marked rows alone
    // are judged.
    static QString MarkNew();
    // The mark of a new result as it is stored (each argument an SQL expression of the new
    // row): none when it can never be a candidate, as a marked row of its address before it is
    // surely plausible; else marked, to be judged with its address's marked rows (MarkNew).
    // A result stored unmarked leaves the marks of its address as they were.
    static QString NewRowMark(const QString& address, const QString& score, const QString& receivedAt);
    // Marks every candidate row of a database that has none marked yet.
    static QString MarkAll();

    // For counts over the accepted rows, an expression of each row: 1 when it is surely
    // plausible, however the database rounds (`clock_mhz > 0` and a little above the bound),
    // 0 when surely not, 2 within a billionth of the bound, where the counts fetch the row for
    // Plausibility to judge.
    static QString PlausibleMark();
    // An address with a capital or a character beyond ASCII: only such an address can be one
    // sender with another (RankingRules::SenderKey). Kept as submissions.folding, which the
    // writers set as Folding() says and the upgrade to schema 6 with this SQL.
    static QString FoldingAddress(bool sqlite);
    static bool Folding(const QString& address);
};

} // namespace kw
