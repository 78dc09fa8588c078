// The ranking's HTML pages: self-contained files (no script, no fetched resource) that
// stay readable whatever the senders put in their names and on a phone, and stay small
// enough for a browser to open at once however many senders there are.
#include "collector/ReportCheck.h"
#include "collector/RankingReport.h"

#include "score/ReferenceMachines.h"
#include "score/Scoring.h"
#include "collector/ByteOutput.h"
#include "collector/PageFigures.h"
#include "language/Translations.h"

#include <QHash>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

QString Escaped(const QString& text)
{
    return RankingReport::Printable(text).toHtmlEscaped();
}

// A link the operator gave: only a relative one or http(s), never a script.
QString SafeLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()
        || !(url.scheme().isEmpty() || url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        return QString();
    return url.toString(QUrl::FullyEncoded).toHtmlEscaped();
}

// A round axis end at or above `value`: 1, 2 or 5 times a power of ten.
double AxisEnd(double value)
{
    if (value <= 0)
        return 1;
    const double step = std::pow(10.0, std::floor(std::log10(value)));
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (f * step >= value * 1.0001)
            return f * step;
    return 10 * step;
}

const char* const Style =
    "*{box-sizing:border-box}\n"
    "body{font-family:Tahoma,Verdana,'DejaVu Sans',sans-serif;background:#ECE9D8;color:#000;margin:0}\n"
    "main{max-width:100em;margin:0 auto;padding:1em}\n"
    "h1{color:#000080;margin:.2em 0 .4em}\n"
    "p{max-width:48em;line-height:1.4}\n"
    ".box{overflow:auto;max-height:80vh;background:#fff;border:1px solid #b0ad9f}\n"
    "table{border-collapse:collapse;width:100%}\n"
    "caption{text-align:left;padding:.4em .6em;font-weight:bold;background:#ECE9D8}\n"
    "th,td{padding:.3em .5em;border-bottom:1px solid #ddd;text-align:left;white-space:nowrap}\n"
    "thead th{position:sticky;top:0;background:#000080;color:#fff;z-index:1}\n"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}\n"
    "td.nick{max-width:12em;overflow:hidden;text-overflow:ellipsis}\n"
    "tr.ref td.nick{max-width:20em}\n"
    "td.cpu{max-width:12em;overflow:hidden;text-overflow:ellipsis}\n"
    ".models td.cpu{max-width:28em}\n"
    ".tag{color:#555;font-size:.85em}\n"
    "tr:target{outline:2px solid #c00000}\n"
    ".bar{display:inline-block;vertical-align:middle;width:6em;height:1em;border:1px solid #808080;background:#fff}\n"
    ".bar i{display:block;height:100%;background:#000080}\n"
    ".pct{display:inline-block;min-width:3.5em;margin-left:.4em;color:#1a1a1a;text-align:right}\n"
    "tr.ref{font-style:italic;background:#f4f1e4}\n"
    "tr.ref .bar i{background:#595959}\n"
    ".fold{display:none}\n"
    ".fold .bar{width:100%;min-width:4em;height:.4em;display:block;margin-top:.15em}\n"
    ".models{margin-top:1.2em}\n"
    "figure{margin:1.2em 0}\n"
    "nav.pages{margin:.6em 0;line-height:2}\n"
    "nav.pages a,nav.pages span{display:inline-block;min-width:2em;padding:0 .3em;text-align:center}\n"
    "nav.pages span.here{font-weight:bold;background:#000080;color:#fff}\n"
    "svg{max-width:100%;height:auto;background:#fff;border:1px solid #b0ad9f}\n"
    // Narrow desktops and tablets: the capped texts give way before any column does.
    "@media (max-width:1400px){td.nick,td.cpu{max-width:9em}tr.ref td.nick{max-width:14em}}\n"
    // Between the phone and the desktop the day, the multi-core score and the comparison column
    // give way first, the bar going under the Kw; below 760 px the phone layout, so that a
    // row's Kw never sits behind a sideways scrollbar.
    "@media (max-width:1160px){.ranking .multi,.ranking .day,th.barcol,td.barcol{display:none}.fold{display:block}"
    ".models td.cpu{max-width:14em}}\n"
    "@media (max-width:760px){main{padding:.5em}h1{font-size:1.5em}table{font-size:.85em}th,td{padding:.3em .3em}"
    "td.nick,tr.ref td.nick{max-width:7em}.models td.cpu{max-width:12em}caption{white-space:normal}"
    ".ranking .cpu,.mhz,.multi,.mark,.day,th.barcol,td.barcol{display:none}.fold{display:block}}\n";

