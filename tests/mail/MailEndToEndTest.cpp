// The real chain on loopback: SendmailTransport -> msmtp -> SMTP sink. Checks
// what actually arrives and that msmtp's own refusal messages map to the codes.
#include "mail/SendmailTransport.h"

#include "SmtpSinkFixture.h"
#include "TestMessage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

using namespace std::chrono_literals;
using test::SmtpSinkFixture;
using test::TestMessage;

// The sink is shared by all tests of a suite, while the folder and the message are new for each
// test. The derived MailRefusedByServer is a suite of its own and sets the same static pointer up
// and down again.
class MailEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Leaves sink_ null. That is fine only because SetUp skips on the same condition before a
        // test body can use the pointer.
        if (!SmtpSinkFixture::Unavailable().isEmpty())
            return;
        sink_ = new SmtpSinkFixture;
        // The error is kept and not checked here, so that SetUp can fail each test with its text.
        startError_ = sink_->Start();
    }
    static void TearDownTestSuite()
    {
        delete sink_;
        sink_ = nullptr;
    }

    void SetUp() override
    {
        if (const QString why = SmtpSinkFixture::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << "loopback mail test skipped: " << why.toStdString();
        ASSERT_TRUE(startError_.isEmpty()) << startError_.toStdString();
        ASSERT_TRUE(temp_.isValid());
        QFile file(temp_.filePath("result.bh"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::AwkwardBytes());
        // QFile buffers writes; closing puts the bytes on disk before the transport has to read
        // them by path.
        file.close();
        input_.path = QFile::encodeName(file.fileName());
    }

    static inline SmtpSinkFixture* sink_ = nullptr;
    static inline QString startError_;
    QTemporaryDir temp_;
    TestMessage input_;
};

TEST_F(MailEndToEnd, DeliversTheResultMailToTheCollector)
{
    SendmailTransport transport(sink_->SendmailWrapper(), 30s);
    ASSERT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), SUCCESS_SUCCESS) << sink_->Log().toStdString();

    const auto mail = sink_->WaitForMail();
    ASSERT_TRUE(mail.has_value()) << sink_->Log().toStdString();
    // The envelope sender belongs to the sendmail wrapper and is separate from the From header
    // checked below, which carries the player's address.
    EXPECT_EQ(mail->envelopeFrom, SmtpSinkFixture::EnvelopeSender());
    EXPECT_EQ(mail->envelopeRecipients, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    EXPECT_EQ(mail->fromName, QStringLiteral("Jürgen"));
    EXPECT_EQ(mail->fromAddress, "juergen@example.com");
    EXPECT_EQ(mail->toNames, QStringList{QString::fromUtf8(ResultRecipientName)});
    EXPECT_EQ(mail->toAddresses, QStringList{QString::fromUtf8(ResultRecipientAddress)});
    EXPECT_EQ(mail->subject, "Kringelwert-Ergebnis");
    EXPECT_EQ(mail->body.trimmed(), "Kringelwert-Ergebnis");
    ASSERT_EQ(mail->attachments.size(), 1);
    EXPECT_EQ(mail->attachments[0].fileName, "Ergebnis.bh");
    EXPECT_EQ(mail->attachments[0].content, test::AwkwardBytes());
}

// One refusal by the server and the MAPI code the transport must make of it.
struct Refusal {
    const char* name;
    const char* envelopeSender; // nullptr: the default wrapper's
    const char* recipient;
    std::uint32_t expected;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

// Takes the parameter through WithParamInterface because MailEndToEnd already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class MailRefusedByServer : public MailEndToEnd, public ::testing::WithParamInterface<Refusal> {};

// The texts the transport looks for are msmtp's own, in the C locale it sets.
TEST_P(MailRefusedByServer, MapsMsmtpsReportToTheCode)
{
    const QString wrapper = GetParam().envelopeSender ? sink_->MakeWrapper(QString::fromUtf8(GetParam().envelopeSender))
                                                      : sink_->SendmailWrapper();
    ASSERT_FALSE(wrapper.isEmpty());
    input_.recipientAddress = GetParam().recipient;
    // The sink serves several cases, so only the difference counts: a refused mail must leave the
    // number as it was.
    const int before = sink_->ReceivedCount();

    SendmailTransport transport(wrapper, 30s);
    EXPECT_EQ(transport.MAPISendMail(0, 0, input_.Build(), 0, 0), GetParam().expected) << sink_->Log().toStdString();
    EXPECT_EQ(sink_->ReceivedCount(), before);
}

// Each row has one address the sink refuses. With the recipient refused the sender is the
// wrapper's usual one; with the sender refused the recipient is an ordinary address, so the code
// can only come from the intended step.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MailRefusedByServer,
    ::testing::Values(Refusal{"Recipient", nullptr, "reject-me@example.org", MAPI_E_UNKNOWN_RECIPIENT},
                      Refusal{"Sender", "reject-me@localhost", "ergebnisse@example.org", MAPI_E_LOGON_FAILURE}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
