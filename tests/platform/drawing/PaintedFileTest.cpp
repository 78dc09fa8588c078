// Charts written as files: the ending chooses the format, an unknown one writes nothing,
// and a file that cannot be written leaves the old one as it was.
#include "platform/drawing/PaintedFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

#include <sys/resource.h>

namespace kw {
namespace {

void PaintRed(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, 30, 20), Qt::red);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Format {
    const char* name;
    bool known;
};

void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.name;
}

class PaintedFileFormat : public ::testing::TestWithParam<Format> {};

TEST_P(PaintedFileFormat, TheEndingChoosesTheFormatAndAnUnknownOneWritesNothing)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QString::fromLatin1(GetParam().name));
    EXPECT_EQ(PaintedFile::KnownFormat(path), GetParam().known);
    EXPECT_EQ(PaintedFile::Write(path, QSize(30, 20), QStringLiteral("Titel <&>"), &PaintRed), GetParam().known);
    EXPECT_EQ(QFile::exists(path), GetParam().known);
    if (!GetParam().known)
        return;
    const QByteArray bytes = Read(path);
    if (path.endsWith(QLatin1String("svg"), Qt::CaseInsensitive)) {
        EXPECT_TRUE(bytes.startsWith("<?xml")) << bytes.left(40).constData();
        EXPECT_TRUE(bytes.contains("<title>Titel &lt;&amp;&gt;</title>")) << bytes.constData();
        // A browser scales the picture to the room it is given by its view box alone.
        EXPECT_TRUE(bytes.contains("viewBox=\"0 0 30 20\"")) << bytes.constData();
    } else {
        const QImage image = QImage::fromData(bytes, "PNG");
        ASSERT_EQ(image.size(), QSize(30, 20));
        EXPECT_EQ(image.pixel(29, 19), qRgb(255, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, PaintedFileFormat,
                         ::testing::Values(Format{"a.svg", true}, Format{"b.PNG", true}, Format{"c.png", true},
                                           Format{"d.jpg", false}, Format{"e", false}, Format{"svg", false}),
                         [](const auto& info) { return std::to_string(info.index); });

// A browser knows neither fontconfig's "Sans Serif" nor, on most machines, Liberation Sans:
// each family the SVG names ends in the generic family, so the text stays sans-serif.
TEST(PaintedFile, SvgTextAsksForFamiliesBrowsersKnow)
{
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv); // text needs the font database
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("fonts.svg"));
    ASSERT_TRUE(PaintedFile::Write(path, QSize(60, 60), QStringLiteral("Schriften"), [](QPainter& painter) {
        for (const char* family : {"Sans Serif", "Liberation Sans", "Liberation Mono"}) {
            painter.setFont(QFont(QString::fromLatin1(family)));
            painter.drawText(QPointF(5, 20), QStringLiteral("Kw"));
        }
    }));
    const QByteArray bytes = Read(path);
    EXPECT_TRUE(bytes.contains("font-family=\"sans-serif\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("font-family=\"Liberation Sans, sans-serif\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("font-family=\"Liberation Mono, monospace\"")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("font-family=\"Sans Serif")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("font-family=\"Liberation Sans\"")) << bytes.constData();
}

TEST(PaintedFile, AFileThatCannotBeWrittenWholeLeavesTheOldOne)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("alt.png"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
    old.close();
    // A file size limit of 64 bytes: the picture is longer, and the write fails halfway.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = PaintedFile::Write(path, QSize(300, 200), QString(), &PaintRed);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(path), "alt");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.png")});
}

} // namespace
} // namespace kw