// A nickname is cut on the page after 300 characters (its cell shows a dozen, its tooltip
// the rest) and in the chart's tooltips after 32: a name of a megabyte would otherwise make
// a page of a megabyte.
constexpr qsizetype PageNickChars = 300;
constexpr qsizetype ChartNickChars = 32;
// Up to this many entries the chart draws one point each, with its name; above it, a field
// per 12 px square, the darker the more entries fall into it.
constexpr qsizetype ChartPointLimit = 500;
constexpr int ChartCell = 12;
// The table per processor model lists the models with the most senders.
constexpr qsizetype ModelRows = 100;
// What a page holds besides its rows and the first page's table and chart, with room to
// spare: head, style, texts, links to other pages and the reference rows.
constexpr qsizetype PageFrameBytes = 40'000;

// Where a nickname longer than `limit` is cut: never between the halves of a character.
qsizetype NickCut(const QString& nick, qsizetype limit)
{
    return nick[limit - 1].isHighSurrogate() ? limit - 1 : limit;
}

QString PageNick(const QString& nick, qsizetype limit = PageNickChars)
{
    if (nick.size() <= limit)
        return nick;
    return nick.left(NickCut(nick, limit)) + QChar(0x2026);
}

QString ShownNick(const RankingReport::Row& row, qsizetype limit = PageNickChars)
{
    const QString nick = PageNick(row.nick, limit);
    return row.tag.isEmpty() ? nick : nick + QStringLiteral(" #") + row.tag;
}

// At most the UTF-8 bytes of a row on the page: every character of a text from a mail may
// become six bytes (&quot;); the rest of the row is the program's own and short.
qsizetype RowBytesBound(const RankingReport::Row& row)
{
    // ShownNick(row).size(), counted without making the text.
    const qsizetype nick = row.nick.size() <= PageNickChars ? row.nick.size() : NickCut(row.nick, PageNickChars) + 1;
    const qsizetype shown = nick + (row.tag.isEmpty() ? 0 : 2 + row.tag.size());
    return 1000 + 6 * (2 * shown + 2 * row.entry.processorModel.size() + row.entry.checkNote.size());
}

// What every part of a page shares: its language, its figures and the bars' scale.
struct PageContext {
    PageContext(Language language, std::int32_t barScale)
        : language(language), locale(Translations::LocaleOf(language)), barScale(barScale),
          figures(locale), marks{Text(QT_TRANSLATE_NOOP("RankingPage", "ungeprüft")),
                                 Text(QT_TRANSLATE_NOOP("RankingPage", "geprüft")),
                                 Text(QT_TRANSLATE_NOOP("RankingPage", "unplausibel"))},
          threads(Text(QT_TRANSLATE_NOOP("RankingPage", "Threads: %1")))
    {}

    Language language;
    QLocale locale;
    std::int32_t barScale;
    const ReferenceMachine& yardstick = *ReferenceMachines::Scored().front();
    PageFigures figures;
    // By RankingEntry::Mark.
    QString marks[3];
    QString threads; // the multi-core score's tooltip

    QString Text(const char* source) const { return Translations::Text(language, "RankingPage", source); }
    QString Number(qint64 value) const { return locale.toString(value); }
    QString PerGHz(std::int32_t score, std::int32_t clockMHz) const
    {
        const std::optional<double> perGHz = Scoring::PerGHz(score, clockMHz);
        return perGHz ? locale.toString(*perGHz, 'f', 1) : QString();
    }
    QString Bar(std::int32_t points) const
    {
        const double width = std::clamp(100.0 * points / barScale, 0.0, 100.0);
        return QStringLiteral("<span class=\"bar\"><i style=\"width:%1%\"></i></span>")
            .arg(QString::number(width, 'f', 1));
    }
    QString Share(std::int32_t points) const
    {
        return locale.toString(std::round(100.0 * points / yardstick.score), 'f', 0) + QStringLiteral("\u00a0%");
    }
};

