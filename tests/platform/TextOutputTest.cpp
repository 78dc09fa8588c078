// The command-line programs' checked output: text arrives as UTF-8, and a write that did
// not arrive (a full device, a pipe whose reader is gone) is remembered for good.
#include "platform/TextOutput.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace kw {
namespace {

TEST(TextOutput, WritesEveryPieceAsUtf8)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TextOutput out(&buffer);
    out << QStringLiteral("Läufe: ") << 3 << ' ' << qint64(-5000000000) << QChar(u'€') << "ß\n";
    out.Line(QStringLiteral("Ende"));
    EXPECT_EQ(buffer.data(), QByteArray("Läufe: 3 -5000000000€ß\nEnde\n"));
    EXPECT_FALSE(out.Failed());

    TextOutput nowhere(nullptr);
    nowhere << "verworfen";
    EXPECT_FALSE(nowhere.Failed());
}

TEST(TextOutput, AFullDeviceAndAClosedPipeAreRememberedAsFailed)
{
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    TextOutput toFull(&full);
    toFull << "";
    EXPECT_FALSE(toFull.Failed()) << "nothing written, nothing lost";
    toFull << "x";
    EXPECT_TRUE(toFull.Failed());

    // Without its reader, a pipe refuses the write (EPIPE once SIGPIPE is ignored, as the
    // collector does).
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    QFile pipe;
    ASSERT_TRUE(pipe.open(ends[1], QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle));
    TextOutput toPipe(&pipe);
    toPipe << "angekommen\n";
    EXPECT_FALSE(toPipe.Failed());
    ::close(ends[0]);
    toPipe.Line(QStringLiteral("verloren"));
    EXPECT_TRUE(toPipe.Failed());
    std::signal(SIGPIPE, previous);

    // Failed stays failed, even when a later write would get through.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TextOutput out(&buffer);
    buffer.close();
    out << "x";
    ASSERT_TRUE(out.Failed());
    buffer.open(QIODevice::WriteOnly);
    out << "y";
    EXPECT_TRUE(out.Failed());
}

} // namespace
} // namespace kw
