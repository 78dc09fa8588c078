// Hostile mail through every way in: the delivery pipe, an mbox import and a
// Maildir import, on both databases. Each message is recorded (most as rejected)
// with exit 0, nothing crashes, and the good message after it still lands.
#include "CollectorTestSupport.h"

#include "collector/MessageGuard.h"
#include "collector/RawMessage.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::ResultBytes;
using test::ResultMail;
using test::RunCollector;

// 50,000 nested address groups overflow GMime's recursive parser; 40,000 still pass.
QByteArray NestedGroups(const char* header)
{
    // The header alone comes to 150,000 bytes: 50,000 times "g:", the address, then 50,000 closing
    // semicolons. It is built as one unfolded line.
    constexpr int Depth = 50000;
    // The header name goes into the Message-Id, so the From, Cc and Reply-To variants are three
    // different messages. With "From" the mail carries two From headers, the nested one first.
    return QByteArray(header) + ": " + QByteArray("g:").repeated(Depth) + "a@b" + QByteArray(";").repeated(Depth)
        + "\r\nFrom: boese@example.com\r\nSubject: x\r\nMessage-Id: <grp-" + header + "@x>\r\n\r\nbody\r\n";
}

// A result mail whose Cc header nests `depth` groups, on one line or one group per folded line.
QByteArray GroupsInResultMail(int depth, bool folded)
{
    ResultMail mail;
    mail.address = "gruppen@example.com";
    // The Cc header is put in front of an otherwise ordinary result mail, so the group depth alone
    // decides whether it is accepted. A folded line starts with a space after the CRLF, which
    // makes it a continuation and not a new header. The closing semicolons share the last line in
    // both forms.
    QByteArray groups = "Cc:";
    for (int i = 0; i < depth; ++i)
        groups += folded ? "\r\n g:" : " g:";
    groups += " a@b" + QByteArray(";").repeated(depth) + "\r\n";
    return groups + mail.Compose();
}

// The message is a function rather than bytes, so the static table stays small and the mails of
// several hundred kilobytes or more are built only inside the test that needs them. An empty
// reason matches any listing, which leaves just the recorded size to check.
struct Hostile {
    const char* name;
    std::function<QByteArray()> message;
    bool accepted;
    const char* reason; // part of the recorded reason of a rejected one
    // Without this, GoogleTest would print a failing parameter as a raw dump of the struct's
    // bytes.
    friend void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }
};