// A day as German writes it ("dd.MM.yyyy"), or for the English page, read on both sides of the
// Atlantic, in the one order nobody takes the wrong way round ("yyyy-MM-dd"); by hand for the
// years of four digits.
void Day(ByteOutput& out, const QDateTime& at, Language language)
{
    if (!at.isValid())
        return;
    const QDate day = at.toUTC().date();
    const int y = day.year();
    if (y < 1000 || y > 9999) {
        out.Utf8(
            day.toString(language == Language::German ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("yyyy-MM-dd")));
        return;
    }
    const char dd[2] = {char('0' + day.day() / 10), char('0' + day.day() % 10)};
    const char mm[2] = {char('0' + day.month() / 10), char('0' + day.month() % 10)};
    const char yyyy[4] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10)};
    if (language == Language::German)
        out << QByteArrayView(dd, 2) << QByteArrayView(".") << QByteArrayView(mm, 2) << QByteArrayView(".")
            << QByteArrayView(yyyy, 4);
    else
        out << QByteArrayView(yyyy, 4) << QByteArrayView("-") << QByteArrayView(mm, 2) << QByteArrayView("-")
            << QByteArrayView(dd, 2);
}

// A row of the ranking, written into the page's bytes: the most frequent part of every page.
void RowHtml(ByteOutput& out, const PageContext& c, const RankingReport::Row& r)
{
    const RankingEntry& e = r.entry;
    const QString nick = PageNick(r.nick);
    const auto bar = [&] {
        const double width = std::clamp(100.0 * e.score / c.barScale, 0.0, 100.0);
        out << QByteArrayView("<span class=\"bar\"><i style=\"width:") << QByteArray::number(width, 'f', 1)
            << QByteArrayView("%\"></i></span>");
    };
    // The rest of a cell's opening tag and its content, with a tooltip where there is one.
    const auto cell = [&](const QString& text, const QString& tooltip, bool isolated) {
        if (!tooltip.isEmpty()) {
            out << QByteArrayView(" title=\"");
            out.HtmlEscaped(tooltip);
            out << '"';
        }
        out << '>';
        if (isolated)
            out << QByteArrayView("<bdi>");
        out.HtmlEscaped(text);
        if (isolated)
            out << QByteArrayView("</bdi>");
    };
    out << QByteArrayView("<tr id=\"");
    out.HtmlEscaped(r.anchor);
    out << QByteArrayView("\"><td class=\"n\">");
    c.figures.Whole(out, r.place);
    out << QByteArrayView("</td><td class=\"nick\" title=\"");
    out.HtmlEscaped(nick);
    if (!r.tag.isEmpty()) {
        out << QByteArrayView(" #");
        out.HtmlEscaped(r.tag);
    }
    out << QByteArrayView("\"><bdi>");
    out.HtmlEscaped(nick);
    out << QByteArrayView("</bdi>");
    if (!r.tag.isEmpty()) {
        out << QByteArrayView(" <span class=\"tag\">#");
        out.Utf8(r.tag);
        out << QByteArrayView("</span>");
    }
    out << QByteArrayView("</td><td class=\"cpu\"");
    cell(e.processorModel, e.processorModel, true);
    out << QByteArrayView("</td><td class=\"n\">");
    c.figures.Whole(out, e.score);
    out << QByteArrayView("<span class=\"fold\">");
    bar();
    out << QByteArrayView("</span></td><td class=\"n mhz\">");
    c.figures.Whole(out, e.clockMHz);
    out << QByteArrayView("</td><td class=\"n\">");
    if (const std::optional<double> perGHz = Scoring::PerGHz(e.score, e.clockMHz))
        c.figures.Fixed(out, *perGHz, 1);
    out << QByteArrayView("</td><td class=\"n multi\"");
    if (e.allCore.score && e.allCore.threads)
        cell(QString(), c.threads.arg(c.Number(*e.allCore.threads)), false);
    else
        out << '>';
    if (e.allCore.score)
        c.figures.Whole(out, *e.allCore.score);
    out << QByteArrayView("</td><td class=\"mark\"");
    cell(c.marks[int(e.mark)], ReportCheck::NoteIn(c.language, e.checkNote), false);
    out << QByteArrayView("</td><td class=\"day\">");
    Day(out, e.receivedAt, c.language);
    out << QByteArrayView("</td><td class=\"barcol\">");
    bar();
    out << QByteArrayView("<span class=\"pct\">");
    c.figures.Fixed(out, std::round(100.0 * e.score / c.yardstick.score), 0);
    out << QByteArrayView("\u00a0%</span></td></tr>\n");
}

