// The ranking written out: a table for the terminal, CSV, JSON, and one
// self-contained HTML page with a bar per entry and the reference machines.
#pragma once

#include "collector/CollectorDatabase.h"

#include <QByteArray>
#include <QList>

namespace kw {

class RankingReport {
public:
    explicit RankingReport(QList<RankingEntry> entries, QDateTime generatedAt = QDateTime::currentDateTimeUtc())
        : entries_(std::move(entries)), generatedAt_(std::move(generatedAt))
    {
    }

    // Points per GHz of clock rate, to one decimal.
    static QString ScorePerGHz(std::int32_t score, std::int32_t clockMHz);
    // Without control characters, so that a nickname cannot steer the terminal.
    static QString Printable(const QString& text);

    QByteArray Table() const;
    QByteArray Csv() const;
    QByteArray Json() const;
    QByteArray Html() const;

private:
    QList<RankingEntry> entries_;
    QDateTime generatedAt_;
};

} // namespace kw