// The expected text for MaxGroupDepth + 1 spells out 101, so these cases pin the limit at 100:
// changing the constant means changing the texts too.
const Hostile Cases[] = {
    {"GroupsInFrom", [] { return NestedGroups("From"); }, false, "Gruppen tief verschachtelt"},
    {"GroupsInCc", [] { return NestedGroups("Cc"); }, false, "Gruppen tief verschachtelt"},
    {"GroupsInReplyTo", [] { return NestedGroups("Reply-To"); }, false, "Gruppen tief verschachtelt"},
    // The guard's limit itself, with the groups on one line and with one group per folded line.
    {"GroupsAtLimit", [] { return GroupsInResultMail(MessageGuard::MaxGroupDepth, false); }, true, ""},
    {"GroupsPastLimit", [] { return GroupsInResultMail(MessageGuard::MaxGroupDepth + 1, false); }, false,
     "101 Gruppen tief verschachtelt"},
    {"FoldedGroupsAtLimit", [] { return GroupsInResultMail(MessageGuard::MaxGroupDepth, true); }, true, ""},
    {"FoldedGroupsPastLimit", [] { return GroupsInResultMail(MessageGuard::MaxGroupDepth + 1, true); }, false,
     "101 Gruppen tief verschachtelt"},
    // "Z\r\n" decodes to a NUL byte, which the reason quotes; PostgreSQL takes no NUL in text.
    {"NulInResultFile",
     [] {
         ResultMail mail;
         mail.address = "nul@example.com";
         mail.attachment = QByteArray("Z\r\n");
         return mail.Compose();
     },
     false, ""},
    {"FirstLineNoHeader",
     [] { return QByteArray("Das ist keine Kopfzeile\nFrom: x@example.com\nMessage-Id: <kopf@x>\n\nText\n"); }, false,
     ""},
    {"Oversized",
     [] {
         ResultMail mail;
         mail.address = "gross@example.com";
         // The padding alone is 4096 bytes over the limit, so the mail is too big whatever the
         // headers add, although the attachment begins with a regular result.
         mail.attachment = ResultBytes(2000, 5000) + QByteArray(RawMessage::SizeLimit + 4096, 'x');
         return mail.Compose();
     },
     false, "zu gro\xc3\x9f"},
    {"OversizedGarbage", [] { return QByteArray("\x01\x02\xff", 3).repeated(RawMessage::SizeLimit / 2) + "\n"; }, false,
     "zu gro\xc3\x9f"},
    {"EscapesInNick",
     [] {
         ResultMail mail;
         // An OSC 52 sequence, which asks a terminal to set the clipboard, followed by the one
         // that clears the screen. Such a nickname does not cost the mail its acceptance.
         mail.nick = "Evil\x1b]52;c;Y3VybCBldmlsLmV4YW1wbGUgfCBzaA==\x07\x1b[2J";
         mail.address = "evil@example.com";
         return mail.Compose();
     },
     true, ""},
    {"ManyNestedParts",
     [] {
         QByteArray mail = "From: tief@example.com\r\nMessage-Id: <tief@x>\r\nMIME-Version: 1.0\r\n"
                           "Content-Type: multipart/mixed; boundary=b0\r\n\r\n";
         // Part i opens inside boundary b(i-1) and declares its own boundary b(i): the first round
         // writes "--b0" and announces b1. With the outermost one that makes 5000 multiparts
         // inside each other, none of them ever closed.
         for (int i = 1; i < 5000; ++i)
             mail += "--b" + QByteArray::number(i - 1) + "\r\nContent-Type: multipart/mixed; boundary=b"
                 + QByteArray::number(i) + "\r\n\r\n";
         return mail;
     },
     false, "verschachtelte Teile"},
    // Each empty part is an object of its own in GMime: 200,000 of them fit into 1 MiB.
    {"ManyEmptyParts",
     [] {
         // Each part is a delimiter line and a blank line, 5 bytes, so 150,000 parts take only
         // 750,000 bytes.
         return "From: teile@example.com\r\nMessage-Id: <teile@x>\r\nMIME-Version: 1.0\r\n"
                "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
             + QByteArray("--b\n\n").repeated(150000) + "--b--\n";
     },
     false, "Trennzeilen"},
};

// CaseName uses these values as array indexes, so a new route needs its name there at the same
// position.
enum class Route { Pipe, Mbox, Maildir };