QString ReferenceHtml(const PageContext& c, const ReferenceMachine& m)
{
    return c
        .Text(QT_TRANSLATE_NOOP(
            "RankingPage",
            "<tr class=\"ref\"><td class=\"n\"></td><td class=\"nick\" title=\"%1\">%1 "
            "(Referenz)</td><td class=\"cpu\"></td><td class=\"n\">%2<span class=\"fold\">%5</span></td><td "
            "class=\"n mhz\">%3</td><td class=\"n\">%4"
            "</td><td class=\"n multi\"></td><td class=\"mark\"></td><td class=\"day\"></td><td "
            "class=\"barcol\">%5<span "
            "class=\"pct\">%6</span>"
            "</td></tr>\n"))
        .arg(Escaped(m.name), c.Number(m.score), c.Number(m.clockMHz), c.PerGHz(m.score, m.clockMHz), c.Bar(m.score),
             &m == &c.yardstick ? c.Text(QT_TRANSLATE_NOOP("RankingPage", "Maßstab")) : c.Share(m.score));
}

// Per processor model, where the senders' reports named one.
QString ModelsHtml(const PageContext& c, QList<RankingReport::ModelSummary> models)
{
    if (models.isEmpty())
        return QString();
    const qsizetype all = models.size();
    if (all > ModelRows) {
        std::stable_sort(models.begin(), models.end(),
                         [](const auto& a, const auto& b) { return a.results > b.results; });
        models.resize(ModelRows);
        std::stable_sort(models.begin(), models.end(),
                         [](const auto& a, const auto& b) { return a.median > b.median; });
    }
    QString html = c.Text(QT_TRANSLATE_NOOP(
                              "RankingPage",
                              "<div class=\"box models\" tabindex=\"0\" role=\"region\" "
                              "aria-labelledby=\"models-caption\">\n<table>\n"
                              "<caption id=\"models-caption\">Je Prozessor: Median und bestes "
                              "Ergebnis der Teilnehmer mit Bericht%1</caption>\n"
                              "<thead><tr><th scope=\"col\">Prozessor</th><th class=\"n\" scope=\"col\">Median Kw</th>"
                              "<th class=\"n\" scope=\"col\">Bestes Kw</th><th class=\"n\" scope=\"col\">Ergebnisse"
                              "</th></tr></thead>\n<tbody>\n"))
                       .arg(all > ModelRows
                                //: %1 of the processor models with the most results, out of %2 models
                                ? c.Text(QT_TRANSLATE_NOOP("RankingPage",
                                                           " (die %1 Prozessoren mit den meisten Ergebnissen von %2)"))
                                      .arg(c.Number(ModelRows), c.Number(all))
                                : QString());
    for (const RankingReport::ModelSummary& m : models)
        html += QStringLiteral("<tr><td class=\"cpu\" title=\"%1\"><bdi>%1</bdi></td><td class=\"n\">%2</td>"
                               "<td class=\"n\">%3</td><td class=\"n\">%4</td></tr>\n")
                    .arg(Escaped(m.model), c.Number(m.median), c.Number(m.best), c.Number(m.results));
    return html + QStringLiteral("</tbody>\n</table>\n</div>\n");
}

