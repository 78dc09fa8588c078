// The icon check holds on every processor and still catches a stale icon: pictures
// edited the way another processor's rounding or a real change would alter them, and
// a scratch copy of packaging/icons with one pixel of the figure changed.
#include "tools/AppIcon.h"
#include "tools/IconCheck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kw {
namespace {

const QRgb Gold = qRgb(255, 205, 60);
const QRgb Navy = qRgb(0, 0, 128);

// The first pixel of the figure's gold, well inside the tile.
QPoint FirstGoldPixel(const QImage& icon)
{
    for (int y = icon.height() / 4; y < icon.height(); ++y)
        for (int x = icon.width() / 4; x < icon.width(); ++x)
            if (icon.pixel(x, y) == Gold)
                return {x, y};
    return {-1, -1};
}

struct Edit {
    const char* name;
    std::function<QImage(QImage)> apply;
    bool stillCurrent;
};
void PrintTo(const Edit& e, std::ostream* os)
{
    *os << e.name;
}

class IconEdit : public ::testing::TestWithParam<Edit> {};

TEST_P(IconEdit, CountsAsCurrentOnlyWithinOneStep)
{
    for (int size : {24, 64, 256}) {
        const QImage drawn = AppIcon::Png(size);
        const QImage edited = GetParam().apply(drawn);
        EXPECT_EQ(IconCheck::Matches(edited, drawn), GetParam().stillCurrent) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    IconCheck, IconEdit,
    ::testing::Values(Edit{"unchanged", [](QImage i) { return i; }, true},
                      // What another processor's rounding did: every partly see-through pixel of the
                      // tile's corners a step off in blue, the way the icons made on Intel differed.
                      Edit{"corners one step off in blue",
                           [](QImage i) {
                               for (int y = 0; y < i.height(); ++y)
                                   for (int x = 0; x < i.width(); ++x) {
                                       const QRgb p = i.pixel(x, y);
                                       if (qAlpha(p) > 0 && qAlpha(p) < 255)
                                           i.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p) ^ 1, qAlpha(p)));
                                   }
                               return i;
                           },
                           true},
                      Edit{"one pixel of the figure navy",
                           [](QImage i) {
                               i.setPixel(FirstGoldPixel(i), Navy);
                               return i;
                           },
                           false},
                      Edit{"one pixel two steps off",
                           [](QImage i) {
                               const QPoint p = FirstGoldPixel(i);
                               i.setPixel(p, qRgb(255, 203, 60));
                               return i;
                           },
                           false},
                      Edit{"a see-through corner painted",
                           [](QImage i) {
                               i.setPixel(0, 0, Navy);
                               return i;
                           },
                           false},
                      Edit{"one pixel smaller", [](QImage i) { return i.copy(0, 0, i.width() - 1, i.height() - 1); },
                           false}));

// The stored icons are current, and a scratch copy of them with one pixel of the
// figure changed, or one coordinate of the SVG, is reported stale by kw_make_icons.
TEST(IconCheck, StaleScratchCopyFailsTheCheck)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir shipped(QStringLiteral(KW_ICON_DIR));
    for (const QString& name : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), scratch.filePath(name))) << name.toStdString();
    const QDir copy(scratch.path());
    EXPECT_EQ(IconCheck::StaleFiles(copy), QStringList());

    const QString png = copy.filePath(AppIcon::PngFileName(64));
    QImage icon(png);
    const QPoint gold = FirstGoldPixel(icon.convertToFormat(QImage::Format_ARGB32));
    ASSERT_GE(gold.x(), 0);
    icon.setPixel(gold, Navy);
    ASSERT_TRUE(icon.save(png, "PNG"));

    QFile svg(copy.filePath(AppIcon::SvgFileName()));
    ASSERT_TRUE(svg.open(QIODevice::ReadWrite));
    QByteArray text = svg.readAll();
    const qsizetype at = text.indexOf(" d=\"M") + 5;
    text[at] = text[at] == '1' ? '2' : '1';
    ASSERT_TRUE(svg.resize(0) && svg.write(text) == text.size());
    svg.close();

    const QStringList stale = IconCheck::StaleFiles(copy);
    ASSERT_EQ(stale.size(), 2) << stale.join('\n').toStdString();
    EXPECT_TRUE(stale[0].startsWith(AppIcon::PngFileName(64) + " weicht in 1 Bildpunkten")) << stale[0].toStdString();
    EXPECT_EQ(stale[1], AppIcon::SvgFileName() + " weicht ab");

    QProcess tool;
    tool.start(QStringLiteral(KW_MAKE_ICONS), {QStringLiteral("--check"), copy.path()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(err.contains("veraltet: " + png)) << err.toStdString();
    EXPECT_TRUE(err.contains("Neu erzeugen mit: kw_make_icons")) << err.toStdString();
}

// A missing file is stale too, not silently skipped.
TEST(IconCheck, MissingFilesAreStale)
{
    QTemporaryDir empty;
    const QStringList stale = IconCheck::StaleFiles(QDir(empty.path()));
    EXPECT_EQ(stale.size(), AppIcon::PngSizes.size() + 1);
}

} // namespace
} // namespace kw

// The SVG's outline goes through QBitmap, which needs the application object; it
// needs no display, also while ctest lists the tests.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
