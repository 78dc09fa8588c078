// The composed result mail, read back with GMime: addresses, texts, the
// attachment's exact bytes, and that typed text cannot add headers or recipients.
#include "mail/MailComposer.h"

#include "MimeReader.h"
#include "TestMessage.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace kw {
namespace {

using test::AwkwardBytes;
using test::MimeMail;
using test::ReadMime;
using test::TestMessage;

// Returns what stands before the first empty line, which in a mail parts the headers from the
// body. It searches for LF LF, so it relies on the composer ending lines with a bare LF.
QByteArray HeaderBlock(const QByteArray& message)
{
    return message.left(message.indexOf("\n\n"));
}

TEST(MailComposer, ComposesTheResultMailWithTheFileAsAttachment)
{
    TestMessage input;
    input.nick = "Jürgen Groß";
    // The second argument lists the attachment contents, so the composer gets the bytes directly
    // and needs no file on disk here.
    const QByteArray composed = MailComposer::Compose(input.Build(), {AwkwardBytes()});
    const MimeMail mail = ReadMime(composed);

    ASSERT_TRUE(mail.parsed);
    EXPECT_EQ(mail.fromNames, QStringList{QStringLiteral("Jürgen Groß")});
    EXPECT_EQ(mail.fromAddresses, QStringList{"juergen@example.com"});
    // Looks at the raw text because the parsed name could be the same if the umlauts had been sent
    // unencoded. The charset label may be written in either case, hence toLower.
    EXPECT_TRUE(HeaderBlock(composed).toLower().contains("from: =?utf-8?")) << HeaderBlock(composed).constData();
    EXPECT_EQ(mail.toNames, QStringList{QString::fromUtf8(ResultRecipientName)});
    EXPECT_EQ(mail.toAddresses, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    EXPECT_EQ(mail.subject, "Kringelwert-Ergebnis");
    EXPECT_EQ(mail.body.trimmed(), "Kringelwert-Ergebnis");
    EXPECT_EQ(mail.topType, "multipart/mixed");

    // Has to be an ASSERT: the lines below index attachments[0], which does not exist if the count
    // is wrong.
    ASSERT_EQ(mail.attachments.size(), 1);
    EXPECT_EQ(mail.attachments[0].fileName, "Ergebnis.bh");
    EXPECT_EQ(mail.attachments[0].contentType, "application/octet-stream");
    EXPECT_EQ(mail.attachments[0].transferEncoding, "base64");
    EXPECT_EQ(mail.attachments[0].content, AwkwardBytes());

    // Everything is encoded: the text survives any 7-bit mail path.
    for (char c : composed)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

// One row of typed input and what a mail reader must see of it. The nick and address go into the
// message as they are, control characters included.
struct Typed {
    const char* name;
    QByteArray nick;
    QByteArray address;
    QString shownName;    // the From display name after composing
    QString shownAddress; // how the From address starts after composing
    // GoogleTest finds this by argument lookup and prints the short case name instead of a byte
    // dump of the struct.
    friend void PrintTo(const Typed& t, std::ostream* os) { *os << t.name; }
};

class MailComposerTypedText : public ::testing::TestWithParam<Typed> {};

TEST_P(MailComposerTypedText, AddsNoHeaderAndNoRecipient)
{
    TestMessage input;
    input.nick = GetParam().nick;
    input.address = GetParam().address;
    const QByteArray composed = MailComposer::Compose(input.Build(), {"x"});
    const MimeMail mail = ReadMime(composed);

    ASSERT_TRUE(mail.parsed);
    const QStringList expectedHeaders{"From", "To", "Subject", "Date", "Message-Id", "MIME-Version", "Content-Type"};
    // A list of permitted names rather than forbidden ones, so a header smuggled in under an
    // unexpected name fails too.
    for (const QString& name : mail.headerNames)
        EXPECT_TRUE(expectedHeaders.contains(name, Qt::CaseInsensitive)) << name.toStdString();
    // Checks the raw lines as well, independent of how GMime groups them. A folded header goes on
    // with a blank at the line start, so "Bcc:" inside a long folded name does not count as a
    // header.
    for (const QByteArray& line : HeaderBlock(composed).split('\n'))
        EXPECT_FALSE(line.toLower().startsWith("bcc") || line.toLower().startsWith("cc")) << line.constData();
    EXPECT_EQ(mail.toAddresses, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    EXPECT_EQ(mail.ccCount, 0);
    EXPECT_EQ(mail.bccCount, 0);
    ASSERT_EQ(mail.fromNames.size(), 1);
    EXPECT_EQ(mail.fromNames[0], GetParam().shownName);
    // GMime cuts an address at a character no address can hold; the start stays.
    EXPECT_TRUE(mail.fromAddresses[0].startsWith(GetParam().shownAddress)) << mail.fromAddresses[0].toStdString();
    // With "Eve\r\n\r\nfake body" as nick, a line break let through would end the headers early
    // and change this text.
    EXPECT_EQ(mail.body.trimmed(), "Kringelwert-Ergebnis");
}

INSTANTIATE_TEST_SUITE_P(Injections, MailComposerTypedText,
                         ::testing::Values(Typed{"CrLfInNick", "Eve\r\nBcc: evil@example.net", "eve@example.com",
                                                 "EveBcc: evil@example.net", "eve@example.com"},
                                           Typed{"LfInNick", "Eve\nBcc: evil@example.net", "eve@example.com",
                                                 "EveBcc: evil@example.net", "eve@example.com"},
                                           Typed{"BlankLineInNick", "Eve\r\n\r\nfake body", "eve@example.com",
                                                 "Evefake body", "eve@example.com"},
                                           Typed{"CrLfInAddress", "Eve", "eve@example.com\r\nBcc: evil@example.net",
                                                 "Eve", "eve@example.comBcc"},
                                           Typed{"OtherControlCharacters",
                                                 "E\tv\x01"
                                                 "e\x1b\x7f",
                                                 "e\tve@exa\x7fmple.com", "Eve", "eve@example.com"},
                                           Typed{"CommaInNick", "Eve, evil@example.net", "eve@example.com",
                                                 "Eve, evil@example.net", "eve@example.com"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sender address and the domain that the Message-ID must carry for it.
struct IdDomain {
    const char* name;
    QByteArray address;
    QByteArray domain; // of the Message-ID
    friend void PrintTo(const IdDomain& d, std::ostream* os) { *os << d.name; }
};

class MailComposerMessageId : public ::testing::TestWithParam<IdDomain> {};

// The Message-ID names the sender's domain, never the machine's: no header tells the host name.
TEST_P(MailComposerMessageId, TakesTheSendersDomainAndNeverTheHostName)
{
    TestMessage input;
    input.address = GetParam().address;
    const QByteArray headers = HeaderBlock(MailComposer::Compose(input.Build(), {"x"}));

    // The option i accepts any case of the header name, and m ties ^ and $ to single lines. Group
    // 1 is all between @ and >; it may be empty, so a missing domain shows up in the comparison
    // below and not as a failed match.
    const QRegularExpression id(QStringLiteral("(?im)^Message-Id: <[^@>]+@([^>]*)>$"));
    const QRegularExpressionMatch match = id.match(QString::fromLatin1(headers));
    ASSERT_TRUE(match.hasMatch()) << headers.constData();
    EXPECT_EQ(match.captured(1).toLatin1(), GetParam().domain);
    const QByteArray host = QSysInfo::machineHostName().toLatin1();
    // An empty host name would make the comparisons below say nothing.
    ASSERT_FALSE(host.isEmpty());
    EXPECT_NE(match.captured(1).toLatin1(), host);
    // Very short host names could turn up in the headers by chance. A host name that is part of
    // the expected domain is there rightly: with host "mail" the Subdomain case skips this search.
    if (host.size() >= 4 && !QByteArray(GetParam().domain).contains(host)) {
        EXPECT_FALSE(headers.contains(host)) << headers.constData();
    }
}

// The last four rows show the fallback: without an @, with nothing after it, with a character no
// domain can hold, or with no address at all, the domain is "localhost".
INSTANTIATE_TEST_SUITE_P(Senders, MailComposerMessageId,
                         ::testing::Values(IdDomain{"Plain", "kalle@example.de", "example.de"},
                                           IdDomain{"Subdomain", "a.b@mail.example-x.org", "mail.example-x.org"},
                                           IdDomain{"NoAt", "kalle", "localhost"},
                                           IdDomain{"EmptyDomain", "kalle@", "localhost"},
                                           IdDomain{"HostileDomain", "a@ex>ample.de", "localhost"},
                                           IdDomain{"NoAddress", "", "localhost"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