// Kw against MHz over all entries: points for the entries (or fields, for many), squares
// for the reference machines.
QString ChartHtml(const PageContext& c, const QList<RankingReport::Row>& rows)
{
    constexpr int W = 560, H = 340, L = 64, R = 20, T = 16, B = 48;
    double maxMHz = 0, maxKw = 0;
    for (const RankingReport::Row& r : rows) {
        maxMHz = std::max<double>(maxMHz, r.entry.clockMHz);
        maxKw = std::max<double>(maxKw, r.entry.score);
    }
    for (const ReferenceMachine* m : ReferenceMachines::Scored()) {
        maxMHz = std::max<double>(maxMHz, m->clockMHz);
        maxKw = std::max<double>(maxKw, m->score);
    }
    const double xEnd = AxisEnd(maxMHz), yEnd = AxisEnd(maxKw);
    const auto x = [&](double mhz) { return L + (W - L - R) * std::clamp(mhz / xEnd, 0.0, 1.0); };
    const auto y = [&](double kw) { return H - B - (H - T - B) * std::clamp(kw / yEnd, 0.0, 1.0); };
    const auto f = [](double v) { return QString::number(v, 'f', 1); };
    QString svg =
        c.Text(QT_TRANSLATE_NOOP("RankingPage",
                                 "<figure>\n<svg viewBox=\"0 0 %1 %2\" width=\"%1\" height=\"%2\" role=\"img\" "
                                 "aria-labelledby=\"chart-title\" font-family=\"sans-serif\" font-size=\"13\">\n"
                                 "<title id=\"chart-title\">Kw über MHz</title>\n"))
            .arg(W)
            .arg(H);
    for (int i = 0; i <= 4; ++i) {
        const double kw = yEnd * i / 4, mhz = xEnd * i / 4;
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#ddd\"/>"
                              "<text x=\"%4\" y=\"%5\" text-anchor=\"end\" fill=\"#333\">%6</text>\n")
                   .arg(L)
                   .arg(f(y(kw)))
                   .arg(W - R)
                   .arg(L - 6)
                   .arg(f(y(kw) + 4))
                   .arg(c.Number(qint64(kw)));
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" fill=\"#333\">%3</text>\n")
                   .arg(f(x(mhz)))
                   .arg(H - B + 18)
                   .arg(c.Number(qint64(mhz)));
    }
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#333\"/>"
                          "<line x1=\"%1\" y1=\"%3\" x2=\"%4\" y2=\"%3\" stroke=\"#333\"/>\n"
                          "<text x=\"%5\" y=\"%6\" text-anchor=\"middle\" fill=\"#000\">MHz</text>\n"
                          "<text x=\"14\" y=\"%7\" text-anchor=\"middle\" fill=\"#000\" "
                          "transform=\"rotate(-90 14 %7)\">Kw</text>\n")
               .arg(L)
               .arg(T)
               .arg(H - B)
               .arg(W - R)
               .arg((L + W - R) / 2)
               .arg(H - 8)
               .arg((T + H - B) / 2);
    const bool fields = rows.size() > ChartPointLimit;
    if (!fields) {
        for (const RankingReport::Row& r : rows)
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"#000080\" fill-opacity=\".7\">"
                                  "<title>%3: %4 Kw, %5 MHz</title></circle>\n")
                       .arg(f(x(r.entry.clockMHz)), f(y(r.entry.score)), Escaped(ShownNick(r, ChartNickChars)),
                            c.Number(r.entry.score), c.Number(r.entry.clockMHz));
    } else {
        // A point each would make the page as large as the ranking: counted per field instead.
        constexpr int Columns = (W - L - R + ChartCell - 1) / ChartCell,
                      Lines = (H - T - B + ChartCell - 1) / ChartCell;
        QList<int> counts(Columns * Lines, 0);
        for (const RankingReport::Row& r : rows) {
            const int column = std::min(int((x(r.entry.clockMHz) - L) / ChartCell), Columns - 1);
            const int line = std::min(int((H - B - y(r.entry.score)) / ChartCell), Lines - 1);
            ++counts[line * Columns + column];
        }
        const int most = *std::max_element(counts.cbegin(), counts.cend());
        for (int i = 0; i < counts.size(); ++i) {
            if (!counts[i])
                continue;
            const int column = i % Columns, line = i / Columns;
            // Darker by the logarithm, so that a field of one sender still shows beside one of thousands.
            const double opacity = 0.2 + 0.8 * std::log1p(counts[i]) / std::log1p(most);
            svg +=
                c.Text(QT_TRANSLATE_NOOP("RankingPage",
                                         "<rect class=\"field\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" "
                                         "fill=\"#000080\" fill-opacity=\"%4\"><title>%5 Teilnehmer</title></rect>\n"))
                    .arg(QString::number(L + column * ChartCell), QString::number(H - B - (line + 1) * ChartCell),
                         QString::number(ChartCell), QString::number(opacity, 'f', 2), c.Number(counts[i]));
        }
    }
    // Close machines would print their names over each other: the squares carry a number
    // and a legend in the free upper left corner names them.
    int nth = 0;
    for (const ReferenceMachine* m : ReferenceMachines::Scored()) {
        ++nth;
        svg += c.Text(QT_TRANSLATE_NOOP(
                          "RankingPage",
                          "<rect class=\"ref\" x=\"%1\" y=\"%2\" width=\"10\" height=\"10\" fill=\"#b34700\">"
                          "<title>%3 (Referenz): %4 Kw, %5 MHz</title></rect>"
                          "<text x=\"%6\" y=\"%7\" fill=\"#7a3000\" font-weight=\"bold\">%8</text>\n"
                          "<rect x=\"%9\" y=\"%10\" width=\"10\" height=\"10\" fill=\"#b34700\"/>"
                          "<text x=\"%11\" y=\"%12\" fill=\"#7a3000\">%8 %3</text>\n"))
                   .arg(f(x(m->clockMHz) - 5), f(y(m->score) - 5), Escaped(m->name), c.Number(m->score),
                        c.Number(m->clockMHz), f(x(m->clockMHz) - 4), f(y(m->score) - 9), QString::number(nth),
                        QString::number(L + 12), QString::number(T + 6 + 18 * (nth - 1)), QString::number(L + 28),
                        QString::number(T + 15 + 18 * (nth - 1)));
    }
    svg += fields ? c.Text(QT_TRANSLATE_NOOP("RankingPage",
                                             "</svg>\n<figcaption>Kw über der gemessenen Taktrate: je dunkler ein "
                                             "Feld, desto mehr Teilnehmer; Quadrate sind die "
                                             "Referenz-Rechner.</figcaption>\n</figure>\n"))
                  : c.Text(QT_TRANSLATE_NOOP("RankingPage",
                                             "</svg>\n<figcaption>Kw über der gemessenen Taktrate: Punkte sind "
                                             "Teilnehmer, Quadrate die Referenz-Rechner.</figcaption>\n</figure>\n"));
    return svg;
}

