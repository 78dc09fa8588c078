#include "collector/RankingReport.h"

#include "bench/ReferenceMachines.h"
#include "bench/Scoring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kw {
namespace {

QString Day(const QDateTime& date)
{
    return date.isValid() ? date.toUTC().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString Nick(const RankingEntry& entry)
{
    return entry.nickname.isEmpty() ? QStringLiteral("(ohne Nick)") : entry.nickname;
}

// A cell a spreadsheet would take for a formula is quoted as text.
QString CsvField(QString text)
{
    text = RankingReport::Printable(text);
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Padded(const QString& text, qsizetype width, bool right)
{
    return right ? text.rightJustified(width) : text.leftJustified(width);
}

// Control characters are no HTML; a page sent to a terminal must not carry them either.
QString Escaped(const QString& text)
{
    return RankingReport::Printable(text).toHtmlEscaped();
}

} // namespace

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

QByteArray RankingReport::Table() const
{
    const QStringList heads{QStringLiteral("Platz"), QStringLiteral("Nick"), QStringLiteral("Kw"),
                            QStringLiteral("MHz"), QStringLiteral("Kw/GHz"), QStringLiteral("Datum")};
    QList<QStringList> rows;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const RankingEntry& e = entries_[i];
        rows << QStringList{QString::number(i + 1), Printable(Nick(e)), QString::number(e.score),
                            QString::number(e.clockMHz), ScorePerGHz(e.score, e.clockMHz), Day(e.date)};
    }
    QList<qsizetype> widths;
    for (qsizetype c = 0; c < heads.size(); ++c) {
        qsizetype w = heads[c].size();
        for (const QStringList& row : rows)
            w = std::max(w, row[c].size());
        widths << w;
    }
    const auto line = [&](const QStringList& cells) {
        QStringList out;
        for (qsizetype c = 0; c < cells.size(); ++c)
            out << Padded(cells[c], widths[c], c != 1 && c != 5);
        QString text = out.join(QStringLiteral("  "));
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QLatin1Char('\n');
    };
    QString text = line(heads);
    for (const QStringList& row : rows)
        text += line(row);
    if (rows.isEmpty())
        text += QStringLiteral("(noch keine Ergebnisse)\n");
    return text.toUtf8();
}

QByteArray RankingReport::Csv() const
{
    QString text = QStringLiteral("platz,nick,kw,mhz,kw_je_ghz,datum\r\n");
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const RankingEntry& e = entries_[i];
        // Joined, not arg()-chained: a nickname may hold "%1" itself.
        text += QStringList{QString::number(i + 1), CsvField(e.nickname), QString::number(e.score),
                            QString::number(e.clockMHz), ScorePerGHz(e.score, e.clockMHz), Day(e.date)}
                    .join(QLatin1Char(','))
                + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QByteArray RankingReport::Json() const
{
    QJsonArray array;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const RankingEntry& e = entries_[i];
        array.append(QJsonObject{{QStringLiteral("platz"), int(i + 1)},
                                 {QStringLiteral("nick"), e.nickname},
                                 {QStringLiteral("kw"), e.score},
                                 {QStringLiteral("mhz"), e.clockMHz},
                                 {QStringLiteral("kw_je_ghz"), ScorePerGHz(e.score, e.clockMHz).toDouble()},
                                 {QStringLiteral("datum"), e.date.toUTC().toString(Qt::ISODate)}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray RankingReport::Html() const
{
    struct Row {
        QString place, nick, score, clock, perGHz, date;
        std::int32_t points;
        bool reference;
    };
    QList<Row> rows;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const RankingEntry& e = entries_[i];
        rows << Row{QString::number(i + 1), Nick(e), QString::number(e.score), QString::number(e.clockMHz),
                    ScorePerGHz(e.score, e.clockMHz), Day(e.date), e.score, false};
    }
    for (const ReferenceMachine* m : ReferenceMachines::Scored())
        rows << Row{QString(), m->name, QString::number(m->score), QString::number(m->clockMHz),
                    ScorePerGHz(m->score, m->clockMHz), QString(), m->score, true};
    // Reference rows stand where their score puts them; ties keep the participants first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.points > b.points; });
    std::int32_t top = 0;
    for (const Row& r : rows)
        top = std::max(top, r.points);

    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Kringelwert-Rangliste</title>\n<style>\n"
        "body{font-family:Tahoma,Verdana,sans-serif;background:#ECE9D8;color:#000;margin:1.5em}\n"
        "h1{color:#000080}\n"
        "table{border-collapse:collapse;background:#fff}\n"
        "th,td{padding:.3em .6em;border-bottom:1px solid #ccc;text-align:left}\n"
        "td.n{text-align:right}\n"
        ".bar{width:16em;height:1.2em;border:1px solid #808080;background:#fff;position:relative}\n"
        ".bar div{height:100%;background:#000080}\n"
        ".bar span{position:absolute;left:0;right:0;top:0;text-align:center;color:#808080;font-size:.85em}\n"
        "tr.ref{font-style:italic;background:#f4f1e4}\n"
        "tr.ref .bar div{background:#808080}\n"
        "</style>\n</head>\n<body>\n<h1>Kringelwert-Rangliste</h1>\n");
    html += QStringLiteral("<p>Bestes Ergebnis je Teilnehmer, %1 Teilnehmer. Stand: %2 UTC. "
                           "Kursiv: Referenz-Ergebnisse.</p>\n")
                .arg(entries_.size())
                .arg(generatedAt_.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    html += QStringLiteral("<table>\n<thead><tr><th>Platz</th><th>Nick</th><th>Kw</th><th>MHz</th>"
                           "<th>Kw/GHz</th><th>Datum</th><th>Anteil am besten</th></tr></thead>\n<tbody>\n");
    for (const Row& r : rows) {
        const QString percent = QString::number(top > 0 ? qint64(r.points) * 100 / top : 0) + QLatin1Char('%');
        // One arg() call with every value: substituted text is not scanned again.
        html += QStringLiteral("<tr%1><td class=\"n\">%2</td><td>%3</td><td class=\"n\">%4</td><td class=\"n\">%5</td>"
                               "<td class=\"n\">%6</td><td>%7</td><td><div class=\"bar\"><div style=\"width:%8\">"
                               "</div><span>%8</span></div></td></tr>\n")
                    .arg(r.reference ? QStringLiteral(" class=\"ref\"") : QString(), Escaped(r.place),
                         Escaped(r.reference ? r.nick + QStringLiteral(" (Referenz)") : r.nick), Escaped(r.score),
                         Escaped(r.clock), Escaped(r.perGHz), Escaped(r.date), percent);
    }
    html += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace kw
