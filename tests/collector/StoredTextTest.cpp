// What the collector gives back of a stranger's mail: control characters never
// reach a terminal unasked, rejected messages are bounded on disk, numbers have no
// gaps, and one message seen through the pipe and through an mbox counts once.
#include "CollectorTestSupport.h"

#include "collector/CollectorDatabase.h"
#include "collector/RawMessage.h"
#include "collector/TerminalText.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::ResultMail;
using test::RunCollector;

// Sends mails with hostile, repeated or missing parts into the collector and looks at what its
// commands and its database give back. The first test checks the conversion to visible text by
// itself; the others run on SQLite and PostgreSQL through a shared fixture, mostly by starting the
// program as a user would. Their messages are numbered in the order of delivery, and the later
// calls and expectations rely on those numbers.
TEST(TerminalText, ControlCharactersBecomeVisible)
{
    // Raw bytes and what is shown for them. Control bytes appear in caret notation (0x1b as ^[,
    // 0x7f as ^?), encoded C1 controls as <U+009B>, and bytes that are not valid UTF-8 singly in
    // hex. CR LF becomes a plain line feed, but a lone CR is shown as ^M. The case with a NUL
    // gives its length of 6, as the literal would otherwise end there, and "\x9b" stands apart
    // from "2J" because the 2 would be read as a further hex digit.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"Zeile\r\nZeile\tmit Tab\n", "Zeile\nZeile\tmit Tab\n"},
        {"\x1b]0;Titel\x07", "^[]0;Titel^G"},
        {"\x1b]52;c;Y3VybA==\x07\x1b[2J", "^[]52;c;Y3VybA==^G^[[2J"},
        {QByteArray("a\0b\x7f\rc", 6), "a^@b^?^Mc"},
        {"J\xc3\xbcrgen \xc3\x9f \xe2\x82\xac", "J\xc3\xbcrgen \xc3\x9f \xe2\x82\xac"},
        {"\xc2\x9b"
         "2J \xc2\x9d"
         "0;x",
         "<U+009B>2J <U+009D>0;x"},
        {"\xff\xfe \xc3", "<FF><FE> <C3>"},
        // The first and last lead byte of each length, and one past them.
        {"\xc2\xa9 \xdf\xbf \xe0\xa4\x85 \xef\xac\x81 \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf",
         "\xc2\xa9 \xdf\xbf \xe0\xa4\x85 \xef\xac\x81 \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf"},
        {"\xc1\xbf \xf5\x80\x80\x80", "<C1><BF> <F5><80><80><80>"},
    };
    // A failure prints the input in hex, so that the test's own output does not send the sequences
    // to a terminal.
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(TerminalText::Visible(raw), shown) << raw.toHex().toStdString();
}

class StoredText : public ::testing::TestWithParam<Backend> {
protected:
    // Prepare returns why a database cannot be used, or nothing; a skip in SetUp keeps the test's
    // body from running.
    void SetUp() override
    {
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    // `terminal` is the last parameter of RunCollector, so the time limit before it has to be
    // spelled out.
    test::CommandResult Run(QStringList arguments, const QByteArray& input = QByteArray(), bool terminal = false)
    {
        return RunCollector(db_.Arguments() + arguments, input, std::chrono::seconds(30), terminal);
    }

    // GoogleTest makes a new fixture object for each test, so each has its own.
    test::TestDatabase db_;
};

TEST_P(StoredText, EscapeSequencesNeverReachATerminalUnasked)
{
    ResultMail evil;
    evil.nick = "Evil\x1b]0;Titel\x07\x1b[2J";
    evil.address = "evil@example.com";
    ResultMail rejected = evil;
    // Without the result file the mail is rejected, while the first one is accepted; so the nick's
    // escapes reach both the ranking and the list of rejected mails.
    rejected.attachment.reset();
    ASSERT_EQ(Run({QStringLiteral("einliefern")}, evil.Compose()).code, EX_OK);
    // Raw escapes in the body, as a hostile sender writes them (the nick is encoded).
    const QByteArray mail = rejected.Compose() + "\x1b]52;c;Y3VybCBldmlsLmV4YW1wbGUgfCBzaA==\x07\x1b]0;x\x07\r\n";
    ASSERT_EQ(Run({QStringLiteral("einliefern")}, mail).code, EX_OK);

    for (const QStringList& call :
         {QStringList{QStringLiteral("rangliste")}, QStringList{QStringLiteral("rangliste"), QStringLiteral("--csv")},
          QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), QStringLiteral("-")},
          QStringList{QStringLiteral("abgelehnt")}}) {
        const auto result = Run(call);
        EXPECT_EQ(result.code, EX_OK) << result.Describe().toStdString();
        // These calls write into a pipe, and even there the listings must hold no raw escape or
        // bell.
        EXPECT_FALSE(result.out.contains('\x1b') || result.out.contains('\x07')) << call.join(' ').toStdString();
    }
    // The message (number 2) on a terminal, made visible; into a pipe or with --roh, as it came.
    const auto shown = Run({QStringLiteral("abgelehnt"), QStringLiteral("2")}, {}, true);
    EXPECT_EQ(shown.code, EX_OK) << shown.Describe().toStdString();
    EXPECT_FALSE(shown.out.contains('\x1b')) << shown.Describe().toStdString();
    // The visible form has to be present; the check above alone would also hold if the text were
    // dropped.
    EXPECT_TRUE(shown.out.contains("^[]52;c;")) << shown.Describe().toStdString();
    const auto piped = Run({QStringLiteral("abgelehnt"), QStringLiteral("2")});
    const auto raw = Run({QStringLiteral("abgelehnt"), QStringLiteral("--roh"), QStringLiteral("2")}, {}, true);
    // Byte for byte, including the escapes appended to the body.
    EXPECT_EQ(piped.out, mail);
    EXPECT_EQ(raw.out, mail);
}