// Links to the neighbours, the first and the last page and the two pages either side:
// a few links however many pages there are.
QString PageLinks(const PageContext& c, int index, int count, const std::function<QString(int)>& fileName, bool below)
{
    if (count <= 1)
        return QString();
    const auto link = [&](int page, const QString& text, const char* rel) {
        return QStringLiteral("<a href=\"%1\"%2>%3</a>")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(fileName(page))).toHtmlEscaped(),
                 rel ? QStringLiteral(" rel=\"%1\"").arg(QLatin1String(rel)) : QString(), text);
    };
    QStringList parts;
    if (index > 0)
        parts << link(index, c.Text(QT_TRANSLATE_NOOP("RankingPage", "« zurück")), "prev");
    int shown = 0;
    for (int page = 1; page <= count; ++page) {
        if (page != 1 && page != count && std::abs(page - (index + 1)) > 2)
            continue;
        if (shown && page > shown + 1)
            parts << QStringLiteral("<span>…</span>");
        parts << (page == index + 1 ? QStringLiteral("<span class=\"here\" aria-current=\"page\">%1</span>").arg(page)
                                    : link(page, QString::number(page), nullptr));
        shown = page;
    }
    if (index + 1 < count)
        parts << link(index + 2, c.Text(QT_TRANSLATE_NOOP("RankingPage", "weiter »")), "next");
    // Two of them, above and below the table: each with a name of its own, so that a screen
    // reader's list of landmarks tells them apart.
    return QStringLiteral("<nav class=\"pages\" aria-label=\"%1\">%2</nav>\n")
        .arg(below ? c.Text(QT_TRANSLATE_NOOP("RankingPage", "Seiten der Rangliste, unter der Tabelle"))
                   : c.Text(QT_TRANSLATE_NOOP("RankingPage", "Seiten der Rangliste")),
             parts.join(QLatin1Char(' ')));
}

} // namespace

