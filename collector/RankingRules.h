// Who is ranked and how: the collector's accepted results judged against the
// plausibility bound, the operator's hidden flag and the one entry per sender. The
// store reads the rows; these rules decide what the ranking and the counts make of them.
#pragma once

#include "report/ReportReader.h"

#include <QDateTime>
#include <QtGlobal>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace kw {

struct RankingEntry {
    enum class Mark {
        Unchecked,   // "ungeprüft": a result file alone, or a report from a VM or with warnings
        Checked,     // "geprüft": a report that checks out (ReportCheck); never proof
        Implausible, // "unplausibel": faster than the loop can run at the clock rate sent
    };
    qint64 id = 0;    // the submission's number, as ausblenden and einblenden take it
    QString nickname; // as sent; Nickname::Clean makes it fit to show
    QString address;
    std::int32_t score = 0;
    std::int32_t clockMHz = 0;
    QDateTime receivedAt; // the time of receipt: the sender's Date header is only a claim
    Mark mark = Mark::Unchecked;
    bool hidden = false;      // hidden by the operator
    QString processorModel{}; // from the report; empty when unknown
    ReportAllCore allCore{};  // the multi-core run, from the report; no score without one
    QString checkNote{};      // why a report did not earn the mark, for the operator
};

} // namespace kw

// Moved as bytes when a list of a million grows, instead of copied member by member.
Q_DECLARE_TYPEINFO(kw::RankingEntry, Q_RELOCATABLE_TYPE);

namespace kw {

struct CollectorStatistics {
    qint64 accepted = 0;
    qint64 rejected = 0;
    qint64 senders = 0;
    qint64 implausible = 0; // accepted, but never ranked
    qint64 hidden = 0;
};

class RankingRules {
public:
    // `accepted` is every accepted result, best first (score, then time of receipt), as the
    // store reads them; each function judges their plausibility itself.

    // The best plausible and not hidden result per sender, in the order given.
    static QList<RankingEntry> Ranking(QList<RankingEntry> accepted);
    // What the ranking leaves out: implausible or hidden, by number.
    static QList<RankingEntry> Excluded(QList<RankingEntry> accepted);
    // Adds the senders, the implausible and the hidden results to `statistics`.
    static void Count(QList<RankingEntry> accepted, CollectorStatistics& statistics);

    // What tells senders apart: the address with Unicode case folding, the same for every
    // database and for addresses stored before it was used (SQLite's lower() folds only ASCII).
    static QString SenderKey(const QString& address);

private:
    static void Judge(QList<RankingEntry>& accepted);
};

} // namespace kw
