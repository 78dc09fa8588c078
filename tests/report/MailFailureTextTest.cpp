// The window and the command line tell a failed send in the same words: the window below its
// box's fixed text, the command line alone, adding only how to name a mail program.
#include "report/MailFailureText.h"

#include "mail/MapiMessage.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

TEST(MailFailureText, TheWindowAndTheCommandLineSayTheSame)
{
    using Kind = MailFailure::Kind;
    for (const Kind kind : {Kind::NoProgram, Kind::Missing, Kind::NotExecutable, Kind::NotStarted, Kind::TimedOut,
                            Kind::Crashed, Kind::Exited}) {
        const MailFailure failure{kind, kind == Kind::NoProgram ? QString() : QStringLiteral("/usr/bin/msmtp"), 75,
                                  kind >= Kind::TimedOut ? QStringLiteral("cannot connect") : QString()};
        const QString reason = MailFailureText::Reason(failure);
        SCOPED_TRACE(reason.toStdString());
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(reason.contains(QStringLiteral("/usr/bin/msmtp")), kind != Kind::NoProgram);
        EXPECT_EQ(reason.contains(QStringLiteral("„cannot connect“")), !failure.said.isEmpty());
        EXPECT_EQ(MailFailureText::Detail(MAPI_E_FAILURE, failure), reason);
        const QString line = MailFailureText::CommandLine(MAPI_E_FAILURE, failure);
        EXPECT_TRUE(line.startsWith(reason)) << line.toStdString();
        // Only the command line names its option; the window has none.
        EXPECT_EQ(line.contains(QStringLiteral("--mailprogramm")), kind == Kind::NoProgram);
        EXPECT_EQ(line.contains(MailFailureText::SetupHint()), kind == Kind::NoProgram);
    }
}

TEST(MailFailureText, TheWindowAddsTheSetupHintOnlyForARefusedLogon)
{
    const MailFailure failure{MailFailure::Kind::Exited, QStringLiteral("/usr/sbin/sendmail"), 78, QString()};
    const QString reason = MailFailureText::Reason(failure);
    EXPECT_EQ(MailFailureText::Detail(MAPI_USER_ABORT, failure), reason + '\n' + MailFailureText::SetupHint());
    EXPECT_EQ(MailFailureText::Detail(MAPI_E_LOGON_FAILURE, std::nullopt), MailFailureText::SetupHint());
    EXPECT_EQ(MailFailureText::Detail(MAPI_E_FAILURE, std::nullopt), QString());
}

} // namespace
} // namespace kw
