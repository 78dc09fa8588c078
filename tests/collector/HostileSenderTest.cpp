// What senders put in their names and results, through the real import into the
// ranking: every output (table, CSV, JSON, page) shows the same cleaned nickname,
// no control or invisible character, no address, and a forged result or a
// sender's date from the future changes nothing.
#include "CollectorTestSupport.h"

#include "bench/MandelbrotSamples.h"
#include "score/ReferenceMachines.h"
#include "score/Scoring.h"
#include "collector/Nickname.h"
#include "collector/Plausibility.h"
#include "collector/TerminalText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <numeric>
#include <sysexits.h>

namespace kw {
namespace {

using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

struct Sender {
    const char* name;
    QByteArray nick;
    QByteArray address = "hostile@example.net";
    std::int32_t clockMHz = 3000;
    std::int32_t score = 20000;
    QString shown;        // the cleaned nickname every output must show; empty: not ranked
    QByteArray date = {}; // replaces the mail's Date header when set
    friend void PrintTo(const Sender& s, std::ostream* os) { *os << s.name; }
};

QString U(const char16_t* text)
{
    return QString::fromUtf16(text);
}

const Sender Senders[] = {
    {"LongNickWithoutSpaces", QByteArray(300, 'w'), "long@example.net", 3000, 20000, QString(300, QLatin1Char('w'))},
    {"AddressAsNick", "joerg@example.org", "joerg@example.org", 3000, 20000, QStringLiteral("j…@…")},
    {"AddressInsideNick", "Jörg (joerg@example.org)", "joerg2@example.org", 3000, 20000, QStringLiteral("Jörg (j…@…)")},
    {"ZeroWidthOnly", "\xe2\x80\x8b", "zw@example.net", 3000, 20000, QStringLiteral("(ohne Nick)")},
    // Letters and marks that draw nothing: an impostor "Anna" must read as Anna, so that she gets a tag.
    {"InvisibleLetters",
     QString::fromUtf16(u"A\u034Fn\u115Fn\u1160a\u3164\uFFA0\u2800\u180B\u180C\u180D\u180E\u180F").toUtf8(),
     "invisible@example.net", 3000, 20000, QStringLiteral("Anna")},
    {"ControlsAndEscape",
     "Evil\x1b[2J\x07\x01"
     "Anna\xc2\x9b",
     "esc@example.net", 3000, 20000, QStringLiteral("Evil[2JAnna")},
    {"RightToLeftOverride", "Anna\xe2\x80\xae 99999 Kw", "rlo@example.net", 3000, 20000,
     QStringLiteral("Anna 99999 Kw")},
    {"Hebrew", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "he@example.net", 3000, 20000, U(u"\u05e9\u05dc\u05d5\u05dd")},
    {"StackedCombiningMarks", "a" + QByteArray("\xcc\xb6").repeated(60), "zalgo@example.net", 3000, 20000,
     U(u"a\u0336\u0336\u0336\u0336")},
    {"Decomposed", "Jo\xcc\x88rg", "nfc@example.net", 3000, 20000, QStringLiteral("Jörg")},
    // What a broken byte was decoded to says nothing and goes; the character before it stays.
    {"ReplacementCharacter", "Anna\xef\xbf\xbd", "fffd@example.net", 3000, 20000, QStringLiteral("Anna")},
    {"ObjectReplacementCharacter", "Anna\xef\xbf\xbc", "fffc@example.net", 3000, 20000, U(u"Anna\uFFFC")},
    {"ForgedResult", "Schummler", "forged@example.net", 1, 999999999, QString()},
    {"DatedInTheFuture", "Zukunft", "future@example.net", 3000, 20000, QStringLiteral("Zukunft"),
     "Thu, 31 Dec 2099 12:00:00 +0000"},
};

class HostileSender : public ::testing::TestWithParam<Sender> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db_.Prepare(test::Backend::SQLite).isEmpty());
        ResultMail honest;
        honest.nick = "Anna";
        honest.address = "anna@example.org";
        honest.attachment = ResultBytes(3000, 9500);
        const Sender& s = GetParam();
        ResultMail mail;
        mail.nick = s.nick;
        mail.address = s.address;
        mail.attachment = ResultBytes(s.clockMHz, s.score);
        QByteArray hostile = mail.Compose();
        if (!s.date.isEmpty()) {
            const qsizetype at = hostile.indexOf("Date: ");
            ASSERT_GE(at, 0);
            hostile.replace(at, hostile.indexOf('\n', at) - at, "Date: " + s.date);
        }
        // Through the real import: an mbox file.
        QFile box(temp_.filePath(QStringLiteral("mbox")));
        ASSERT_TRUE(box.open(QIODevice::WriteOnly));
        for (const QByteArray& m : {honest.Compose(), hostile})
            box.write("From MAILER-DAEMON Thu Jan  1 00:00:00 2026\n" + QByteArray(m).replace("\r\n", "\n") + "\n");
        box.close();
        const auto imported = Run({QStringLiteral("importieren"), box.fileName()});
        ASSERT_EQ(imported.code, EX_OK) << imported.Describe().toStdString();
        ASSERT_TRUE(imported.out.contains("2 angenommen")) << imported.Describe().toStdString();
    }
    test::CommandResult Run(QStringList arguments) { return RunCollector(db_.Arguments() + arguments); }

    test::TestDatabase db_;
    QTemporaryDir temp_;
};

bool HasControlOrInvisible(const QString& text, bool allowIsolates)
{
    for (const char32_t u : text.toUcs4()) {
        if (u == '\n' || u == '\r')
            continue;
        if (allowIsolates && (u == 0x2068 || u == 0x2069))
            continue;
        const auto category = QChar::category(u);
        if (category == QChar::Other_Control || category == QChar::Other_Format || u == 0x200B)
            return true;
    }
    return false;
}