QByteArray RankingReport::Html() const
{
    return HtmlPage({PageRange{0, rows_.size()}}, 0, {});
}

QList<RankingReport::PageRange> RankingReport::Pages() const
{
    const PageContext c(options_.language, barScale_);
    const qsizetype frame = PageFrameBytes + 6 * (options_.csvLink.size() + options_.jsonLink.size());
    qsizetype budget = PageBytes - frame - (ModelsHtml(c, Models()) + ChartHtml(c, rows_)).toUtf8().size();
    const qsizetype most = std::max(options_.pageRows, 1);
    QList<PageRange> pages{PageRange{}};
    qsizetype used = 0;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const qsizetype bytes = RowBytesBound(rows_[i]);
        PageRange& page = pages.back();
        if (page.count == most || (page.count > 0 && used + bytes > budget)) {
            pages << PageRange{i, 0};
            budget = PageBytes - frame;
            used = 0;
        }
        ++pages.back().count;
        used += bytes;
    }
    return pages;
}

QByteArray RankingReport::HtmlPage(const QList<PageRange>& pages, int index,
                                   const std::function<QString(int)>& fileName) const
{
    // The page speaks the language it was asked for, whatever the operator's locale, and
    // writes its figures as that language does.
    const PageContext c(options_.language, barScale_);
    const PageRange range = pages.value(index);
    const int pageCount = int(pages.size());

    const QString title = c.Text(QT_TRANSLATE_NOOP("RankingPage", "Kringelwert-Rangliste"));
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>%2</title>\n<style>\n")
            .arg(LanguageChoice::Code(c.language), index > 0 ? title + QStringLiteral(" (%1)").arg(index + 1) : title)
        + QLatin1String(Style) + QStringLiteral("</style>\n</head>\n<body>\n<main>\n");
    html += QStringLiteral("<h1>%1</h1>\n").arg(title);
    if (index == 0) {
        html +=
            c
                .Text(QT_TRANSLATE_NOOP(
                    "RankingPage",
                    "<p><b>Kw</b> (Kringelwert-Punkte) misst, wie schnell ein Rechner das Apfelmännchen bei der "
                    "Iterationsgrenze 100 000 zeichnet: je kürzer die Zeit, desto mehr Punkte. <b>Kw/GHz</b> teilt die "
                    "Punkte durch die gemessene Taktrate und vergleicht so die Arbeit je Takt. Mitmachen: Kringelwert "
                    "starten, mit „Start“ einen Lauf machen und das Ergebnis mit „Abschicken“ "
                    "mailen; "
                    "gezählt wird das beste Ergebnis je Absender, die Adresse wird nie gezeigt. Kursiv stehen die "
                    "Referenz-Rechner; die Prozente vergleichen mit dem %1.</p>\n"))
                .arg(Escaped(c.yardstick.name));
        html += c.Text(QT_TRANSLATE_NOOP(
            "RankingPage",
            "<p>\u201eungeprüft\u201c heißt: das Ergebnis stammt aus der Ergebnisdatei des Absenders und wurde nur "
            "darauf geprüft, ob Punkte und Taktrate zusammen auf einem x86-Prozessor möglich sind; ein solches "
            "Ergebnis lässt sich immer fälschen. \u201egeprüft\u201c heißt: ein mitgesandter Bericht der "
            "Kommandozeile zeigt das exakte Bild in jedem Lauf, dieselben Werte wie die Ergebnisdatei und eine "
            "bekannte Programmversion, ohne virtuelle Maschine und ohne Warnungen; auch das kann gefälscht sein "
            "und ist kein Beweis. Warum ein Eintrag ungeprüft ist, zeigt der Hinweis über seinem "
            "„ungeprüft“.</p>\n"));
    }
    QStringList links;
    if (const QString csv = SafeLink(options_.csvLink); !csv.isEmpty())
        links << QStringLiteral("<a href=\"%1\">CSV</a>").arg(csv);
    if (const QString json = SafeLink(options_.jsonLink); !json.isEmpty())
        links << QStringLiteral("<a href=\"%1\">JSON</a>").arg(json);
    if (!links.isEmpty())
        //: %1 is a link to CSV, or links to CSV and JSON joined by " und ".
        html += c.Text(QT_TRANSLATE_NOOP("RankingPage", "<p>Dieselbe Rangliste als %1.</p>\n"))
                    .arg(links.join(c.Text(QT_TRANSLATE_NOOP("RankingPage", " und "))));

    html += PageLinks(c, index, pageCount, fileName, false);
    html +=
        c.Text(QT_TRANSLATE_NOOP("RankingPage",
                                 "<div class=\"box ranking\" tabindex=\"0\" role=\"region\" "
                                 "aria-labelledby=\"ranking-caption\">\n<table>\n"
                                 "<caption id=\"ranking-caption\">%1 Teilnehmer%2, Stand %3 UTC</caption>\n"))
            .arg(c.Number(rows_.size()),
                 (options_.top > 0
                      ? c.Text(QT_TRANSLATE_NOOP("RankingPage", " (die ersten %1 Plätze)")).arg(c.Number(options_.top))
                      : QString())
                     + (pageCount > 1 && range.count > 0
                            //: %1 and %2 are the first and last position on this page
                            ? c.Text(QT_TRANSLATE_NOOP("RankingPage", ", hier Nr. %1 bis %2"))
                                  .arg(c.Number(range.first + 1), c.Number(range.first + range.count))
                            : QString()),
                 generatedAt_.toUTC().toString(c.language == Language::German ? QStringLiteral("dd.MM.yyyy HH:mm")
                                                                              : QStringLiteral("yyyy-MM-dd HH:mm")));
    html += c.Text(QT_TRANSLATE_NOOP(
        "RankingPage",
        "<thead><tr><th class=\"n\" scope=\"col\">Platz</th><th scope=\"col\">Nick</th>"
        "<th class=\"cpu\" scope=\"col\">Prozessor</th><th class=\"n\" scope=\"col\">Kw</th><th class=\"n mhz\" "
        "scope=\"col\">MHz</th>"
        "<th class=\"n\" scope=\"col\">Kw/GHz</th><th class=\"n multi\" scope=\"col\">Mehrkern</th><th "
        "class=\"mark\" scope=\"col\">Prüfung</th>"
        "<th class=\"day\" scope=\"col\">Eingang</th><th class=\"barcol\" scope=\"col\">Vergleich</th>"
        "</tr></thead>\n<tbody>\n"));

    // A reference machine stands where its score puts it among all entries, on the page that
    // holds that place; ties keep the participants first. Ranked highest first, its place
    // follows every entry of at least its score.
    struct Line {
        const Row* row;
        const ReferenceMachine* reference;
        std::int32_t points;
    };
    QList<Line> lines;
    for (qsizetype i = range.first; i < range.first + range.count; ++i)
        lines << Line{&rows_[i], nullptr, rows_[i].entry.score};
    for (const ReferenceMachine* m : ReferenceMachines::Scored()) {
        const qsizetype before =
            std::partition_point(rows_.cbegin(), rows_.cend(), [&](const Row& r) { return r.entry.score >= m->score; })
            - rows_.cbegin();
        const bool here =
            (index == 0 || before > range.first) && (index == pageCount - 1 || before <= range.first + range.count);
        if (here)
            lines << Line{nullptr, m, m->score};
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.points > b.points; });
    if (rows_.isEmpty())
        html += c.Text(QT_TRANSLATE_NOOP("RankingPage", "<tr><td colspan=\"10\">Noch keine Ergebnisse.</td></tr>\n"));
    // The page's bytes reserved once; the rows go in as bytes, the few other parts as text.
    ByteOutput out({}, PageBytes);
    out.Utf8(html);
    for (const Line& l : lines) {
        if (l.row)
            RowHtml(out, c, *l.row);
        else
            out.Utf8(ReferenceHtml(c, *l.reference));
    }
    html = QStringLiteral("</tbody>\n</table>\n</div>\n");
    html += PageLinks(c, index, pageCount, fileName, true);
    if (index == 0) {
        html += ModelsHtml(c, Models());
        html += ChartHtml(c, rows_);
    }
    html += QStringLiteral("</main>\n</body>\n</html>\n");
    out.Utf8(html);
    return out.Take();
}

} // namespace kw
