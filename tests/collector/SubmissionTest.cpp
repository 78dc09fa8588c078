// Delivery through the pipe command: a table of good and malformed submissions,
// each recorded exactly once as accepted or rejected with the right exit code,
// on SQLite and on PostgreSQL.
#include "CollectorTestSupport.h"

#include "collector/RawMessage.h"
#include "platform/Exceptions.h"
#include "platform/WorkingDirectory.h"
#include "store/ResultFile.h"
#include "store/ResultRecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

// The text the main window would show for a result file with these bytes.
QString WindowText(const QByteArray& fileBytes)
{
    // The expected reason comes from the program's own loader, so a rejected case passes only if
    // the collector words the problem as the window does. The two texts in parentheses are not
    // loader messages; they make a failed write, or bytes that load without complaint, show up in
    // the mismatch.
    QTemporaryDir temp;
    DetachedWorkingDirectory dir(temp.path());
    ResultFile file(dir);
    QFile out(file.Path());
    if (!out.open(QIODevice::WriteOnly) || out.write(fileBytes) != fileBytes.size())
        return QStringLiteral("(cannot write)");
    // Closing flushes what QFile still buffers; without it the loader could read an incomplete
    // file.
    out.close();
    try {
        file.LoadBestResult();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

QByteArray Scrambled(const QByteArray& plain)
{
    // Takes arbitrary text, so a case can wrap a malformed record in the proper scrambling;
    // ResultBytes can only build one from two numbers.
    return ResultRecord::Scramble(plain) + "\r\n";
}

// One row of the table. Message and reason are functions, so that building the table at program
// start only stores them and the mails are composed inside the running test. An accepted row has
// no reason to call, a rejected one leaves the nick empty.
struct Case {
    const char* name;
    std::function<QByteArray()> message;
    bool accepted;
    std::function<QString()> reason; // for a rejected one; a prefix of the recorded reason
    QString nick = QString();        // for an accepted one
    // GoogleTest finds this through the argument's type and prints the case's name instead of the
    // raw bytes of the object.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// Starts from the valid default mail, so that a row states only what differs from it.
ResultMail With(std::function<void(ResultMail&)> change)
{
    ResultMail mail;
    change(mail);
    return mail;
}

QString NoAttachment()
{
    // Shared by two rows: an attachment under another name is reported just like a missing one.
    return QStringLiteral("Kein Anhang \u201eErgebnis.bh\u201c in der Nachricht.");
}

// The names end up in the test names, so they have to be unique and made of letters, digits and
// underscores. Every accepted row keeps the default record of 2096 MHz and 7777 points, which the
// test expects in the ranking. Binary rows give their length explicitly, as a NUL would otherwise
// end the literal.
const Case Cases[] = {
    {"Valid", [] { return ResultMail().Compose(); }, true, nullptr, QStringLiteral("Jürgen")},
    {"MarkupAndUmlautNick",
     [] { return With([](ResultMail& m) { m.nick = "<script>alert(1)</script> Jörg & \xC3\x9F"; }).Compose(); }, true,
     nullptr, QStringLiteral("<script>alert(1)</script> Jörg & ß")},
    {"PipedWithEnvelopeLine",
     [] { return "From juergen@example.com  Tue Dec 15 10:00:00 2026\n" + ResultMail().Compose(); }, true, nullptr,
     QStringLiteral("Jürgen")},
    {"NoAttachment", [] { return With([](ResultMail& m) { m.attachment.reset(); }).Compose(); }, false, NoAttachment},
    {"WrongAttachmentName", [] { return With([](ResultMail& m) { m.fileName = "result.bh"; }).Compose(); }, false,
     NoAttachment},
    {"GarbageLine", [] { return With([](ResultMail& m) { m.attachment = Scrambled("4x1234"); }).Compose(); }, false,
     [] { return WindowText(Scrambled("4x1234")); }},
    {"RecordCutShort", [] { return With([](ResultMail& m) { m.attachment = Scrambled("41485"); }).Compose(); }, false,
     [] { return WindowText(Scrambled("41485")); }},
    {"PlainTextInsteadOfRecord",
     [] { return With([](ResultMail& m) { m.attachment = QByteArray("hallo\r\n"); }).Compose(); }, false,
     [] { return WindowText("hallo\r\n"); }},
    {"EmptyFile", [] { return With([](ResultMail& m) { m.attachment = QByteArray(); }).Compose(); }, false,
     [] { return QStringLiteral("Die Ergebnis-Datei im Anhang ist leer."); }},
    {"NegativeScore", [] { return With([](ResultMail& m) { m.attachment = ResultBytes(2096, -5); }).Compose(); }, false,
     [] { return QStringLiteral("Unplausibler Wert: -5 Kw liegt unter 0."); }},
    {"ClockRateZero", [] { return With([](ResultMail& m) { m.attachment = ResultBytes(0, 5000); }).Compose(); }, false,
     [] { return QStringLiteral("Unplausibler Wert: Taktrate 0 MHz."); }},
    {"HugeMail",
     [] {
         // 2 << 20 is 2,097,152 bytes of padding behind a valid record. The expected reason stops
         // at the colon, before the part that depends on the size.
         return With([](ResultMail& m) { m.attachment = ResultBytes(2096, 7777) + QByteArray(2 << 20, 'x'); })
             .Compose();
     },
     false, [] { return QStringLiteral("Nachricht zu groß: "); }},
    {"NoSender", [] { return QByteArray("Subject: Kringelwert-Ergebnis\n\nKringelwert-Ergebnis\n"); }, false,
     [] { return QStringLiteral("Kein Absender mit Adresse (From) in der Nachricht."); }},
    {"BinaryGarbage", [] { return QByteArray("\x00\x01\xFF\x1A\r\n\r\n\x00", 9); }, false,
     [] { return QStringLiteral("Die Nachricht ist keine lesbare Mail."); }},
};

class Delivery : public ::testing::TestWithParam<std::tuple<Backend, Case>> {
protected:
    void SetUp() override
    {
        if (const QString why = db_.Prepare(std::get<0>(GetParam())); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    test::CommandResult Run(QStringList arguments, const QByteArray& input = QByteArray())
    {
        return RunCollector(db_.Arguments() + arguments, input);
    }
    QJsonObject Counts()
    {
        const auto result = Run({QStringLiteral("statistik"), QStringLiteral("--json")});
        EXPECT_EQ(result.code, EX_OK) << result.Describe().toStdString();
        return QJsonDocument::fromJson(result.out).object();
    }

    test::TestDatabase db_;
};

TEST_P(Delivery, RecordsEveryMessageOnceWithExitZero)
{
    const Case& c = std::get<1>(GetParam());
    // Composed once and used for both deliveries: a second call would bring a new Message-ID, and
    // the repeat would no longer be recognised.
    const QByteArray message = c.message();

    const auto first = Run({QStringLiteral("einliefern")}, message);
    ASSERT_EQ(first.code, EX_OK) << first.Describe().toStdString();
    const auto again = Run({QStringLiteral("einliefern")}, message);
    ASSERT_EQ(again.code, EX_OK) << again.Describe().toStdString();
    EXPECT_TRUE(again.out.startsWith("Schon erfasst")) << again.Describe().toStdString();

    const QJsonObject counts = Counts();
    // The totals are read after both deliveries, so a repeat that was recorded again would show as
    // 2.
    EXPECT_EQ(counts["accepted"].toInt(), c.accepted ? 1 : 0);
    EXPECT_EQ(counts["rejected"].toInt(), c.accepted ? 0 : 1);

    if (c.accepted) {
        const auto ranking = Run({QStringLiteral("rangliste"), QStringLiteral("--json")});
        const QJsonArray rows = QJsonDocument::fromJson(ranking.out).object()["entries"].toArray();
        ASSERT_EQ(rows.size(), 1) << ranking.Describe().toStdString();
        EXPECT_EQ(rows[0]["nick"].toString(), c.nick);
        EXPECT_EQ(rows[0]["score"].toInt(), 7777);
        EXPECT_EQ(rows[0]["clock_mhz"].toInt(), 2096);
        // Accepted rows have to leave here, because their `reason` is empty and calling it would
        // throw.
        return;
    }
    const auto listed = Run({QStringLiteral("abgelehnt")});
    const QString expected = c.reason();
    // Searched for within the whole listing, so the beginning of the reason is enough.
    EXPECT_TRUE(QString::fromUtf8(listed.out).contains(expected))
        << "expected reason: " << expected.toStdString() << "\n"
        << listed.Describe().toStdString();
    // The database holds just this one message, and the repeat added none, so its number is 1.
    const auto raw = Run({QStringLiteral("abgelehnt"), QStringLiteral("1")});
    ASSERT_EQ(raw.code, EX_OK) << raw.Describe().toStdString();
    // Output into a pipe is the stored message unchanged, control bytes included. A message longer
    // than the limit is kept only up to it; for a shorter one left() returns the whole.
    EXPECT_EQ(raw.out, message.left(RawMessage::SizeLimit));
}

INSTANTIATE_TEST_SUITE_P(Submissions, Delivery,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::ValuesIn(Cases)),
                         [](const auto& info) {
                             // Joins backend and case, since each case runs once on either
                             // database and the names must differ.
                             return test::BackendName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace kw
