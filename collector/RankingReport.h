// The ranking written out: a table for the terminal, CSV and JSON for machines
// (format 2, English keys), and self-contained HTML pages with a bar per entry, the
// reference machines and a chart of points against clock rate, split into numbered pages
// that a browser opens at once however many senders there are. Every output shows
// nicknames cleaned by Nickname::Clean and the time of receipt.
#pragma once

#include <QCoreApplication>
#include "collector/CollectorDatabase.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QLocale>

#include <functional>

#include "language/Language.h"

namespace kw {

struct RankingOptions {
    int top = 0;                          // only the first N places (ties included); 0: all
    QString csvLink;                      // where the page links to the same ranking as CSV; empty: no link
    QString jsonLink;                     // ... and as JSON
    Language language = Language::German; // the HTML page's language; CSV and JSON have none
    int pageRows = 500;                   // rows on one HTML page of a set; fewer where they are long
};

class RankingReport {
    Q_DECLARE_TR_FUNCTIONS(RankingReport)

public:
    // The format number of --csv and --json; raised whenever a column or key changes or goes.
    // One added after the others keeps it: the program reads the JSON as its references and
    // refuses any other format (references/ReferenceFile), and a reader of the columns before
    // is unaffected.
    static constexpr int Format = 2;

    RankingReport(QList<RankingEntry> entries, QByteArray tagKey,
                  QDateTime generatedAt = QDateTime::currentDateTimeUtc(), RankingOptions options = {});

    // Points per GHz of clock rate, to one decimal, as machines read it ("3166.7").
    static QString ScorePerGHz(std::int32_t score, std::int32_t clockMHz);
    // Without control characters, so that a text cannot steer the terminal.
    static QString Printable(const QString& text);
    // Figures as people read them, in German: thousands separators, a decimal comma.
    static const QLocale& German();
    static QString GermanNumber(qint64 value);

    // For a terminal, nicknames are wrapped in bidi isolates; `reasons` adds why an entry
    // is "ungeprüft".
    QByteArray Table(bool terminal = false, bool reasons = false) const;
    QByteArray Csv() const;
    QByteArray Json() const;
    // The same written piece by piece into `sink`, holding about a row at a time however many
    // there are; false when the sink refused a piece.
    using Sink = std::function<bool(QByteArrayView)>;
    bool WriteCsv(const Sink& sink) const;
    bool WriteJson(const Sink& sink) const;
    // Every row on one page, without links to other pages.
    QByteArray Html() const;

    // The rows split into pages of at most RankingOptions::pageRows rows and PageBytes bytes
    // each, whatever the senders put into their names: the first page also carries the table
    // per processor model and the chart over all entries. Always at least one page.
    static constexpr qsizetype PageBytes = 1'000'000;
    struct PageRange {
        qsizetype first = 0;
        qsizetype count = 0;
    };
    QList<PageRange> Pages() const;
    // WriteJson with the split already made for the pages written beside it.
    bool WriteJson(const Sink& sink, const QList<PageRange>& pages) const;
    // Page `index` of `pages`, linked to the others by `fileName(n)` for page n (from 1).
    QByteArray HtmlPage(const QList<PageRange>& pages, int index, const std::function<QString(int)>& fileName) const;

    // One entry as shown: shared place for a tie, the cleaned nickname, the tag that
    // tells it from another sender of the same name (empty when the name is unique),
    // and the stable anchor of the page's row.
    struct Row {
        int place = 0;
        QString nick;
        QString tag;
        QString anchor;
        QString entryKey; // the name of the entry's own page (EntryPages); empty without a key
        RankingEntry entry;
    };
    const QList<Row>& Rows() const { return rows_; }

    // Per processor model, over the ranked entries whose report named it: the median and
    // the best score and how many senders stand behind them, highest median first.
    struct ModelSummary {
        QString model;
        std::int32_t median = 0;
        std::int32_t best = 0;
        int results = 0;
    };
    QList<ModelSummary> Models() const;

    // Over all ranked entries: how many, the lowest and highest score and the scores at
    // the percentiles of Percentiles, each interpolated linearly between the two nearest
    // ranks (position p/100 · (n − 1) in the sorted scores) and rounded. Lets a reader
    // place a score of its own among all senders without the whole list.
    static constexpr int Percentiles[] = {10, 25, 50, 75, 90, 99};
    struct Distribution {
        int count = 0;
        std::int32_t min = 0;
        std::int32_t max = 0;
        QList<std::int32_t> atPercentiles; // one per Percentiles entry; empty without entries
    };
    Distribution ScoreDistribution() const;

private:
    QList<Row> rows_;
    std::int32_t barScale_ = 0; // the score of a full bar
    QDateTime generatedAt_;
    RankingOptions options_;
};

} // namespace kw

Q_DECLARE_TYPEINFO(kw::RankingReport::Row, Q_RELOCATABLE_TYPE);
