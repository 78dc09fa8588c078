// The timed span: the two clock readings enclose exactly the drawing, and drawings at
// once give each surface the same picture as a drawing alone.
#include "bench/TimedDrawing.h"

#include "bench/Logarithmus.h"
#include "platform/drawing/BitmapSurface.h"
#include "platform/Exceptions.h"
#include "platform/linux/CpuAffinity.h"

#include <gtest/gtest.h>

#include <vector>

namespace kw {
namespace {

// A surface that notes the clock readings taken before its first canvas use.
class WatchedSurface : public BitmapSurface {
public:
    WatchedSurface(int w, int h, const int& readings) : BitmapSurface(w, h), readings_(readings) {}
    TCanvas& Canvas() override
    {
        if (readingsAtFirstDraw < 0)
            readingsAtFirstDraw = readings_;
        return BitmapSurface::Canvas();
    }
    int readingsAtFirstDraw = -1;

private:
    const int& readings_;
};

TEST(TimedDrawing, ReadsTheClockOnceBeforeAndOnceAfterTheDrawing)
{
    int readings = 0;
    WatchedSurface surface(8, 6, readings);
    const TimedSpan span = TimeDrawing(surface, [&readings] { return std::int64_t(1000 * ++readings); });
    EXPECT_EQ(readings, 2);
    EXPECT_EQ(surface.readingsAtFirstDraw, 1);
    EXPECT_EQ(span.start, 1000);
    EXPECT_EQ(span.ElapsedMs(), 1000);

    BitmapSurface alone(8, 6);
    Logarithmus(alone, Scoring::IterationLimit);
    EXPECT_EQ(surface.Picture().Image(), alone.Picture().Image()) << "the run's limit";
}

TEST(TimedDrawing, NamesTheProcessorTheDrawingRanOn)
{
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    for (int p = 0; p < CPU_SETSIZE; ++p) {
        if (!CPU_ISSET(p, &allowed))
            continue;
        const CpuAffinity pin(p);
        BitmapSurface surface(8, 6);
        EXPECT_EQ(TimeDrawing(surface, [] { return std::int64_t(0); }).processor, p);
    }
}

TEST(TimedDrawing, AtOnceDrawsEverySurfaceInsideOneSpan)
{
    int readings = 0;
    std::vector<std::unique_ptr<WatchedSurface>> surfaces;
    std::vector<RenderSurface*> pointers;
    for (int i = 0; i < 3; ++i) {
        surfaces.push_back(std::make_unique<WatchedSurface>(8, 6, readings));
        pointers.push_back(surfaces.back().get());
    }
    const TimedSpan span = TimeDrawingsAtOnce(pointers, [&readings] { return std::int64_t(++readings); });
    EXPECT_EQ(readings, 2);
    EXPECT_EQ(span.ElapsedMs(), 1);

    BitmapSurface alone(8, 6);
    Logarithmus(alone, Scoring::IterationLimit);
    for (const auto& surface : surfaces) {
        EXPECT_EQ(surface->readingsAtFirstDraw, 1);
        EXPECT_EQ(surface->Picture().Image(), alone.Picture().Image());
    }
}

TEST(TimedDrawing, AtOnceRethrowsAFailedDrawingAfterAllHaveEnded)
{
    BitmapSurface good(8, 6);
    BitmapSurface empty(0, 6);
    RenderSurface* surfaces[] = {&good, &empty};
    EXPECT_THROW(TimeDrawingsAtOnce(surfaces, [] { return std::int64_t(0); }), EZeroDivide);
    EXPECT_FALSE(good.Picture().IsEmpty());
}

} // namespace
} // namespace kw
