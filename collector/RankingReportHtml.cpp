// The ranking's HTML page: one self-contained file (no script, no fetched resource)
// that stays readable whatever the senders put in their names and on a phone.
#include "collector/RankingReport.h"

#include "bench/ReferenceMachines.h"
#include "bench/Scoring.h"
#include "language/Translations.h"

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

// The rest of a cell's opening tag and its content: the full text in a tooltip, where the
// cell may cut it or where it explains the content.
QString Cell(const QString& text, const QString& tooltip, bool isolated)
{
    const QString content = isolated ? QStringLiteral("<bdi>%1</bdi>").arg(Escaped(text)) : Escaped(text);
    return tooltip.isEmpty() ? QStringLiteral(">") + content
                             : QStringLiteral(" title=\"%1\">%2").arg(Escaped(tooltip), content);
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
    "svg{max-width:100%;height:auto;background:#fff;border:1px solid #b0ad9f}\n"
    // Narrow desktops and tablets: the capped texts give way before any column does.
    "@media (max-width:1400px){td.nick,td.cpu{max-width:9em}tr.ref td.nick{max-width:14em}}\n"
    "@media (max-width:480px){main{padding:.5em}h1{font-size:1.5em}table{font-size:.85em}th,td{padding:.3em .3em}"
    "td.nick,tr.ref td.nick{max-width:7em}.models td.cpu{max-width:12em}caption{white-space:normal}"
    ".ranking .cpu,.mhz,.multi,.mark,.day,th.barcol,td.barcol{display:none}.fold{display:block}}\n";

} // namespace

