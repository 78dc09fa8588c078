#include "collector/ReportCheck.h"
#include "collector/RankingReport.h"

#include "collector/EntryPages.h"

#include "report/NumberText.h"
#include "score/ReferenceMachines.h"
#include "score/Scoring.h"
#include "collector/Nickname.h"
#include "collector/TerminalText.h"

#include <QHash>
#include <QMap>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

const QString AnchorPrefix = QStringLiteral("t-");
// Hex digits of the sender's code in the anchor; a tag is at most as long.
constexpr int AnchorCodeLength = 12;

// Wider nicknames are cut in the terminal table; the page caps their cell instead.
constexpr qsizetype TableNickColumns = 30;

QString GermanDay(const QDateTime& date)
{
    return date.isValid() ? date.toUTC().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString MarkText(RankingEntry::Mark mark)
{
    switch (mark) {
    case RankingEntry::Mark::Implausible:
        return RankingReport::tr("unplausibel");
    case RankingEntry::Mark::Checked:
        return RankingReport::tr("geprüft");
    case RankingEntry::Mark::Unchecked:
        break;
    }
    return RankingReport::tr("ungeprüft");
}

QString ShownNick(const RankingReport::Row& row)
{
    return row.tag.isEmpty() ? row.nick : row.nick + QStringLiteral(" #") + row.tag;
}

// Shared places: 1, 2, 2, 4.
QList<int> Places(const QList<RankingEntry>& entries)
{
    QList<int> places;
    for (qsizetype i = 0; i < entries.size(); ++i)
        places << (i > 0 && entries[i].score == entries[i - 1].score ? places.back() : int(i + 1));
    return places;
}

} // namespace

RankingReport::RankingReport(QList<RankingEntry> entries, QByteArray tagKey, QDateTime generatedAt,
                             RankingOptions options)
    : generatedAt_(std::move(generatedAt)), options_(std::move(options))
{
    const QList<int> places = Places(entries);
    rows_.reserve(entries.size());
    std::optional<Nickname::Tagger> tagger;
    if (!tagKey.isEmpty())
        tagger.emplace(tagKey);
    QHash<QString, QList<qsizetype>> byName;
    byName.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (options_.top > 0 && places[i] > options_.top)
            break;
        // Made in place: a row of nine texts costs to move.
        Row& row = rows_.emplace_back();
        row.place = places[i];
        row.nick = Nickname::Clean(entries[i].nickname);
        // Without a key (a database of the first schema, read only) the submission's number
        // stands in; it is stable as long as the entry is.
        row.anchor = tagger ? AnchorPrefix + (*tagger)(entries[i].address, AnchorCodeLength)
                            : QStringLiteral("nr-%1").arg(entries[i].id);
        if (tagger)
            row.entryKey = EntryPages::Key(*tagger, entries[i].id);
        row.entry = std::move(entries[i]);
        byName[Nickname::Skeleton(row.nick)] << rows_.size() - 1;
    }
    for (const QList<qsizetype>& same : std::as_const(byName)) {
        if (same.size() < 2)
            continue;
        if (!tagger) {
            for (const qsizetype i : same)
                rows_[i].tag = QString::number(rows_[i].entry.id);
            continue;
        }
        // The shortest tag, from 4 characters on, that tells this group's senders apart: a
        // shorter tag is the start of the anchor's code, so the length needed is one past the
        // longest start two codes share, and those two are neighbours once sorted.
        QList<QStringView> codes;
        for (const qsizetype i : same)
            codes << QStringView(rows_[i].anchor).sliced(AnchorPrefix.size());
        std::sort(codes.begin(), codes.end());
        qsizetype shared = 0;
        for (qsizetype k = 1; k < codes.size(); ++k) {
            qsizetype n = 0;
            while (n < codes[k].size() && n < codes[k - 1].size() && codes[k][n] == codes[k - 1][n])
                ++n;
            shared = std::max(shared, n);
        }
        const qsizetype length = std::clamp<qsizetype>(shared + 1, 4, AnchorCodeLength);
        for (const qsizetype i : same)
            rows_[i].tag = rows_[i].anchor.mid(AnchorPrefix.size(), length);
    }
    // The bars' full length: the best reference machine or the 90th percentile of the ranked
    // scores, whichever is larger, so that one far-off entry cannot flatten all other bars.
    // Ranked highest first, the 90th percentile is counted from the end.
    barScale_ = ReferenceMachines::Scored().front()->score;
    if (!rows_.isEmpty()) {
        const qsizetype n = rows_.size();
        barScale_ = std::max(barScale_, rows_[n - std::clamp<qsizetype>((n * 9 + 9) / 10, 1, n)].entry.score);
    }
}

const QLocale& RankingReport::German()
{
    return NumberText::German();
}

QString RankingReport::GermanNumber(qint64 value)
{
    return German().toString(value);
}