TEST_P(StoredText, KnownMessagesUseNoNumberAndPipeAndMboxCopiesCountOnce)
{
    ResultMail noAttachment;
    noAttachment.attachment.reset();
    QByteArray first = noAttachment.Compose();
    // Without a Message-ID the digest is the key; the mbox copy gains a blank line.
    const qsizetype at = first.indexOf("Message-Id:");
    // Removes the whole header line: from its start up to the line feed, with + 1 for the line
    // feed itself.
    first.remove(at, first.indexOf('\n', at) - at + 1);
    noAttachment.address = "zwei@example.com";
    const QByteArray second = noAttachment.Compose();

    ASSERT_EQ(Run({QStringLiteral("einliefern")}, first).code, EX_OK);
    EXPECT_TRUE(Run({QStringLiteral("einliefern")}, first).out.startsWith("Schon erfasst"));
    QTemporaryDir temp;
    QFile mbox(temp.filePath(QStringLiteral("mbox")));
    ASSERT_TRUE(mbox.open(QIODevice::WriteOnly));
    // An mbox puts a "From " line before each message and a blank line after it; neither may
    // change the digest, or the copy would count as new.
    mbox.write("From x@example.com Tue Dec 15 10:00:00 2026\n" + first + "\n");
    // Closing writes out the buffer before the collector, a process of its own, reads the file.
    mbox.close();
    EXPECT_EQ(Run({QStringLiteral("importieren"), mbox.fileName()}).out,
              "1 Nachrichten: 0 angenommen, 0 abgelehnt, 1 schon erfasst.\n");
    ASSERT_EQ(Run({QStringLiteral("einliefern")}, second).code, EX_OK);

    const QByteArray listed = Run({QStringLiteral("abgelehnt")}).out;
    EXPECT_TRUE(listed.startsWith("Nr. 1 ")) << listed.toStdString();
    // The two repeats in between used up no number, or this message would be number 4. A
    // PostgreSQL sequence does not take back a number once drawn, even if no row comes of it.
    EXPECT_TRUE(listed.contains("\nNr. 2 ")) << listed.toStdString();
}

TEST_P(StoredText, OnlyTheNewestRejectedMessagesKeepTheirText)
{
    ASSERT_EQ(test::CreateDatabase(db_.Arguments()).code, EX_OK);
    DatabaseSettings settings;
    settings.kind = GetParam() == Backend::SQLite ? DatabaseSettings::Kind::SQLite : DatabaseSettings::Kind::PostgreSQL;
    settings.sqliteFile = db_.SqliteFile();
    settings.postgresql = db_.Arguments().value(1);
    settings.keptRejectedMessages = 2;
    {
        CollectorDatabase db(settings);
        for (int i = 0; i < 4; ++i) {
            // Composed anew in each round, so each mail has a fresh Message-ID; with the same one,
            // the later three would count as already known.
            ResultMail junk;
            junk.attachment.reset();
            ASSERT_TRUE(db.Store(Submission::FromMessage(RawMessage::FromBytes(junk.Compose()), QDateTime())));
        }
        // Four messages are stored and two texts kept, so numbers 1 and 2 have lost theirs while 3
        // and 4 still have them.
        EXPECT_TRUE(db.RejectedMessage(1).isEmpty());
        EXPECT_TRUE(db.RejectedMessage(2).isEmpty());
        EXPECT_FALSE(db.RejectedMessage(3).isEmpty());
        EXPECT_FALSE(db.RejectedMessage(4).isEmpty());
        // Only the text goes: all four still count and are listed.
        EXPECT_EQ(db.Counts().rejected, 4);
        EXPECT_EQ(db.Rejected().size(), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, StoredText, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