TEST_P(HostileSender, EveryOutputShowsTheSameCleanNickname)
{
    const Sender& s = GetParam();
    const auto json = Run({QStringLiteral("rangliste"), QStringLiteral("--json")});
    const auto csv = Run({QStringLiteral("rangliste"), QStringLiteral("--csv")});
    const auto table =
        RunCollector(db_.Arguments() + QStringList{QStringLiteral("rangliste")}, {}, std::chrono::seconds(30), true);
    const auto page = Run({QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")});
    for (const auto* result : {&json, &csv, &table, &page}) {
        ASSERT_EQ(result->code, EX_OK) << result->Describe().toStdString();
        const QString text = QString::fromUtf8(result->out);
        // Addresses are never published, not even as a name.
        EXPECT_FALSE(text.contains(QString::fromUtf8(s.address), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(HasControlOrInvisible(text, result == &table)) << text.toStdString();
    }

    const QJsonArray rows = QJsonDocument::fromJson(json.out).object()["entries"].toArray();
    if (s.shown.isEmpty()) {
        // Forged: kept and listed for the operator, never ranked, and it flattens no bar.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]["nick"].toString(), "Anna");
        EXPECT_TRUE(page.out.contains("width:100.0%")) << "Anna's bar is full";
        const auto excluded = Run({QStringLiteral("rangliste"), QStringLiteral("--unplausibel")});
        EXPECT_TRUE(excluded.out.contains("Nr. 2 ")) << excluded.Describe().toStdString();
        EXPECT_TRUE(excluded.out.contains("unplausibel")) << excluded.Describe().toStdString();
        const QJsonObject counts =
            QJsonDocument::fromJson(Run({QStringLiteral("statistik"), QStringLiteral("--json")}).out).object();
        EXPECT_EQ(counts["accepted"].toInt(), 2);
        EXPECT_EQ(counts["implausible"].toInt(), 1);
        return;
    }
    ASSERT_EQ(rows.size(), 2) << json.Describe().toStdString();
    const QJsonObject hostile = rows[0]["score"].toInt() == s.score ? rows[0].toObject() : rows[1].toObject();
    EXPECT_EQ(hostile["nick"].toString(), s.shown);
    EXPECT_TRUE(QString::fromUtf8(csv.out).contains(QLatin1Char('"') + s.shown + QLatin1Char('"')))
        << csv.Describe().toStdString();
    EXPECT_TRUE(QString::fromUtf8(page.out).contains(QStringLiteral("<bdi>") + s.shown.toHtmlEscaped()
                                                     + QStringLiteral("</bdi>")));
    // The date is the time of receipt, whatever the mail claims.
    EXPECT_TRUE(
        hostile["received_at"].toString().startsWith(QString::number(QDateTime::currentDateTimeUtc().date().year())))
        << hostile["received_at"].toString().toStdString();
    EXPECT_FALSE(QString::fromUtf8(page.out + table.out + csv.out).contains(QStringLiteral("2099")));

    // The table: every row as wide as every other on a terminal, the nickname isolated.
    const QStringList lines = QString::fromUtf8(table.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(TerminalText::DisplayWidth(lines[1]), TerminalText::DisplayWidth(lines[2])) << table.out.toStdString();
    EXPECT_LE(TerminalText::DisplayWidth(lines[1]), 100) << table.out.toStdString();
    EXPECT_TRUE(lines[1].contains(QChar(0x2068)) && lines[1].contains(QChar(0x2069)));
}

INSTANTIATE_TEST_SUITE_P(Senders, HostileSender, ::testing::ValuesIn(Senders),
                         [](const auto& info) { return std::string(info.param.name); });

// The bound against the machines the ranking knows: every reference machine and the
// measured floor of today's cores pass; the forged pair and a tenth of the floor fail.
TEST(PlausibilityBound, SeparatesRealMachinesFromForgedResults)
{
    for (const ReferenceMachine* m : ReferenceMachines::Scored())
        EXPECT_TRUE(Plausibility::Plausible(m->score, m->clockMHz)) << m->name.toStdString();
    // 13.75 counter ticks per iteration at 2600 MHz: 3.289 s, 43606 points.
    EXPECT_TRUE(Plausibility::Plausible(43606, 2600));
    EXPECT_NEAR(Plausibility::TicksPerIteration(43606, 2600), 13.75, 0.01);
    EXPECT_TRUE(Plausibility::Plausible(Scoring::Score(3289 / 4), 2600)) << "a turbo clock far above the counter";
    EXPECT_FALSE(Plausibility::Plausible(Scoring::Score(3289 / 10), 2600));
    EXPECT_FALSE(Plausibility::Plausible(999999999, 1));
    EXPECT_FALSE(Plausibility::Plausible(5000, 0));
    EXPECT_FALSE(Plausibility::Plausible(-2000, 0)) << "no clock rate, no time bound: never plausible";
    // The bound's edge at 3000 MHz: 1.8 counter ticks per iteration lie between 399974 and 399975 points.
    EXPECT_TRUE(Plausibility::Plausible(399974, 3000));
    EXPECT_FALSE(Plausibility::Plausible(399975, 3000));
    // A drawing slower than the score can express is never too fast.
    EXPECT_TRUE(Plausibility::Plausible(-2000, 5000));
}

// The bound rests on the work of one benchmark drawing; counted here with the renderer.
TEST(PlausibilityBound, IterationsPerDrawingAreTheRenderersCount)
{
    const std::vector<std::int32_t> counts = MandelbrotEscapeCounts(212, 193, Scoring::IterationLimit);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::int64_t(0)), Plausibility::IterationsPerDrawing);
}

} // namespace
} // namespace kw
