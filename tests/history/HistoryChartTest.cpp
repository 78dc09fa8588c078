// The chart's line on a raster image is stroked strip by strip for speed; it must give the
// same pixels as the whole line, which a recorded picture (no raster device) replays.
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
    const QRect plot = area.adjusted(71, 31, -21, -41);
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

} // namespace
} // namespace kw
