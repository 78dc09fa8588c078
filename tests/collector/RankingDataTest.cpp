// The ranking's CSV and JSON as they are written row by row: the JSON laid out and
// escaped exactly as QJsonDocument writes the same values, the CSV's fields quoted and
// cleaned, and both handed on in bounded pieces that stop at the first refused write.
#include "collector/ByteOutput.h"
#include "collector/Nickname.h"
#include "collector/PageFigures.h"
#include "collector/RankingReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace kw {
namespace {

// Puts one raw UTF-16 unit into the text, so that it can hold half of a surrogate pair, which a
// literal cannot. WithUnit("ab", 1, 0xD800) gives a, the lone high half, b. The index must lie
// within the text or at its end, since QString::insert fills a gap beyond it with spaces.
QString WithUnit(QString text, qsizetype at, char16_t unit)
{
    text.insert(at, QChar(unit));
    return text;
}

// One sender's row for the tests below. The rows are filled in by position, so the order of the
// fields matters: a row that sets threads has to spell out every field before it.
struct HostileRow {
    const char* what;
    QString nick;
    QString model;
    QString note;
    std::int32_t score = 40000;
    std::int32_t clockMHz = 3000;
    std::optional<std::int32_t> allCore{};
    QDateTime receivedAt = QDateTime(QDate(2026, 12, 15), QTime(12, 34, 56), QTimeZone::utc());
    std::optional<std::int32_t> threads{};
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure; without it the
// message would show the struct's raw bytes.
void PrintTo(const HostileRow& row, std::ostream* os)
{
    *os << row.what;
}

// Makes the ranking's entry from a row. The number n is both the id and part of the address, so
// entries with different numbers have different senders.
RankingEntry Entry(const HostileRow& row, int n)
{
    RankingEntry e;
    e.id = n;
    e.nickname = row.nick;
    e.address = QStringLiteral("s%1@example.org").arg(n);
    e.score = row.score;
    e.clockMHz = row.clockMHz;
    e.receivedAt = row.receivedAt;
    e.processorModel = row.model;
    e.checkNote = row.note;
    e.allCore.score = row.allCore;
    e.allCore.threads = row.threads;
    return e;
}

// The first row also serves as the plain neighbour in the JSON test. Clock 0 leaves the score per
// GHz without a divisor, while the largest score at 1 MHz makes 2147483647000 per GHz, far past 32
// bits. OtherZone's 00:30 at an offset of 3600 seconds is 23:30 UTC on the last day of the year
// before, so a local time written by mistake would show.
const QList<HostileRow> HostileRows{
    {"Plain", QStringLiteral("Anna"), QStringLiteral("AMD Ryzen 7 7700X"), {}},
    {"QuotesAndBackslash", QStringLiteral("\"Bob\" \\o/"), QStringLiteral("CPU \"X\" \\ 1"),
     QStringLiteral("C:\\temp \"a\"")},
    {"ControlCharacters", QStringLiteral("a\tb"), QString::fromUtf16(u"m\u0001\u001f\u007f\u0085x"),
     QStringLiteral("line\nbreak\r\b\f")},
    {"LoneSurrogates", WithUnit(QStringLiteral("ab"), 1, 0xD800), WithUnit(QStringLiteral("cpu"), 3, 0xDC00),
     WithUnit(QStringLiteral("x"), 0, 0xDBFF)},
    {"LineSeparatorsAndNonBmp", QString::fromUtf16(u"\u2028\U0001F600 é"), QString::fromUtf16(u"\u2029 \U00010348"),
     QString::fromUtf16(u"日本語 \u00ff")},
    {"FormulaStarts", QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("+1"), QStringLiteral("@SUM(1)")},
    {"NoClockAndAllCore",
     QStringLiteral("Zed"),
     {},
     {},
     12345,
     0,
     98765,
     QDateTime(QDate(2026, 12, 15), QTime(12, 34, 56), QTimeZone::utc()),
     64},
    {"NegativeAndLargestScore", QStringLiteral("neg"), {}, {}, -1, 20000, std::numeric_limits<std::int32_t>::max()},
    {"LargestScoreAtOneMHz", QStringLiteral("max"), {}, {}, std::numeric_limits<std::int32_t>::max(), 1},
    {"NoTimeOfReceipt", QStringLiteral("undated"), {}, {}, 5000, 1234, {}, QDateTime()},
    {"FarYears",
     QStringLiteral("far"),
     {},
     {},
     5000,
     1234,
     {},
     QDateTime(QDate(999, 1, 2), QTime(3, 4, 5), QTimeZone::utc())},
    {"OtherZone",
     QStringLiteral("zone"),
     {},
     {},
     5000,
     1234,
     {},
     QDateTime(QDate(2026, 1, 1), QTime(0, 30), QTimeZone(3600))},
};

class RankingData : public ::testing::TestWithParam<HostileRow> {};

// Read by QJsonDocument and written again, the file is the same bytes: its layout,
// escaping and number forms are Qt's. The values read back are the row's.
TEST_P(RankingData, JsonIsWhatQJsonDocumentWritesForTheSameValues)
{
    const HostileRow& row = GetParam();
    // Two entries, so that the text between array elements is compared as well. The report has to
    // keep the order it is given: entry 0 below is the row under test even where its score is
    // lower than its neighbour's.
    const RankingReport report({Entry(row, 1), Entry(HostileRows[0], 2)}, QByteArray(16, 'k'),
                               QDateTime(QDate(2026, 12, 16), QTime(5, 0), QTimeZone::utc()));
    const QByteArray json = report.Json();
    QJsonParseError error{};
    const QJsonDocument read = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << json.toStdString();
    // QJsonObject keeps its keys sorted, so this holds only while the report writes its keys in
    // that same order. A new field put in another place breaks it even if its value is right.
    EXPECT_EQ(read.toJson(QJsonDocument::Indented), json);

    const QJsonObject entry = read[QStringLiteral("entries")][0].toObject();
    EXPECT_EQ(entry[QStringLiteral("nick")].toString(), Nickname::Clean(row.nick));
    // Model and note are expected back unit for unit, lone surrogates included; only the nickname
    // is cleaned first.
    EXPECT_EQ(entry[QStringLiteral("processor_model")].toString(), row.model);
    // toString() is empty for a null and for an absent key alike. This check tells them apart: an
    // empty model has to be there as null.
    EXPECT_EQ(entry[QStringLiteral("processor_model")].isNull(), row.model.isEmpty());
    EXPECT_EQ(entry[QStringLiteral("check_note")].toString(), row.note);
    EXPECT_EQ(entry[QStringLiteral("score")].toInt(), row.score);
    // The expected value comes from the report's own function, so this checks that the file
    // carries that figure, not the arithmetic behind it.
    EXPECT_EQ(entry[QStringLiteral("score_per_ghz")].toDouble(),
              RankingReport::ScorePerGHz(row.score, row.clockMHz).toDouble());
    // A JSON null becomes a QVariant holding nullptr, an absent key an invalid QVariant. A missing
    // score therefore has to be written as null, not left out.
    EXPECT_EQ(entry[QStringLiteral("all_core_score")].toVariant(),
              row.allCore ? QVariant(qint64(*row.allCore)) : QVariant::fromValue(nullptr));
    EXPECT_EQ(entry[QStringLiteral("all_core_threads")].toVariant(),
              row.threads ? QVariant(qint64(*row.threads)) : QVariant::fromValue(nullptr));
    // The time is expected in UTC; an invalid one formats as an empty text, which is also what
    // toString() gives for a null.
    EXPECT_EQ(entry[QStringLiteral("received_at")].toString(), row.receivedAt.toUTC().toString(Qt::ISODate));
}

// Each field as a spreadsheet must read it: quoted, quotes doubled, a formula start made
// text, controls shown as U+FFFD, and every other character as UTF-8.
TEST_P(RankingData, CsvRowHoldsTheCleanedFields)
{
    const HostileRow& row = GetParam();
    const RankingReport report({Entry(row, 1)}, QByteArray(16, 'k'));
    const QByteArray csv = report.Csv();
    // The first line end closes the header. With a single entry, what follows it up to the last
    // line end is that entry's row.
    const qsizetype lineEnd = csv.indexOf("\r\n");
    ASSERT_TRUE(csv.endsWith("\r\n"));
    // Compared as bytes: a lone surrogate has no UTF-8 form, and the file writes it as QString::toUtf8() does.
    const QByteArray line = csv.mid(lineEnd + 2).chopped(2);
    // Builds the expected field, and the order counts: controls are replaced first, then the first
    // character is tested, and quotes are doubled last, before the outer pair is added. +1 becomes
    // "'+1", and "Bob" becomes """Bob""".
    const auto quoted = [](QString field) {
        field = RankingReport::Printable(field);
        if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
            field.prepend(QLatin1Char('\''));
        return QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    };
    // The two commas after the nickname mean that the column following it is empty.
    EXPECT_TRUE(
        line.startsWith((QStringLiteral("1,") + quoted(Nickname::Clean(row.nick)) + QStringLiteral(",,")).toUtf8()))
        << line.toStdString();
    // The last four columns: model, all-core score, note, threads. An empty model or note is
    // nothing at all between the commas, not a pair of quotes, and numbers are unquoted.
    // NoClockAndAllCore therefore ends in ,98765,,64.
    const QString tail = (row.model.isEmpty() ? QString() : quoted(row.model)) + QLatin1Char(',')
        + (row.allCore ? QString::number(*row.allCore) : QString()) + QLatin1Char(',')
        + (row.note.isEmpty() ? QString() : quoted(row.note)) + QLatin1Char(',')
        + (row.threads ? QString::number(*row.threads) : QString());
    EXPECT_TRUE(line.endsWith(tail.toUtf8())) << line.toStdString() << "\n" << tail.toStdString();
    EXPECT_TRUE(
        line.contains((QLatin1Char(',') + row.receivedAt.toUTC().toString(Qt::ISODate) + QLatin1Char(',')).toUtf8()));
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(HostileRows, RankingData, ::testing::ValuesIn(HostileRows),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(RankingDataOfNobody, JsonIsWhatQJsonDocumentWrites)
{
    // An empty array has a layout of its own in Qt's indented form. A text that does not parse
    // gives a null document, which is written as nothing and so fails the comparison.
    const QByteArray json = RankingReport({}, QByteArray(16, 'k')).Json();
    EXPECT_EQ(QJsonDocument::fromJson(json).toJson(QJsonDocument::Indented), json);
}

// A file of many rows goes out in pieces of about 64 KiB, never the whole at once, and
// the writing stops at the first piece the file refuses.
TEST(RankingDataInPieces, BoundedAndStoppedByARefusedWrite)
{
    QList<RankingEntry> entries;
    for (int i = 0; i < 3000; ++i) {
        HostileRow row{"many", QStringLiteral("Sender %1").arg(i), QStringLiteral("CPU %1").arg(i % 7), {}};
        // Scores fall from 90000 to 87001, so the entries are in the ranking's order, highest
        // first.
        row.score = 90000 - i;
        entries << Entry(row, i + 1);
    }
    const RankingReport report(entries, QByteArray(16, 'k'));
    for (const bool json : {false, true}) {
        const auto write = [&](const RankingReport::Sink& sink) {
            return json ? report.WriteJson(sink) : report.WriteCsv(sink);
        };
        QByteArray joined;
        qsizetype largest = 0, pieces = 0;
        // The piece is only a view, so its bytes are copied while the call lasts. Returning true
        // asks for the next one.
        EXPECT_TRUE(write([&](QByteArrayView piece) {
            joined.append(piece);
            largest = std::max(largest, piece.size());
            ++pieces;
            return true;
        }));
        EXPECT_EQ(joined, json ? report.Json() : report.Csv());
        // At least three pieces are needed for the refusal below: were the second the last,
        // stopping there would look the same as having finished.
        EXPECT_GT(pieces, 2);
        EXPECT_LE(largest, (1 << 16) + 1000) << "a piece is a row past 64 KiB at most";

        int offered = 0;
        // The first call counts to 1 and accepts, the second counts to 2 and refuses. A writer
        // that went on regardless would raise the count to 3.
        EXPECT_FALSE(write([&](QByteArrayView) { return ++offered < 2; })) << "the second piece is refused";
        EXPECT_EQ(offered, 2) << "nothing is offered after the refusal";
    }
}

// Whole numbers and UTF-8 as Qt writes them, at the ends of their ranges.
TEST(ByteOutputText, NumbersAndUtf8AsQtWritesThem)
{
    // The smallest qint64 has no positive counterpart in its type, so a conversion that just
    // negates the value would overflow.
    for (const qint64 value : {qint64(0), qint64(7), qint64(-7), qint64(1'000'000), std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min()}) {
        ByteOutput out;
        out.Number(value);
        EXPECT_EQ(out.Take(), QByteArray::number(value));
    }
    // The third text has characters of two, three and four bytes, with the first and last of the
    // three-byte range. The lone halves stand in the middle and at the end. The last text puts a
    // high half before a low one, which makes a valid pair again.
    for (const QString& text :
         {QString(), QStringLiteral("plain ascii ~\x7f"), QString::fromUtf16(u"ä\u0800\uffff\U0010FFFF"),
          WithUnit(QStringLiteral("ab"), 1, 0xD800), WithUnit(QStringLiteral("ab"), 2, 0xDC00),
          WithUnit(WithUnit(QStringLiteral("x"), 1, 0xDC00), 1, 0xD800)}) {
        ByteOutput out;
        out.Utf8(text);
        EXPECT_EQ(out.Take(), text.toUtf8());
    }
}

// The page's figures as its locale writes them: separators, the decimal comma, the sign,
// zero, rounding and the ends of the ranges scores take.
TEST(PageFiguresText, AsQLocaleWritesThem)
{
    // The two locales use the point and the comma in opposite roles, so a separator fixed in the
    // code would fail in one of them.
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const PageFigures figures(locale);
        for (const qint64 value :
             {qint64(0), qint64(7), qint64(-7), qint64(999), qint64(1000), qint64(-1000), qint64(12345), qint64(123456),
              qint64(1234567), qint64(std::numeric_limits<std::int32_t>::max()),
              qint64(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<qint64>::max(),
              std::numeric_limits<qint64>::min()}) {
            ByteOutput out;
            figures.Whole(out, value);
            EXPECT_EQ(QString::fromUtf8(out.Take()), locale.toString(value)) << value;
        }
        // Rounding can change the length: 999.95 without decimals becomes 1000 and gains a
        // separator. It can also leave a negative zero, as with -0.04. 1234567.25 is an exact half
        // at one decimal and -1234.5 at none; QLocale decides how such halves and the sign of zero
        // come out.
        for (const double value : {0.0, -0.0, 0.04, 0.05, -0.04, -0.06, 3166.66, 999.95, 1234567.25, -1234.5, 99.5,
                                   100.0, 2147483647000.0, -2147483648.0}) {
            for (const int decimals : {0, 1}) {
                ByteOutput out;
                figures.Fixed(out, value, decimals);
                EXPECT_EQ(QString::fromUtf8(out.Take()), locale.toString(value, 'f', decimals)) << value;
            }
        }
    }
}

// Mail text on the page: controls shown as U+FFFD, markup escaped, the rest as UTF-8.
TEST(ByteOutputText, HtmlEscapedAsQStringEscapes)
{
    // The expected text is cleaned first, then escaped, then encoded, while HtmlEscaped does it
    // all in one call. The apostrophe stays as it is, since toHtmlEscaped changes only angle
    // brackets, ampersands and double quotes.
    for (const QString& text :
         {QString(), QStringLiteral("<script>alert(\"x&y\")</script>'"),
          QString::fromUtf16(u"a\u0000\u001f\u007f\u0085\u009f\u00a0b"), QString::fromUtf16(u"\u2028\U0001F600 日本 é"),
          WithUnit(QStringLiteral("ab"), 1, 0xD800), WithUnit(QStringLiteral("<"), 1, 0xDC00)}) {
        ByteOutput out;
        out.HtmlEscaped(text);
        EXPECT_EQ(out.Take(), RankingReport::Printable(text).toHtmlEscaped().toUtf8());
    }
}

} // namespace
} // namespace kw
