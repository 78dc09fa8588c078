// The ranking for machines: CSV and JSON written row by row through a ByteOutput, so that
// a million rows cost neither a QString per cell nor a document held in memory. The JSON
// is laid out exactly as QJsonDocument::Indented lays out the same values (keys in
// alphabetical order, four spaces a level), which readers of earlier files have seen.
#include "collector/RankingReport.h"

#include "score/ReferenceMachines.h"
#include "score/Scoring.h"
#include "collector/ByteOutput.h"

#include <array>

namespace kw {
namespace {

QByteArrayView MarkKey(RankingEntry::Mark mark)
{
    switch (mark) {
    case RankingEntry::Mark::Implausible:
        return "implausible";
    case RankingEntry::Mark::Checked:
        return "checked";
    case RankingEntry::Mark::Unchecked:
        break;
    }
    return "unchecked";
}

// The time as Qt::ISODate writes it in UTC, by hand for the years of four digits.
void IsoDate(ByteOutput& out, const QDateTime& at)
{
    if (!at.isValid())
        return;
    const QDateTime utc = at.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    if (day.year() < 1000 || day.year() > 9999 || utc.timeSpec() != Qt::UTC) {
        out.Utf8(utc.toString(Qt::ISODate));
        return;
    }
    const auto two = [](int v) { return std::array<char, 2>{char('0' + v / 10), char('0' + v % 10)}; };
    const int y = day.year();
    const auto [mo0, mo1] = two(day.month());
    const auto [d0, d1] = two(day.day());
    const auto [h0, h1] = two(time.hour());
    const auto [mi0, mi1] = two(time.minute());
    const auto [s0, s1] = two(time.second());
    const char text[20] = {char('0' + y / 1000),
                           char('0' + y / 100 % 10),
                           char('0' + y / 10 % 10),
                           char('0' + y % 10),
                           '-',
                           mo0,
                           mo1,
                           '-',
                           d0,
                           d1,
                           'T',
                           h0,
                           h1,
                           ':',
                           mi0,
                           mi1,
                           ':',
                           s0,
                           s1,
                           'Z'};
    out << QByteArrayView(text, sizeof text);
}

// A cell a spreadsheet would take for a formula is quoted as text; controls shown as U+FFFD.
void CsvField(ByteOutput& out, QStringView text)
{
    bool plain = !text.isEmpty() && !QStringView(u"=+-@").contains(text.front());
    for (qsizetype i = 0; plain && i < text.size(); ++i)
        plain = text[i].unicode() >= 0x20 && text[i].unicode() < 0x7F && text[i] != QLatin1Char('"');
    if (plain) {
        out << '"';
        out.Utf8(text);
        out << '"';
        return;
    }
    QString field = RankingReport::Printable(text.toString());
    if (!field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    out << '"';
    out.Utf8(field);
    out << '"';
}

// A JSON document's parts, each closing what it opened; `indent` counts levels of four spaces.
class JsonLayout {
public:
    explicit JsonLayout(ByteOutput& out) : out_(out) {}

    // The next member of the object or element of the array now open.
    void Key(QByteArrayView key)
    {
        Next();
        out_ << '"' << key << "\": ";
    }
    void Element() { Next(); }
    void Open(char bracket)
    {
        out_ << bracket;
        firsts_.append(true);
    }
    // An empty one closes on the next line too, as QJsonDocument writes it.
    void Close(char bracket)
    {
        firsts_.removeLast();
        out_ << '\n';
        Indent();
        out_ << bracket;
    }
    void String(QStringView text)
    {
        out_ << '"';
        out_.JsonEscaped(text);
        out_ << '"';
    }
    void Number(qint64 value) { out_.Number(value); }
    void Null() { out_ << QByteArrayView("null"); }

private:
    void Next()
    {
        out_ << (firsts_.back() ? QByteArrayView("\n") : QByteArrayView(",\n"));
        firsts_.back() = false;
        Indent();
    }
    void Indent()
    {
        for (qsizetype i = 0; i < firsts_.size(); ++i)
            out_ << QByteArrayView("    ");
    }

    ByteOutput& out_;
    QList<bool> firsts_;
};

// Points per GHz as the JSON holds it: the one-decimal figure of ScorePerGHz read back as a
// number, written the shortest way that reads back the same (a whole number without ".0").
void PerGHzNumber(ByteOutput& out, std::int32_t score, std::int32_t clockMHz)
{
    const std::optional<double> perGHz = Scoring::PerGHz(score, clockMHz);
    if (!perGHz) {
        out << '0';
        return;
    }
    QByteArray text = QByteArray::number(*perGHz, 'f', 1);
    if (text.endsWith(".0"))
        text.chop(2);
    if (text == "-0")
        text = "0";
    out << text;
}

// Everything a writer hands on, in one array.
QByteArray Collected(const std::function<bool(const RankingReport::Sink&)>& write)
{
    QByteArray all;
    write([&all](QByteArrayView bytes) {
        all.append(bytes);
        return true;
    });
    return all;
}

} // namespace

bool RankingReport::WriteCsv(const Sink& sink) const
{
    ByteOutput out(sink);
    // Format 2 gained the three columns after the first nine, and later the last one, added
    // after the others; readers of the columns before are unaffected.
    out << QByteArrayView("rank,nick,tag,score,clock_mhz,score_per_ghz,mark,received_at,anchor,processor_model,"
                          "all_core_score,check_note,all_core_threads\r\n");
    for (const Row& r : rows_) {
        const RankingEntry& e = r.entry;
        out.Number(r.place);
        out << ',';
        CsvField(out, r.nick);
        out << ',';
        out.Utf8(r.tag);
        out << ',';
        out.Number(e.score);
        out << ',';
        out.Number(e.clockMHz);
        out << ',';
        out.Utf8(ScorePerGHz(e.score, e.clockMHz));
        out << ',' << MarkKey(e.mark) << ',';
        IsoDate(out, e.receivedAt);
        out << ',';
        out.Utf8(r.anchor);
        out << ',';
        if (!e.processorModel.isEmpty())
            CsvField(out, e.processorModel);
        out << ',';
        if (e.allCore.score)
            out.Number(*e.allCore.score);
        out << ',';
        if (!e.checkNote.isEmpty())
            CsvField(out, e.checkNote);
        out << ',';
        if (e.allCore.threads)
            out.Number(*e.allCore.threads);
        out << QByteArrayView("\r\n");
        if (!out.Row())
            return false;
    }
    return out.Flush();
}

QByteArray RankingReport::Csv() const
{
    return Collected([this](const Sink& sink) { return WriteCsv(sink); });
}

bool RankingReport::WriteJson(const Sink& sink) const
{
    return WriteJson(sink, Pages());
}

bool RankingReport::WriteJson(const Sink& sink, const QList<PageRange>& pages) const
{
    ByteOutput out(sink);
    JsonLayout json(out);
    json.Open('{');

    const Distribution d = ScoreDistribution();
    json.Key("distribution");
    json.Open('{');
    json.Key("count");
    json.Number(d.count);
    json.Key("max_score");
    d.count ? json.Number(d.max) : json.Null();
    json.Key("min_score");
    d.count ? json.Number(d.min) : json.Null();
    json.Key("percentiles");
    json.Open('{');
    for (qsizetype i = 0; i < d.atPercentiles.size(); ++i) {
        json.Key(QByteArray::number(Percentiles[i]));
        json.Number(d.atPercentiles[i]);
    }
    json.Close('}');
    json.Close('}');

    // The page of the set that shows each entry (from 1), so a reader can link to
    // its row: the same split as the pages written beside the file.
    json.Key("entries");
    json.Open('[');
    int page = 0;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        while (i >= pages[page].first + pages[page].count)
            ++page;
        const Row& r = rows_[i];
        const RankingEntry& e = r.entry;
        json.Element();
        json.Open('{');
        json.Key("all_core_score");
        e.allCore.score ? json.Number(*e.allCore.score) : json.Null();
        json.Key("all_core_threads");
        e.allCore.threads ? json.Number(*e.allCore.threads) : json.Null();
        json.Key("anchor");
        json.String(r.anchor);
        json.Key("check_note");
        e.checkNote.isEmpty() ? json.Null() : json.String(e.checkNote);
        json.Key("clock_mhz");
        json.Number(e.clockMHz);
        json.Key("entry");
        r.entryKey.isEmpty() ? json.Null() : json.String(r.entryKey);
        json.Key("mark");
        out << '"' << MarkKey(e.mark) << '"';
        json.Key("nick");
        json.String(r.nick);
        json.Key("page");
        json.Number(page + 1);
        json.Key("processor_model");
        e.processorModel.isEmpty() ? json.Null() : json.String(e.processorModel);
        json.Key("rank");
        json.Number(r.place);
        json.Key("received_at");
        out << '"';
        IsoDate(out, e.receivedAt);
        out << '"';
        json.Key("score");
        json.Number(e.score);
        json.Key("score_per_ghz");
        PerGHzNumber(out, e.score, e.clockMHz);
        json.Key("tag");
        json.String(r.tag);
        json.Close('}');
        if (!out.Row())
            return false;
    }
    json.Close(']');

    json.Key("format");
    json.Number(Format);
    json.Key("generated_at");
    out << '"';
    IsoDate(out, generatedAt_);
    out << '"';

    json.Key("models");
    json.Open('[');
    for (const ModelSummary& m : Models()) {
        json.Element();
        json.Open('{');
        json.Key("best_score");
        json.Number(m.best);
        json.Key("median_score");
        json.Number(m.median);
        json.Key("processor_model");
        json.String(m.model);
        json.Key("results");
        json.Number(m.results);
        json.Close('}');
    }
    json.Close(']');

    json.Key("references");
    json.Open('[');
    for (const ReferenceMachine* m : ReferenceMachines::Scored()) {
        json.Element();
        json.Open('{');
        json.Key("clock_mhz");
        json.Number(m->clockMHz);
        json.Key("name");
        json.String(m->name);
        json.Key("score");
        json.Number(m->score);
        json.Close('}');
    }
    json.Close(']');
    json.Close('}');
    out << '\n';
    return out.Flush();
}

QByteArray RankingReport::Json() const
{
    return Collected([this](const Sink& sink) { return WriteJson(sink); });
}

} // namespace kw