QString RankingReport::ScorePerGHz(std::int32_t score, std::int32_t clockMHz)
{
    const std::optional<double> perGHz = Scoring::PerGHz(score, clockMHz);
    return perGHz ? QString::number(*perGHz, 'f', 1) : QString();
}

QString RankingReport::Printable(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        result += (u < 0x20 || (u >= 0x7F && u < 0xA0)) ? QChar(0xFFFD) : c;
    }
    return result;
}

QByteArray RankingReport::Table(bool terminal, bool reasons) const
{
    // The processor model stays on the page and in CSV and JSON: beside a long nickname it
    // would push the table past a terminal's width.
    QStringList heads{tr("Platz"),
                      tr("Nr."),
                      tr("Nick"),
                      QStringLiteral("Kw"),
                      QStringLiteral("MHz"),
                      QStringLiteral("Kw/GHz"),
                      tr("Mehrkern"),
                      tr("Prüfung"),
                      tr("Eingang")};
    // The figures as the operator's language writes them.
    const QLocale locale;
    const auto number = [&locale](qint64 value) { return locale.toString(value); };
    constexpr int NickColumn = 2;
    QList<bool> right{true, true, false, true, true, true, true, false, false};
    if (reasons) {
        heads << tr("Grund");
        right << false;
    }
    QList<QStringList> cells;
    for (const Row& r : rows_) {
        const RankingEntry& e = r.entry;
        cells << QStringList{QString::number(r.place),
                             QString::number(e.id),
                             TerminalText::Fitted(ShownNick(r), TableNickColumns),
                             number(e.score),
                             number(e.clockMHz),
                             Scoring::PerGHz(e.score, e.clockMHz)
                                 ? locale.toString(*Scoring::PerGHz(e.score, e.clockMHz), 'f', 1)
                                 : QString(),
                             e.allCore.score ? number(*e.allCore.score) : QString(),
                             MarkText(e.mark),
                             GermanDay(e.receivedAt)};
        if (reasons)
            cells.back() << Printable(ReportCheck::NoteShown(e.checkNote));
    }
    QList<qsizetype> widths;
    for (qsizetype c = 0; c < heads.size(); ++c) {
        qsizetype w = TerminalText::DisplayWidth(heads[c]);
        for (const QStringList& row : cells)
            w = std::max(w, TerminalText::DisplayWidth(row[c]));
        widths << w;
    }
    const auto line = [&](const QStringList& row, bool head) {
        QString text;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QString pad(widths[c] - TerminalText::DisplayWidth(row[c]), QLatin1Char(' '));
            // Isolated, a right-to-left name cannot reorder the columns beside it.
            const QString cell = c == NickColumn && !head && terminal ? TerminalText::Isolated(row[c]) : row[c];
            text += (c ? QStringLiteral("  ") : QString()) + (right[c] ? pad + cell : cell + pad);
        }
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QLatin1Char('\n');
    };
    QString text = line(heads, true);
    for (const QStringList& row : cells)
        text += line(row, false);
    if (cells.isEmpty())
        text += tr("(noch keine Ergebnisse)\n");
    return text.toUtf8();
}

QList<RankingReport::ModelSummary> RankingReport::Models() const
{
    QMap<QString, QList<std::int32_t>> scores;
    for (const Row& r : rows_)
        if (!r.entry.processorModel.isEmpty())
            scores[r.entry.processorModel] << r.entry.score;
    QList<ModelSummary> models;
    for (auto it = scores.begin(); it != scores.end(); ++it) {
        QList<std::int32_t>& s = it.value();
        std::sort(s.begin(), s.end());
        const qsizetype n = s.size();
        // An even count takes the mean of the middle two, as the command line's median does.
        const qint64 median = n % 2 ? s[n / 2] : (qint64(s[n / 2 - 1]) + s[n / 2]) / 2;
        models << ModelSummary{it.key(), std::int32_t(median), s.last(), int(n)};
    }
    std::stable_sort(models.begin(), models.end(),
                     [](const ModelSummary& a, const ModelSummary& b) { return a.median > b.median; });
    return models;
}

RankingReport::Distribution RankingReport::ScoreDistribution() const
{
    QList<std::int32_t> scores;
    for (const Row& r : rows_)
        scores << r.entry.score;
    std::sort(scores.begin(), scores.end());
    Distribution d;
    d.count = int(scores.size());
    if (scores.isEmpty())
        return d;
    d.min = scores.front();
    d.max = scores.back();
    for (const int p : Percentiles) {
        const double position = p / 100.0 * double(scores.size() - 1);
        const auto below = qsizetype(position);
        const qsizetype above = std::min(below + 1, scores.size() - 1);
        const double value = scores[below] + (position - double(below)) * (double(scores[above]) - scores[below]);
        d.atPercentiles << std::int32_t(std::lround(value));
    }
    return d;
}

} // namespace kw
