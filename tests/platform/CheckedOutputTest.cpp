// The checked writer: a whole file replaces the old one only when every byte is on disk,
// and a stream write counts only when it arrived; a set of files that is no file's to
// replace a folder; a file read back up to a limit.
#include "platform/BoundedRead.h"
#include "platform/CheckedFileSet.h"
#include "platform/CheckedOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(CheckedOutput, AFileIsReplacedWholeOrNotAtAll)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString disk = temp.filePath(QStringLiteral("klein"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // 8 KiB of its own: the old file takes one page, the new one does not fit beside it.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "no right to mount a small tmpfs here";
    const QString path = disk + QStringLiteral("/datei");
    EXPECT_EQ(CheckedOutput::WriteFile(path, "alt\n"), QString());
    EXPECT_EQ(Read(path), "alt\n");
    EXPECT_FALSE(CheckedOutput::WriteFile(path, QByteArray(16 * 1024, 'x')).isEmpty());
    EXPECT_EQ(Read(path), "alt\n");
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("datei")});
    // Exactly the room that is left is enough.
    EXPECT_EQ(CheckedOutput::WriteFile(path, QByteArray(4096, 'y')), QString());
    EXPECT_EQ(Read(path), QByteArray(4096, 'y'));
    ::umount(QFile::encodeName(disk).constData());

    EXPECT_FALSE(CheckedOutput::WriteFile(temp.path(), "x").isEmpty()) << "a folder is no file to replace";
}

TEST(CheckedOutput, AStreamWriteCountsOnlyWhenItArrived)
{
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_FALSE(CheckedOutput::Write(full, "x"));
    QFile null(QStringLiteral("/dev/null"));
    ASSERT_TRUE(null.open(QIODevice::WriteOnly));
    EXPECT_TRUE(CheckedOutput::Write(null, "x"));
}

// A file of exactly the limit is whole; one byte more is cut to the limit and called incomplete.
TEST(CheckedFileSet, AFolderInTheWayIsRefusedAndTheSetLeftUnwritten)
{
    QTemporaryDir temp;
    const QString first = temp.filePath(QStringLiteral("a.html"));
    const QString folder = temp.filePath(QStringLiteral("b.html"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        CheckedFileSet set;
        EXPECT_TRUE(set.Stage(first, QByteArray("a")).isEmpty());
        EXPECT_EQ(set.Stage(folder, QByteArray("b")), QStringLiteral("keine gewöhnliche Datei"));
        EXPECT_EQ(set.FailedPath(), folder);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "nothing committed, no temporary file left";
}

TEST(ReadRegularFile, IsCompleteUpToTheLimitAndNotOneBytePast)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const qsizetype size : {3, 4, 5}) {
        const QString path = dir.filePath(QString::number(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size && file.flush());
        file.close();
        const BoundedContent content = ReadRegularFile(path, 4);
        EXPECT_EQ(content.complete, size <= 4) << size << " bytes";
        EXPECT_EQ(content.bytes, QByteArray(std::min<qsizetype>(size, 4), 'x')) << size << " bytes";
    }
}

// Anything but a regular file is refused at once, named by its kind, and still a denied
// access to a caller that knows only the input/output error; the window's text stays.
TEST(ReadRegularFile, RefusesWhatIsNoFileAndNamesItsKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    const QByteArray device = QFile::encodeName(dir.filePath(QStringLiteral("device")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", device.constData()), 0);
    struct Case {
        QString path;
        NotRegularFileError::Kind kind;
        const char* reason;
    };
    for (const Case& c : {Case{dir.path(), NotRegularFileError::Kind::Folder, "sondern ein Ordner"},
                          Case{QFile::decodeName(pipe), NotRegularFileError::Kind::Pipe, "sondern eine benannte Pipe"},
                          Case{QFile::decodeName(device), NotRegularFileError::Kind::Device, "sondern ein Gerät"}}) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            ReadRegularFile(c.path, 1 << 30);
            ADD_FAILURE() << "read";
        } catch (const NotRegularFileError& e) {
            EXPECT_EQ(e.FileKind(), c.kind);
            EXPECT_TRUE(ReadFailureText(e).contains(QString::fromUtf8(c.reason))) << ReadFailureText(e).toStdString();
            EXPECT_EQ(e.Message(), QStringLiteral("Dateizugriff verweigert"));
        }
        EXPECT_THROW(OpenRegularFileToAppend(c.path, 0600), NotRegularFileError);
    }
    EXPECT_EQ(ReadFailureText(EInOutError(ENOENT)), QStringLiteral("Datei nicht gefunden"));
}

// The limit is counted while reading: a device that claims no size is read up to it and no further.
TEST(ReadBounded, CountsTheLimitWhileReading)
{
    const FileDescriptor zero(::open("/dev/zero", O_RDONLY | O_CLOEXEC));
    ASSERT_GE(zero.Get(), 0);
    const BoundedContent content = ReadBounded(zero.Get(), 300000);
    EXPECT_FALSE(content.complete);
    EXPECT_EQ(content.bytes, QByteArray(300000, '\0'));
}

} // namespace
} // namespace kw