QByteArray RankingReport::Html() const
{
    // The page speaks the language it was asked for, whatever the operator's locale, and
    // writes its figures as that language does.
    const Language language = options_.language;
    const QLocale locale = Translations::LocaleOf(language);
    const auto Page = [language](const char* source) { return Translations::Text(language, "RankingPage", source); };
    const auto Number = [&locale](qint64 value) { return locale.toString(value); };
    const auto PerGHz = [&locale](std::int32_t score, std::int32_t clockMHz) {
        const std::optional<double> perGHz = Scoring::PerGHz(score, clockMHz);
        return perGHz ? locale.toString(*perGHz, 'f', 1) : QString();
    };
    const ReferenceMachine& yardstick = *ReferenceMachines::Scored().front();
    // The bars' full length: the best reference machine or the 90th percentile of the ranked
    // scores, whichever is larger, so that one far-off entry cannot flatten all other bars.
    QList<std::int32_t> scores;
    for (const Row& r : rows_)
        scores << r.entry.score;
    std::sort(scores.begin(), scores.end());
    std::int32_t scale = yardstick.score;
    if (!scores.isEmpty())
        scale = std::max(scale, scores[std::clamp<qsizetype>((scores.size() * 9 + 9) / 10 - 1, 0, scores.size() - 1)]);
    const auto bar = [&](std::int32_t points) {
        const double width = std::clamp(100.0 * points / scale, 0.0, 100.0);
        return QStringLiteral("<span class=\"bar\"><i style=\"width:%1%\"></i></span>")
            .arg(QString::number(width, 'f', 1));
    };
    const auto share = [&](std::int32_t points) {
        return locale.toString(std::round(100.0 * points / yardstick.score), 'f', 0) + QStringLiteral("\u00a0%");
    };

    const QString title = Page(QT_TRANSLATE_NOOP("RankingPage", "Kringelwert-Rangliste"));
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                  "<title>%2</title>\n<style>\n")
                       .arg(LanguageChoice::Code(language), title)
        + QLatin1String(Style) + QStringLiteral("</style>\n</head>\n<body>\n<main>\n");
    html += QStringLiteral("<h1>%1</h1>\n").arg(title);
    html +=
        Page(QT_TRANSLATE_NOOP(
                 "RankingPage",
                 "<p><b>Kw</b> (Kringelwert-Punkte) misst, wie schnell ein Rechner das Apfelmännchen bei der "
                 "Iterationsgrenze 100 000 zeichnet: je kürzer die Zeit, desto mehr Punkte. <b>Kw/GHz</b> teilt die "
                 "Punkte durch die gemessene Taktrate und vergleicht so die Arbeit je Takt. Mitmachen: Kringelwert "
                 "starten, mit \u201eStart\u201c einen Lauf machen und das Ergebnis mit \u201eAbschicken\u201c mailen; "
                 "gezählt wird das beste Ergebnis je Absender, die Adresse wird nie gezeigt. Kursiv stehen die "
                 "Referenz-Rechner; die Prozente vergleichen mit dem %1.</p>\n"))
            .arg(Escaped(yardstick.name));
    html += Page(QT_TRANSLATE_NOOP(
        "RankingPage",
        "<p>\u201eungeprüft\u201c heißt: das Ergebnis stammt aus der Ergebnisdatei des Absenders und wurde nur "
        "darauf geprüft, ob Punkte und Taktrate zusammen auf einem x86-Prozessor möglich sind; ein solches "
        "Ergebnis lässt sich immer fälschen. \u201egeprüft\u201c heißt: ein mitgesandter Bericht der "
        "Kommandozeile zeigt das exakte Bild in jedem Lauf, dieselben Werte wie die Ergebnisdatei und eine "
        "bekannte Programmversion, ohne virtuelle Maschine und ohne Warnungen; auch das kann gefälscht sein "
        "und ist kein Beweis. Warum ein Eintrag ungeprüft ist, zeigt der Hinweis über seinem "
        "„ungeprüft“.</p>\n"));
    QStringList links;
    if (const QString csv = SafeLink(options_.csvLink); !csv.isEmpty())
        links << QStringLiteral("<a href=\"%1\">CSV</a>").arg(csv);
    if (const QString json = SafeLink(options_.jsonLink); !json.isEmpty())
        links << QStringLiteral("<a href=\"%1\">JSON</a>").arg(json);
    if (!links.isEmpty())
        //: %1 is a link to CSV, or links to CSV and JSON joined by " und ".
        html += Page(QT_TRANSLATE_NOOP("RankingPage", "<p>Dieselbe Rangliste als %1.</p>\n"))
                    .arg(links.join(Page(QT_TRANSLATE_NOOP("RankingPage", " und "))));

    html += Page(QT_TRANSLATE_NOOP("RankingPage", "<div class=\"box ranking\">\n<table>\n<caption>%1 Teilnehmer%2, Stand %3 UTC</caption>\n"))
                .arg(Number(rows_.size()),
                     options_.top > 0
                         ? Page(QT_TRANSLATE_NOOP("RankingPage", " (die ersten %1 Plätze)")).arg(Number(options_.top))
                         : QString(),
                     generatedAt_.toUTC().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    html += Page(QT_TRANSLATE_NOOP("RankingPage",
        "<thead><tr><th class=\"n\" scope=\"col\">Platz</th><th scope=\"col\">Nick</th>"
        "<th class=\"cpu\" scope=\"col\">Prozessor</th><th class=\"n\" scope=\"col\">Kw</th><th class=\"n mhz\" "
        "scope=\"col\">MHz</th>"
        "<th class=\"n\" scope=\"col\">Kw/GHz</th><th class=\"n multi\" scope=\"col\">Mehrkern</th><th "
        "class=\"mark\" scope=\"col\">Prüfung</th>"
        "<th class=\"day\" scope=\"col\">Eingang</th><th class=\"barcol\" scope=\"col\">Vergleich</th>"
        "</tr></thead>\n<tbody>\n"));

    struct Line {
        const Row* row;
        const ReferenceMachine* reference;
        std::int32_t points;
    };
    QList<Line> lines;
    for (const Row& r : rows_)
        lines << Line{&r, nullptr, r.entry.score};
    for (const ReferenceMachine* m : ReferenceMachines::Scored())
        lines << Line{nullptr, m, m->score};
    // Reference rows stand where their score puts them; ties keep the participants first.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.points > b.points; });
    if (rows_.isEmpty())
        html += Page(QT_TRANSLATE_NOOP("RankingPage", "<tr><td colspan=\"10\">Noch keine Ergebnisse.</td></tr>\n"));
    for (const Line& l : lines) {
        if (l.row) {
            const Row& r = *l.row;
            const RankingEntry& e = r.entry;
            const QString tag =
                r.tag.isEmpty() ? QString() : QStringLiteral(" <span class=\"tag\">#%1</span>").arg(r.tag);
            const QString title = r.tag.isEmpty() ? r.nick : r.nick + QStringLiteral(" #") + r.tag;
            // One arg() call with every value: substituted text is not scanned again.
            html += QStringLiteral(
                        "<tr id=\"%1\"><td class=\"n\">%2</td><td class=\"nick\" title=\"%3\"><bdi>%4</bdi>"
                        "%5</td><td class=\"cpu\"%13</td><td class=\"n\">%6<span class=\"fold\">%11</span></td><td "
                        "class=\"n mhz\">%7"
                        "</td><td class=\"n\">%8</td><td class=\"n multi\">%14</td>"
                        "<td class=\"mark\"%9</td><td class=\"day\">%10</td><td class=\"barcol\">%11<span "
                        "class=\"pct\">%12</span>"
                        "</td></tr>\n")
                        .arg(r.anchor.toHtmlEscaped(), Number(r.place), Escaped(title), Escaped(r.nick), tag,
                             Number(e.score), Number(e.clockMHz), PerGHz(e.score, e.clockMHz),
                             Cell(e.mark == RankingEntry::Mark::Implausible   ? Page(QT_TRANSLATE_NOOP("RankingPage", "unplausibel"))
                                      : e.mark == RankingEntry::Mark::Checked ? Page(QT_TRANSLATE_NOOP("RankingPage", "geprüft"))
                                                                              : Page(QT_TRANSLATE_NOOP("RankingPage", "ungeprüft")),
                                  e.checkNote, false),
                             e.receivedAt.toUTC().toString(QStringLiteral("dd.MM.yyyy")), bar(e.score), share(e.score),
                             Cell(e.processorModel, e.processorModel, true),
                             e.allCoreScore ? Number(*e.allCoreScore) : QString());
        } else {
            const ReferenceMachine& m = *l.reference;
            const bool isYardstick = &m == &yardstick;
            html +=
                Page(QT_TRANSLATE_NOOP("RankingPage",
                    "<tr class=\"ref\"><td class=\"n\"></td><td class=\"nick\" title=\"%1\">%1 "
                    "(Referenz)</td><td class=\"cpu\"></td><td class=\"n\">%2<span class=\"fold\">%5</span></td><td "
                    "class=\"n mhz\">%3</td><td class=\"n\">%4"
                    "</td><td class=\"n multi\"></td><td class=\"mark\"></td><td class=\"day\"></td><td "
                    "class=\"barcol\">%5<span "
                    "class=\"pct\">%6</span>"
                    "</td></tr>\n"))
                    .arg(Escaped(m.name), Number(m.score), Number(m.clockMHz), PerGHz(m.score, m.clockMHz),
                         bar(m.score), isYardstick ? Page(QT_TRANSLATE_NOOP("RankingPage", "Maßstab")) : share(m.score));
        }
    }
    html += QStringLiteral("</tbody>\n</table>\n</div>\n");

    // Per processor model, where the senders' reports named one.
    if (const QList<ModelSummary> models = Models(); !models.isEmpty()) {
        html += Page(
            QT_TRANSLATE_NOOP("RankingPage",
                              "<div class=\"box models\">\n<table>\n<caption>Je Prozessor: Median und bestes "
                              "Ergebnis der Teilnehmer mit Bericht</caption>\n"
                              "<thead><tr><th scope=\"col\">Prozessor</th><th class=\"n\" scope=\"col\">Median Kw</th>"
                              "<th class=\"n\" scope=\"col\">Bestes Kw</th><th class=\"n\" scope=\"col\">Ergebnisse"
                              "</th></tr></thead>\n<tbody>\n"));
        for (const ModelSummary& m : models)
            html += QStringLiteral("<tr><td class=\"cpu\" title=\"%1\"><bdi>%1</bdi></td><td class=\"n\">%2</td>"
                                   "<td class=\"n\">%3</td><td class=\"n\">%4</td></tr>\n")
                        .arg(Escaped(m.model), Number(m.median), Number(m.best), Number(m.results));
        html += QStringLiteral("</tbody>\n</table>\n</div>\n");
    }

    // Kw against MHz: points for the entries, squares for the reference machines.
    constexpr int W = 560, H = 340, L = 64, R = 20, T = 16, B = 48;
    double maxMHz = 0, maxKw = 0;
    for (const Line& l : lines) {
        maxMHz = std::max<double>(maxMHz, l.row ? l.row->entry.clockMHz : l.reference->clockMHz);
        maxKw = std::max<double>(maxKw, l.points);
    }
    const double xEnd = AxisEnd(maxMHz), yEnd = AxisEnd(maxKw);
    const auto x = [&](double mhz) { return L + (W - L - R) * std::clamp(mhz / xEnd, 0.0, 1.0); };
    const auto y = [&](double kw) { return H - B - (H - T - B) * std::clamp(kw / yEnd, 0.0, 1.0); };
    const auto f = [](double v) { return QString::number(v, 'f', 1); };
    QString svg =
        Page(QT_TRANSLATE_NOOP("RankingPage",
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
                   .arg(Number(qint64(kw)));
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" fill=\"#333\">%3</text>\n")
                   .arg(f(x(mhz)))
                   .arg(H - B + 18)
                   .arg(Number(qint64(mhz)));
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
    for (const Row& r : rows_)
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"#000080\" fill-opacity=\".7\">"
                              "<title>%3: %4 Kw, %5 MHz</title></circle>\n")
                   .arg(f(x(r.entry.clockMHz)), f(y(r.entry.score)),
                        Escaped(r.tag.isEmpty() ? r.nick : r.nick + QStringLiteral(" #") + r.tag),
                        Number(r.entry.score), Number(r.entry.clockMHz));
    // Close machines would print their names over each other: the squares carry a number
    // and a legend in the free upper left corner names them.
    int nth = 0;
    for (const ReferenceMachine* m : ReferenceMachines::Scored()) {
        ++nth;
        svg +=
            Page(QT_TRANSLATE_NOOP("RankingPage",
                                   "<rect class=\"ref\" x=\"%1\" y=\"%2\" width=\"10\" height=\"10\" fill=\"#b34700\">"
                                   "<title>%3 (Referenz): %4 Kw, %5 MHz</title></rect>"
                                   "<text x=\"%6\" y=\"%7\" fill=\"#7a3000\" font-weight=\"bold\">%8</text>\n"
                                   "<rect x=\"%9\" y=\"%10\" width=\"10\" height=\"10\" fill=\"#b34700\"/>"
                                   "<text x=\"%11\" y=\"%12\" fill=\"#7a3000\">%8 %3</text>\n"))
                .arg(f(x(m->clockMHz) - 5), f(y(m->score) - 5), Escaped(m->name), Number(m->score), Number(m->clockMHz),
                     f(x(m->clockMHz) - 4), f(y(m->score) - 9), QString::number(nth), QString::number(L + 12),
                     QString::number(T + 6 + 18 * (nth - 1)), QString::number(L + 28),
                     QString::number(T + 15 + 18 * (nth - 1)));
    }
    svg += Page(QT_TRANSLATE_NOOP("RankingPage",
                                  "</svg>\n<figcaption>Kw über der gemessenen Taktrate: Punkte sind "
                                  "Teilnehmer, Quadrate die Referenz-Rechner.</figcaption>\n</figure>\n"));
    html += svg;
    html += QStringLiteral("</main>\n</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace kw
