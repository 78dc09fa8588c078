// The canvas's drawing rules: lines without their end point, rectangles with the pen
// on the outline and the brush inside, and clipping at the bitmap's edges; a pixel read
// back at the edges and just past them.
#include "platform/drawing/BitmapSurface.h"
#include "platform/drawing/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kw {
namespace {

// The bitmap as rows of 'X' (black) and 'o' (anything else).
std::vector<std::string> Rows(const QImage& image)
{
    // One string per line of the image, top row first, so a failed comparison prints the picture
    // itself.
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        // The whole 32-bit value is compared, alpha included: only opaque black gives 'X', and a
        // brush colour or the white ground both give 'o'. A test that must tell those two apart
        // has to read the pixel itself.
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == qRgb(0, 0, 0) ? 'X' : 'o';
        rows.push_back(row);
    }
    return rows;
}

// The rows are the whole 5 × 3 bitmap expected after the line: three strings of five characters.
struct LineCase {
    const char* name;
    QPoint from, to;
    std::vector<std::string> rows;
    // GoogleTest finds this by argument-dependent lookup and names the case in its messages
    // instead of dumping the struct's bytes.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLines, PaintEveryPixelButTheEndPoint)
{
    BitmapSurface surface(5, 3);
    TCanvas& canvas = surface.Canvas();
    canvas.MoveTo(GetParam().from.x(), GetParam().from.y());
    canvas.LineTo(GetParam().to.x(), GetParam().to.y());
    EXPECT_EQ(Rows(surface.Picture().Image()), GetParam().rows);
    // The pen moves to the end point although that pixel stays unpainted, and even where it lies
    // outside the bitmap, as (5, 3) does in ClippedBelow. A next LineTo would start there and
    // paint it.
    EXPECT_EQ(canvas.PenPos(), GetParam().to);
}

// The start is painted and the end is not, whatever the direction: from x = 4 back to 1 the pixels
// 4, 3 and 2 turn black. Clipping drops pixels without moving the rest: from x = -3 to 2 the line
// covers -3 to 1, of which 0 and 1 are on the bitmap. ClippedLeft has only the pixel at x = -1 to
// paint, so nothing shows. Diagonal reaches all three rows because its end, (3, 3), lies below the
// last one.
INSTANTIATE_TEST_SUITE_P(Lines, CanvasLines,
                         ::testing::Values(LineCase{"OnePixel", {1, 1}, {2, 1}, {"ooooo", "oXooo", "ooooo"}},
                                           LineCase{"Horizontal", {0, 0}, {4, 0}, {"XXXXo", "ooooo", "ooooo"}},
                                           LineCase{"Backwards", {4, 2}, {1, 2}, {"ooooo", "ooooo", "ooXXX"}},
                                           LineCase{"Vertical", {3, 0}, {3, 2}, {"oooXo", "oooXo", "ooooo"}},
                                           LineCase{"Diagonal", {0, 0}, {3, 3}, {"Xoooo", "oXooo", "ooXoo"}},
                                           LineCase{"ZeroLength", {2, 2}, {2, 2}, {"ooooo", "ooooo", "ooooo"}},
                                           LineCase{"ClippedLeft", {-1, 1}, {0, 1}, {"ooooo", "ooooo", "ooooo"}},
                                           LineCase{"ClippedBelow", {0, 3}, {5, 3}, {"ooooo", "ooooo", "ooooo"}},
                                           LineCase{"CrossingTheEdge", {-3, 1}, {2, 1}, {"ooooo", "XXooo", "ooooo"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PixelCase {
    const char* name;
    QPoint at;
    // Compared with its alpha, so the black read outside has to be opaque.
    QRgb read;
    friend void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasPixels : public ::testing::TestWithParam<PixelCase> {};

// A 3 × 2 bitmap with its first pixel red and its last blue; outside it reads black.
TEST_P(CanvasPixels, ReadBackInsideAndBlackOutside)
{
    // Only two of the six pixels are set; the case at (1, 1) therefore reads the white that a new
    // bitmap starts with.
    BitmapSurface surface(3, 2);
    TCanvas& canvas = surface.Canvas();
    canvas.SetPixel(0, 0, qRgb(255, 0, 0));
    canvas.SetPixel(2, 1, qRgb(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(GetParam().at.x(), GetParam().at.y()), GetParam().read);
}

// Valid positions run from 0 to 2 across and 0 to 1 down. The last four cases each step one pixel
// past a different side.
INSTANTIATE_TEST_SUITE_P(Edges, CanvasPixels,
                         ::testing::Values(PixelCase{"First", {0, 0}, qRgb(255, 0, 0)},
                                           PixelCase{"Last", {2, 1}, qRgb(0, 0, 255)},
                                           PixelCase{"Between", {1, 1}, qRgb(255, 255, 255)},
                                           PixelCase{"LeftOfTheFirst", {-1, 0}, qRgb(0, 0, 0)},
                                           PixelCase{"AboveTheFirst", {0, -1}, qRgb(0, 0, 0)},
                                           PixelCase{"RightOfTheLast", {3, 1}, qRgb(0, 0, 0)},
                                           PixelCase{"BelowTheLast", {2, 2}, qRgb(0, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second corner is exclusive: 1, 0, 2, 3 covers column 1 and rows 0 to 2.
struct RectangleCase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<std::string> rows;
    friend void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasRectangles : public ::testing::TestWithParam<RectangleCase> {};

// A rectangle one pixel wide or high is its pen's line; one of no width or height paints
// nothing; corners given the other way round are the same rectangle.
TEST_P(CanvasRectangles, AtLeastOnePixelEachWayOrNothing)
{
    // No brush is set, as none of these rectangles has an inside: up to two pixels wide or high,
    // all of it is outline.
    BitmapSurface surface(5, 3);
    TCanvas& canvas = surface.Canvas();
    const RectangleCase& c = GetParam();
    canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Rows(surface.Picture().Image()), GetParam().rows);
}

// TwoByTwo covers columns 3 and 4 and rows 1 and 2, four outline pixels. NoWidth starts and ends
// at x = 1, so no column is left to paint. CornersSwapped names the corners of OneWide in the
// other order and expects the same picture.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasRectangles,
                         ::testing::Values(RectangleCase{"OneWide", 1, 0, 2, 3, {"oXooo", "oXooo", "oXooo"}},
                                           RectangleCase{"NoWidth", 1, 0, 1, 3, {"ooooo", "ooooo", "ooooo"}},
                                           RectangleCase{"OneHigh", 0, 1, 5, 2, {"ooooo", "XXXXX", "ooooo"}},
                                           RectangleCase{"NoHeight", 0, 1, 5, 1, {"ooooo", "ooooo", "ooooo"}},
                                           RectangleCase{"TwoByTwo", 3, 1, 5, 3, {"ooooo", "oooXX", "oooXX"}},
                                           RectangleCase{"CornersSwapped", 2, 3, 1, 0, {"oXooo", "oXooo", "oXooo"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rectangle covers columns 1 to 4 and rows 0 to 3, which leaves columns 2 and 3 of rows 1 and
// 2 for the brush. The rows show only the outline; the two pixel checks then separate the brushed
// inside from the untouched white of column 0.
TEST(Canvas, RectanglePensTheOutlineAndBrushesTheInside)
{
    BitmapSurface surface(5, 4);
    TCanvas& canvas = surface.Canvas();
    canvas.SetBrushColor(qRgb(10, 20, 30));
    canvas.Rectangle(1, 0, 5, 4);
    const QImage& image = surface.Picture().Image();
    EXPECT_EQ(Rows(image), (std::vector<std::string>{"oXXXX", "oXooX", "oXooX", "oXXXX"}));
    EXPECT_EQ(image.pixel(2, 1), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
}

TEST(Canvas, RectangleLargerThanTheBitmapShowsOnlyTopAndLeft)
{
    BitmapSurface surface(4, 3);
    TCanvas& canvas = surface.Canvas();
    canvas.SetBrushColor(qRgb(200, 200, 200));
    // The right and bottom outlines would fall at x = 39 and y = 29, outside the 4 × 3 bitmap.
    // They must not be pulled in to its edge, so the bitmap's last pixel, (3, 2), shows the brush
    // and not the pen.
    canvas.Rectangle(0, 0, 40, 30);
    const QImage& image = surface.Picture().Image();
    EXPECT_EQ(Rows(image), (std::vector<std::string>{"XXXX", "Xooo", "Xooo"}));
    EXPECT_EQ(image.pixel(3, 2), qRgb(200, 200, 200));
}

TEST(Canvas, FirstUseCreatesAWhiteBitmapOfTheSurfaceSize)
{
    BitmapSurface surface(7, 3);
    EXPECT_TRUE(surface.Picture().IsEmpty());
    // Called for its effect alone: the picture is empty until a canvas is first asked for, and
    // filled with white from then on.
    surface.Canvas();
    const QImage& image = surface.Picture().Image();
    ASSERT_EQ(image.size(), QSize(7, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255));

    // One side of 0 is enough to leave no pixels, even with a height of 5. The canvas can still be
    // asked for and drawn on, and the picture stays empty.
    BitmapSurface empty(0, 5);
    empty.Canvas().LineTo(3, 3); // nothing to draw on, and no crash
    EXPECT_TRUE(empty.Picture().IsEmpty());
}

} // namespace
} // namespace kw
