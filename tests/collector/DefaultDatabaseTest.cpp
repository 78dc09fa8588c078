// Which database a delivery lands in when no option names one: the environment first,
// then the service user's state folder, then the XDG data folder. The pipe of a mail
// system, the page timer and an operator's `sudo -u` must all find the same file.
#include "CollectorTestSupport.h"

#include "collector/CollectorCommand.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sysexits.h>

namespace kw {
namespace {

using test::ResultMail;

TEST(CollectorDefaultDatabase, ServiceFolderComesAfterTheEnvironmentAndBeforeXdg)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString service = temp.filePath(QStringLiteral("dienst"));
    const QString xdg = temp.filePath(QStringLiteral("xdg"));
    const QString named = temp.filePath(QStringLiteral("benannt.sqlite"));
    const QString serviceFile = service + QStringLiteral("/ergebnisse.sqlite");
    const QString xdgFile = xdg + QStringLiteral("/kringelwert-sammler/ergebnisse.sqlite");

    struct Case {
        const char* what;
        bool variable;
        bool serviceUser;
        QString expected;
    };
    const Case cases[] = {
        {"service user", false, true, serviceFile},
        {"variable beats the service folder", true, true, named},
        {"any other user", false, false, xdgFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& file : {serviceFile, xdgFile, named})
            QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(service));

        QByteArray mail = ResultMail().Compose(), out, err;
        QBuffer in(&mail), outBuffer(&out), errBuffer(&err);
        in.open(QIODevice::ReadOnly);
        outBuffer.open(QIODevice::WriteOnly);
        errBuffer.open(QIODevice::WriteOnly);
        CollectorContext context;
        context.in = &in;
        context.out = &outBuffer;
        context.err = &errBuffer;
        context.dataFolder = xdg;
        if (c.serviceUser)
            context.serviceFolder = service;
        if (c.variable)
            context.environment.insert(QString::fromLatin1(CollectorCommand::SqliteVariable), named);

        ASSERT_EQ(CollectorCommand::Run({QStringLiteral("kringelwert-sammler"), QStringLiteral("einliefern")}, context),
                  EX_OK)
            << err.toStdString();
        for (const QString& file : {serviceFile, xdgFile, named})
            EXPECT_EQ(QFileInfo::exists(file), file == c.expected) << file.toStdString();
    }
}

} // namespace
} // namespace kw
