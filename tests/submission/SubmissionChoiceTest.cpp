// The way of sending as the window keeps it: the default address where nothing is kept (no
// settings file, or one that names no address), a kept empty address meaning mail, and the
// choice read back as saved.
#include "submission/SubmissionChoice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

const QString Default = QStringLiteral("https://sammler.example.org/senden");

TEST(SubmissionChoice, TheDefaultAddressWhereNoneIsKept)
{
    QTemporaryDir dir;
    for (const QString& file : {QString(), dir.filePath(QStringLiteral("nie-geschrieben.conf"))}) {
        const SubmissionChoice choice = SubmissionChoice::Load(file, Default);
        EXPECT_EQ(choice.address, Default) << file.toStdString();
        EXPECT_FALSE(choice.byMail) << file.toStdString();
        EXPECT_TRUE(choice.Https()) << file.toStdString();
    }
    EXPECT_FALSE((SubmissionChoice{Default, true}.Save(QString()))) << "no file, nothing kept";
}

TEST(SubmissionChoice, ReadBackAsSavedAnEmptyAddressMeaningMail)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kringelwert/kringelwert.conf"));
    for (const SubmissionChoice& saved :
         {SubmissionChoice{QString(), false}, SubmissionChoice{QStringLiteral("https://andere.example.org/"), true},
          SubmissionChoice{QStringLiteral("https://andere.example.org/"), false}}) {
        ASSERT_TRUE(saved.Save(file));
        const SubmissionChoice read = SubmissionChoice::Load(file, Default);
        EXPECT_EQ(read.address, saved.address);
        EXPECT_EQ(read.byMail, saved.byMail);
        EXPECT_EQ(read.Https(), saved.Https());
    }
}

} // namespace
} // namespace kw
