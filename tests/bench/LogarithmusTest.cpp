// The renderer: exact escape counts and pixels, the arithmetic that decides chaotic
// samples, samples on the escape circle, the limit's parity and degenerate surfaces.
#include "bench/Logarithmus.h"
#include "bench/MandelbrotReference.h"
#include "bench/MandelbrotSamples.h"

#include "platform/drawing/BitmapSurface.h"
#include "platform/Exceptions.h"
#include "platform/drawing/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace kw {
namespace {

// The picture as rows of 'X' (black) and 'o' (white); '?' marks any other colour.
std::vector<std::string> PixelRows(const TPicture& picture)
{
    const QImage& image = picture.Image();
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y) & 0xffffffu;
            row += rgb == 0 ? 'X' : rgb == 0xffffffu ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A surface that records how the renderer uses it.
class RecordingSurface : public RenderSurface {
public:
    RecordingSurface(int width, int height) : width_(width), height_(height) {}

    int Width() const override
    {
        ++widthReads;
        return width_;
    }
    int Height() const override
    {
        ++heightReads;
        return height_;
    }
    TCanvas& Canvas() override
    {
        ++canvasFetches;
        return picture_.CanvasFor(width_, height_);
    }

    mutable int widthReads = 0;
    mutable int heightReads = 0;
    int canvasFetches = 0;

private:
    int width_;
    int height_;
    TPicture picture_;
};

// 8 × 6 at limit 20 (dx = 0.375, dy = 0.55): 7 rows of 9 samples, top row first.
const std::vector<std::int32_t> SmallCounts = {
    1,  1,  1,  1, 2, 2, 2, 2, 2, 1,  1,  2,  2, 3, 3, 2, 2, 2, 1, 1, 3, 3, 5, 9, 13, 7, 3, 1, 4, 6, 20, 20,
    20, 20, 20, 3, 1, 3, 4, 7, 8, 20, 20, 11, 3, 1, 1, 3, 3, 4, 5, 7, 3, 2, 1, 1, 1,  2, 2, 2, 2, 2, 2,
};
// Sample (i, j) paints pixel (j - 1, i); the last row and column -1 fall off the bitmap.
const std::vector<std::string> SmallPixels = {
    "oooXXXXX", "oXXooXXX", "oooooooo", "XXXXXXXo", "oXoXXXoo", "oooXoooX",
};

TEST(Logarithmus, EscapeCountsOfSmallSurface)
{
    EXPECT_EQ(MandelbrotEscapeCounts(8, 6, 20), SmallCounts);
}

TEST(Logarithmus, PaintsThePixelBeforeEachEvenSampleAndRepaintsTheSame)
{
    BitmapSurface surface(8, 6);
    Logarithmus(surface, 20);
    EXPECT_EQ(PixelRows(surface.Picture()), SmallPixels);
    Logarithmus(surface, 20);
    EXPECT_EQ(PixelRows(surface.Picture()), SmallPixels) << "second drawing on the same picture";
}

TEST(Logarithmus, ReadsTheSizeOnceAndFetchesTheCanvasForEveryCall)
{
    RecordingSurface surface(8, 6);
    Logarithmus(surface, 20);
    const auto evenSamples = std::count_if(SmallCounts.begin(), SmallCounts.end(), [](int k) { return k % 2 == 0; });
    EXPECT_EQ(surface.widthReads, 1);
    EXPECT_EQ(surface.heightReads, 1);
    EXPECT_EQ(surface.canvasFetches, 2 * evenSamples);
}

// Slowly escaping samples of the main window's 212 × 193 surface at limit 1000. Their
// counts follow only from coordinates stepped by repeated addition and every assignment
// rounded from extended to double: plain double arithmetic gives 996 for (72, 177),
// extended values kept unrounded 792, coordinates from j·dx and i·dy 522 and 982.
TEST(Logarithmus, ExactArithmeticDecidesChaoticSamples)
{
    const std::vector<std::int32_t> counts = MandelbrotEscapeCounts(212, 193, 1000);
    auto at = [&counts](int i, int j) { return counts.at(std::size_t(i) * 213 + std::size_t(j)); };
    EXPECT_EQ(at(72, 177), 618);
    EXPECT_EQ(at(68, 159), 979); // real part not 0 but the rounding left from 159 additions
}

// On 12 × 11, sample (6, 1) is c = -2 + 2^-53·i: |c|² rounds to exactly 4 in extended
// precision, and a sum of exactly 4 has escaped. A strict "> 4" would iterate on.
TEST(Logarithmus, SampleWhoseEscapeSumIsExactlyFourHasEscaped)
{
    EXPECT_EQ(MandelbrotEscapeCounts(12, 11, 50).at(6 * 13 + 1), 1);
}

// The assembly loop against the plain C++ loop it replaced, sample by sample: the same
// counts give the same picture. Sizes odd and even, limits of either parity, and the
// main window's surface.
struct GridCase {
    std::int32_t width;
    std::int32_t height;
    std::int32_t limit;
};
void PrintTo(const GridCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height << " at limit " << c.limit;
}

class AgainstCompiledLoop : public ::testing::TestWithParam<GridCase> {};

TEST_P(AgainstCompiledLoop, GivesTheSameEscapeCounts)
{
    const GridCase& c = GetParam();
    std::vector<std::int32_t> expected;
    ForEachMandelbrotSample(
        c.width, c.height, c.limit, [&expected](std::int32_t, std::int32_t, std::int32_t k) { expected.push_back(k); },
        &ReferenceEscapeCount);
    EXPECT_EQ(MandelbrotEscapeCounts(c.width, c.height, c.limit), expected);
}

INSTANTIATE_TEST_SUITE_P(Logarithmus, AgainstCompiledLoop,
                         ::testing::Values(GridCase{212, 193, 1000}, GridCase{212, 193, 999}, GridCase{97, 61, 5000},
                                           GridCase{640, 480, 64}, GridCase{33, 30, 100000}, GridCase{1, 1, 7}));

struct EscapeCase {
    const char* what;
    double cr;
    double ci;
    std::int32_t limit;
    std::int32_t k;
};
void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.what;
}