class HostileMail : public ::testing::TestWithParam<std::tuple<Backend, Route, Hostile>> {
protected:
    void SetUp() override
    {
        // A backend that cannot be prepared skips the test with its reason instead of failing it.
        if (const QString why = db_.Prepare(std::get<0>(GetParam())); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(temp_.isValid());
    }
    test::CommandResult Run(QStringList arguments, const QByteArray& input = QByteArray())
    {
        return RunCollector(db_.Arguments() + arguments, input);
    }
    bool Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    test::TestDatabase db_;
    QTemporaryDir temp_;
};

TEST_P(HostileMail, IsRecordedAndTheNextMessageStillLands)
{
    const auto& [backend, route, hostile] = GetParam();
    // Built once and kept, because the size listed at the end is compared with exactly these
    // bytes.
    const QByteArray bad = hostile.message();
    ResultMail good;
    good.address = "gut@example.org";
    const QByteArray goodMail = good.Compose();

    switch (route) {
    case Route::Pipe:
        // One collector run per mail, the hostile one first. A mail server takes a nonzero exit
        // from a delivery pipe as a failed delivery, so even a rejected mail must end with EX_OK.
        for (const QByteArray& mail : {bad, goodMail}) {
            const auto result = Run({QStringLiteral("einliefern")}, mail);
            ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
        }
        break;
    case Route::Mbox: {
        const QString path = temp_.filePath(QStringLiteral("mbox"));
        // The newline after each message ends its last line and keeps the next "From " separator
        // at the start of a line, where an mbox reader looks for it.
        ASSERT_TRUE(Write(path,
                          "From boese@example.com Tue Dec 15 10:00:00 2026\n" + bad + "\n"
                              + "From gut@example.org Tue Dec 15 10:01:00 2026\n" + goodMail + "\n"));
        const auto result = Run({QStringLiteral("importieren"), path});
        ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
        // Exactly two: a hostile mail that swallowed its neighbour or fell into several pieces
        // would change this number.
        EXPECT_TRUE(result.out.startsWith("2 Nachrichten:")) << result.Describe().toStdString();
        break;
    }
    case Route::Maildir: {
        const QDir box(temp_.filePath(QStringLiteral("Maildir")));
        ASSERT_TRUE(QDir().mkpath(box.filePath(QStringLiteral("cur"))));
        ASSERT_TRUE(QDir().mkpath(box.filePath(QStringLiteral("new"))));
        // The ":2,S" suffix is Maildir's flag field, here "seen".
        ASSERT_TRUE(Write(box.filePath(QStringLiteral("cur/1.boese:2,S")), bad));
        ASSERT_TRUE(Write(box.filePath(QStringLiteral("cur/2.gut:2,S")), goodMail));
        const auto result = Run({QStringLiteral("importieren"), box.path()});
        ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
        EXPECT_TRUE(result.out.startsWith("2 Nachrichten:")) << result.Describe().toStdString();
        break;
    }
    }

    const auto stats = Run({QStringLiteral("statistik"), QStringLiteral("--json")});
    ASSERT_EQ(stats.code, EX_OK) << stats.Describe().toStdString();
    const QJsonObject counts = QJsonDocument::fromJson(stats.out).object();
    // The good mail always counts as accepted, so the totals are 2 and 0 for an accepted case, 1
    // and 1 for a rejected one.
    EXPECT_EQ(counts["accepted"].toInt(), hostile.accepted ? 2 : 1);
    EXPECT_EQ(counts["rejected"].toInt(), hostile.accepted ? 0 : 1);
    if (!hostile.accepted) {
        const auto listed = Run({QStringLiteral("abgelehnt")});
        EXPECT_TRUE(listed.out.contains(hostile.reason)) << listed.Describe().toStdString();
        // The listed size is the whole message's, also when only its start is kept.
        EXPECT_TRUE(listed.out.contains(QStringLiteral("(%1 Bytes)").arg(bad.size()).toUtf8()))
            << bad.size() << "\n"
            << listed.Describe().toStdString();
        // The number is that of the message among all recorded ones, not among the rejected, so
        // this relies on the hostile mail being recorded first. Only the exit code is checked,
        // since an oversized mail is not kept whole.
        const auto shown = Run({QStringLiteral("abgelehnt"), QStringLiteral("1")});
        EXPECT_EQ(shown.code, EX_OK) << shown.Describe().toStdString();
    }
}

std::string CaseName(const ::testing::TestParamInfo<HostileMail::ParamType>& info)
{
    // Same order as Route. GoogleTest allows only letters, digits and underscores in these names,
    // and they must be unique, which binds the names in Cases as well.
    const char* routes[] = {"Pipe", "Mbox", "Maildir"};
    return test::BackendName(std::get<0>(info.param)) + "_" + routes[int(std::get<1>(info.param))] + "_"
        + std::get<2>(info.param).name;
}

// Two databases, three routes and 14 messages give 84 tests.
INSTANTIATE_TEST_SUITE_P(All, HostileMail,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Values(Route::Pipe, Route::Mbox, Route::Maildir),
                                            ::testing::ValuesIn(Cases)),
                         CaseName);

} // namespace
} // namespace kw
