// The timed span: the two clock readings enclose exactly the drawing, the processor it ran on
// (none when it moved), and drawings at once give each surface the same picture as a drawing
// alone.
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
    // The surface keeps a reference to the caller's counter, so the counter has to be declared
    // first and outlive it.
    WatchedSurface(int w, int h, const int& readings) : BitmapSurface(w, h), readings_(readings) {}
    TCanvas& Canvas() override
    {
        // -1 stands for not drawn yet. The first canvas use stores the count and later ones leave
        // it, so the value dates the start of the drawing.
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
    // 1 places the start inside the span: 0 would mean the drawing began before the first reading,
    // 2 after the closing one, and -1 that the canvas was not used.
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
        // The pin comes before TimeDrawing and lasts for the whole pass, so the drawing can run on
        // p alone and the reported processor has one right answer.
        const CpuAffinity pin(p);
        BitmapSurface surface(8, 6);
        EXPECT_EQ(TimeDrawing(surface, [] { return std::int64_t(0); }).processor, p);
    }
}

// Moved to another processor between the readings (here by its own clock's last reading), a
// drawing names none: its time is of two processors.
TEST(TimedDrawing, NamesNoProcessorWhenTheDrawingMoved)
{
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> processors;
    for (int p = 0; p < CPU_SETSIZE; ++p)
        if (CPU_ISSET(p, &allowed))
            processors.push_back(p);
    if (processors.size() < 2)
        GTEST_SKIP() << "one processor allowed: nowhere to move";
    const CpuAffinity pin(processors.front());
    int readings = 0;
    BitmapSurface surface(8, 6);
    const TimedSpan span = TimeDrawing(surface, [&] {
        if (++readings == 2) {
            cpu_set_t other;
            CPU_ZERO(&other);
            CPU_SET(processors.back(), &other);
            EXPECT_EQ(::sched_setaffinity(0, sizeof other, &other), 0);
        }
        return std::int64_t(0);
    });
    EXPECT_EQ(readings, 2);
    EXPECT_FALSE(span.processor) << *span.processor;
}

TEST(TimedDrawing, AtOnceDrawsEverySurfaceInsideOneSpan)
{
    int readings = 0;
    std::vector<std::unique_ptr<WatchedSurface>> surfaces;
    std::vector<RenderSurface*> pointers;
    for (int i = 0; i < 3; ++i) {
        // Each surface has its own heap allocation, so the raw pointers stay valid while the
        // vector grows.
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
    // The zero width makes the second drawing throw. The picture on the first surface shows that
    // its drawing was still carried out.
    EXPECT_FALSE(good.Picture().IsEmpty());
}

} // namespace
} // namespace kw