class EscapeCount : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeCount, CountsStepsUntilLimitOrEscape)
{
    const EscapeCase& c = GetParam();
    EXPECT_EQ(MandelbrotEscapeCount(c.cr, c.ci, c.limit), c.k) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Logarithmus, EscapeCount,
    ::testing::Values(EscapeCase{"c = -2, |z1|² exactly 4", -2.0, 0.0, 50, 1}, EscapeCase{"c = 2", 2.0, 0.0, 50, 1},
                      EscapeCase{"c = 2i", 0.0, 2.0, 50, 1}, EscapeCase{"c = -2i", 0.0, -2.0, 50, 1},
                      EscapeCase{"top left corner of the view", -2.25, -1.8, 50, 1},
                      // z2 = (0.25 - ci²) - 0.5 rounds to exactly -2 with zi2 = 0: the sum is 4 after two steps.
                      EscapeCase{"z2 exactly -2", -0.5, 0x1.52a7fa9d2f8eap+0, 50, 2},
                      EscapeCase{"c = 0 runs to the limit", 0.0, 0.0, 37, 37}, EscapeCase{"limit 0", 0.0, 0.0, 0, 0},
                      EscapeCase{"negative limit", 3.0, 0.0, -5, 0}));

// The loop uses the x87 register stack; whichever way it leaves, the stack must be as it
// found it, or every later calculation in extended precision goes wrong.
TEST(Logarithmus, LeavesTheRegisterStackAsItFoundIt)
{
    auto stackTop = [] {
        std::uint16_t status = 0;
        asm volatile("fnstsw %0" : "=m"(status));
        return (status >> 11) & 7;
    };
    const int before = stackTop();
    for (const EscapeCase& c :
         {EscapeCase{"escapes at once", 2.0, 0.0, 50, 1},
          EscapeCase{"escapes later", -0.5, 0x1.52a7fa9d2f8eap+0, 50, 2},
          EscapeCase{"runs to the limit", 0.0, 0.0, 37, 37}, EscapeCase{"limit 0", 0.0, 0.0, 0, 0}}) {
        for (int call = 0; call < 9; ++call) // one more than the stack holds
            ASSERT_EQ(MandelbrotEscapeCount(c.cr, c.ci, c.limit), c.k) << c.what;
        EXPECT_EQ(stackTop(), before) << c.what;
    }
}

// A limit of 0 or less gives k = 0 everywhere, so every pixel is painted.
class NonPositiveLimit : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(NonPositiveLimit, PaintsEveryPixel)
{
    BitmapSurface surface(8, 6);
    Logarithmus(surface, GetParam());
    EXPECT_EQ(PixelRows(surface.Picture()), std::vector<std::string>(6, "XXXXXXXX"));
}

INSTANTIATE_TEST_SUITE_P(Logarithmus, NonPositiveLimit, ::testing::Values(0, -1, INT32_MIN));

// Samples inside the set run to the limit, so its parity decides whether they paint.
struct ParityCase {
    std::int32_t limit;
    bool painted;
};
void PrintTo(const ParityCase& c, std::ostream* os)
{
    *os << "limit " << c.limit;
}

class LimitParity : public ::testing::TestWithParam<ParityCase> {};

TEST_P(LimitParity, DecidesWhetherTheSetIsPainted)
{
    BitmapSurface surface(8, 6);
    Logarithmus(surface, GetParam().limit);
    // Pixel (5, 3) belongs to sample c = 0 - 0.15i, deep inside the set.
    EXPECT_EQ(PixelRows(surface.Picture()).at(3).at(5), GetParam().painted ? 'X' : 'o');
}

INSTANTIATE_TEST_SUITE_P(Logarithmus, LimitParity,
                         ::testing::Values(ParityCase{20, true}, ParityCase{21, false}, ParityCase{100000, true},
                                           ParityCase{99999, false}));

struct SizeCase {
    int width;
    int height;
    bool raises;
};
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class SurfaceSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SurfaceSize, ZeroSideRaisesAndNegativeSideIsQuietAndNeitherDraws)
{
    const SizeCase& c = GetParam();
    RecordingSurface surface(c.width, c.height);
    if (c.raises)
        EXPECT_THROW(Logarithmus(surface, 20), EZeroDivide);
    else
        EXPECT_NO_THROW(Logarithmus(surface, 20));
    EXPECT_EQ(surface.canvasFetches, 0);
}

INSTANTIATE_TEST_SUITE_P(Logarithmus, SurfaceSize,
                         ::testing::Values(SizeCase{0, 6, true}, SizeCase{8, 0, true}, SizeCase{0, 0, true},
                                           SizeCase{0, -1, true}, SizeCase{-1, 0, true}, SizeCase{8, -1, false},
                                           SizeCase{-3, 6, false}, SizeCase{-3, -1, false}));

} // namespace
} // namespace kw
