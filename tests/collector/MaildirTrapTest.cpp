// Traps in a Maildir: links out of it (to devices that never end, to secrets), a
// link in place of cur/, a named pipe, a folder and a socket where a message file
// belongs. None is followed or read; each is reported, and every real message is
// imported.
#include "CollectorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sysexits.h>
#include <unistd.h>

namespace kw {
namespace {

using test::ResultMail;
using test::RunCollector;

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(MaildirTraps, NothingOutsideIsReadAndEveryMessageInsideIsImported)
{
    test::TestDatabase db;
    ASSERT_EQ(db.Prepare(test::Backend::SQLite), QString());
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir box(temp.filePath(QStringLiteral("Maildir")));
    const QDir outside(temp.filePath(QStringLiteral("draussen")));
    ASSERT_TRUE(QDir().mkpath(box.filePath(QStringLiteral("new"))));
    ASSERT_TRUE(QDir().mkpath(outside.path()));

    // A secret outside, shaped like a message so that it would be recorded if read.
    ResultMail secret;
    secret.address = "geheim@example.com";
    secret.attachment.reset();
    ASSERT_TRUE(Write(outside.filePath(QStringLiteral("shadow")), secret.Compose()));
    ASSERT_TRUE(Write(outside.filePath(QStringLiteral("1.msg")), secret.Compose()));
    // cur/ itself a link to a folder outside.
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                        QFile::encodeName(box.filePath(QStringLiteral("cur"))).constData()),
              0);

    const auto link = [&](const char* target, const char* name) {
        return ::symlink(target, QFile::encodeName(box.filePath(QLatin1String(name))).constData()) == 0;
    };
    ASSERT_TRUE(link("/dev/zero", "new/1.zero"));
    ASSERT_TRUE(link("/dev/urandom", "new/2.urandom"));
    ASSERT_TRUE(link(QFile::encodeName(outside.filePath(QStringLiteral("shadow"))).constData(), "new/3.shadow"));
    ASSERT_TRUE(link("/proc/self/environ", "new/4.environ"));
    ASSERT_TRUE(link("/nirgends/da", "new/5.dangling"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(box.filePath(QStringLiteral("new/6.fifo"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(box.filePath(QStringLiteral("new/7.folder"))));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(box.filePath(QStringLiteral("new/8.socket")));
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    ResultMail first, second;
    first.address = "erste@example.org";
    second.address = "zweite@example.org";
    ASSERT_TRUE(Write(box.filePath(QStringLiteral("new/0.first")), first.Compose()));
    ASSERT_TRUE(Write(box.filePath(QStringLiteral("new/9.second")), second.Compose()));

    const auto result = RunCollector(db.Arguments() + QStringList{QStringLiteral("importieren"), box.path()});
    ::close(listener);
    ASSERT_EQ(result.code, EX_OK) << result.Describe().toStdString();
    EXPECT_EQ(result.out, "2 Nachrichten: 2 angenommen, 0 abgelehnt, 0 schon erfasst.\n");
    for (const char* name : {"cur", "1.zero", "2.urandom", "3.shadow", "4.environ", "6.fifo", "7.folder", "8.socket"})
        EXPECT_TRUE(result.err.contains(QByteArray(name) + " übersprungen")) << name << "\n"
                                                                             << result.Describe().toStdString();

    const auto counts =
        QJsonDocument::fromJson(
            RunCollector(db.Arguments() + QStringList{QStringLiteral("statistik"), QStringLiteral("--json")}).out)
            .object();
    EXPECT_EQ(counts["accepted"].toInt(), 2);
    EXPECT_EQ(counts["rejected"].toInt(), 0);
}

} // namespace
} // namespace kw
