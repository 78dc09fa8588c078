// The chart's line on a raster image is stroked strip by strip for speed; it must give the
// same pixels as the whole line, which a recorded picture (no raster device) replays.
#include "history/ChartAxis.h"
#include "history/HistoryChart.h"
#include "history/HistoryTimeline.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace kw {
namespace {

std::vector<HistoryEntry> Zigzag(int count)
{
    std::vector<HistoryEntry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        HistoryEntry& e = entries[std::size_t(i)];
        e.time = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(600LL * i);
        // Steep ups and downs, so that every strip border has segments crossing it.
        const int score = 10000 + int(400 * std::sin(i * 0.7)) + (i % 7) * 37;
        e.runs = {{25000, score, true}};
    }
    return entries;
}

class HistoryChartStrips : public testing::TestWithParam<int> {};

TEST_P(HistoryChartStrips, SamePixelsAsTheWholeLine)
{
    int argc = 1;
    char name[] = "history_tests";
    char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    const std::vector<HistoryEntry> entries = Zigzag(GetParam());
    const std::vector<TimelinePoint> points = HistoryTimeline::Of(entries);
    const QRect area(0, 0, 960, 480);

    QImage direct(area.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&direct);
        HistoryChart::Paint(painter, area, entries, points);
    }
    QPicture picture;
    {
        QPainter painter(&picture);
        HistoryChart::Paint(painter, area, entries, points);
    }
    QImage replayed(area.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, picture);
    }
    // Inside the frame, below the title: the line and nothing but it.
    const QRect plot = HistoryChart::PlotArea(area).toRect().adjusted(1, 1, -1, -1);
    int differing = 0;
    int blue = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QRgb pixel = direct.pixel(x, y);
            differing += pixel != replayed.pixel(x, y);
            blue += qBlue(pixel) > qRed(pixel) + 60;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(blue, 2000) << "the line is missing";
}

// Below and above the count where strips begin, thinned to pixel columns and not.
INSTANTIATE_TEST_SUITE_P(Entries, HistoryChartStrips, testing::Values(256, 257, 1200, 3000));

struct AxisCase {
    const char* name;
    double low;
    double high;
    double bottom;
    double top;
    double step;
};
void PrintTo(const AxisCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartAxisRound : public testing::TestWithParam<AxisCase> {};

// The value axis is labelled at round steps that cover every point, with at most six labels.
TEST_P(ChartAxisRound, CoversThePointsInRoundSteps)
{
    const AxisCase& c = GetParam();
    const ChartAxis axis = ChartAxis::Round(c.low, c.high);
    EXPECT_DOUBLE_EQ(axis.bottom, c.bottom);
    EXPECT_DOUBLE_EQ(axis.top, c.top);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    const std::vector<double> ticks = axis.Ticks();
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 6u);
    EXPECT_LE(ticks.front(), c.low);
    EXPECT_GE(ticks.back(), c.high);
    for (const double tick : ticks)
        EXPECT_DOUBLE_EQ(std::fmod(tick, axis.step), 0.0) << tick;
}

INSTANTIATE_TEST_SUITE_P(Ranges, ChartAxisRound,
                         testing::Values(AxisCase{"TodaysScores", 30179, 30569, 30100, 30600, 100},
                                         AxisCase{"AJumpOfAThousand", 10000, 11040, 10000, 11500, 500},
                                         AxisCase{"FiveStepsExactly", 0, 500, 0, 500, 100},
                                         AxisCase{"JustPastFiveSteps", 0, 501, 0, 600, 200},
                                         AxisCase{"OneValue", 12345, 12345, 12344, 12346, 1},
                                         AxisCase{"OneRoundValue", 30000, 30000, 29999, 30001, 1},
                                         AxisCase{"AFewPoints", 5891, 5893, 5891, 5893, 1},
                                         AxisCase{"WideSpread", 89, 99999, 0, 100000, 20000}),
                         [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

// At the size the dialog opens with, the letter of a change stands above the frame, clear of
// the points however high they are, and the chart says what the letters mean.
TEST(HistoryChartMarks, StandAboveThePointsAndAreExplained)
{
    int argc = 1;
    char name[] = "history_tests";
    char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    std::vector<HistoryEntry> entries = Zigzag(6);
    for (std::size_t i = 3; i < entries.size(); ++i)
        entries[i].conditions.governor = QStringLiteral("performance");
    for (std::size_t i = 0; i < 3; ++i)
        entries[i].conditions.governor = QStringLiteral("powersave");
    entries[3].runs = {{20000, 12000, true}}; // the highest point, right at the mark
    const std::vector<TimelinePoint> points = HistoryTimeline::Of(entries);
    ASSERT_FALSE(points[3].changes.empty());
    EXPECT_EQ(HistoryChart::MarkLetters(points)[3], std::optional<QString>(QStringLiteral("A")));

    const QRect area(0, 0, 480, 240);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        HistoryChart::Paint(painter, area, entries, points);
    }
    const QRect plot = HistoryChart::PlotArea(area).toRect();
    const auto red = [](QRgb p) { return qRed(p) > qGreen(p) + 80 && qRed(p) > qBlue(p) + 80; };
    const auto blue = [](QRgb p) { return qBlue(p) > qRed(p) + 60; };
    int letterPixels = 0;
    int linePixels = 0;
    for (int y = plot.top() - 16; y < plot.top(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            letterPixels += red(image.pixel(x, y));
            linePixels += blue(image.pixel(x, y));
        }
    EXPECT_GT(letterPixels, 5) << "no letter above the frame";
    EXPECT_EQ(linePixels, 0) << "the points reach into the letters' row";
    // The explanation below the dates, in the marks' colour.
    int legendPixels = 0;
    for (int y = plot.bottom() + 20; y < area.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            legendPixels += red(image.pixel(x, y));
    EXPECT_GT(legendPixels, 20) << "the letters are explained nowhere";

    EXPECT_EQ(HistoryChart::MarkLetter(25), QStringLiteral("Z"));
    EXPECT_EQ(HistoryChart::MarkLetter(26), QStringLiteral("AA"));
    EXPECT_EQ(HistoryChart::MarkLetter(27), QStringLiteral("AB"));
}

} // namespace
} // namespace kw
