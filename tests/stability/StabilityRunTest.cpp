// The runner on a small picture, through the fault seam: one thread's n-th picture made
// wrong in one sample is found, on the right processor and with the right sample; the
// stop-at-first-error and keep-going rules; one by one over the processors; a Ctrl-C;
// and no thread left behind. A scripted clock advances 10 ms with each picture of one
// worker, so that counts and rates do not depend on the machine's speed.
#include "stability/StabilityRun.h"

#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "platform/drawing/BitmapSurface.h"
#include "stability/StabilityError.h"

#include "SmallWorkload.h"
#include "tests/platform/linux/SysfsFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

namespace kw {
namespace {

// Drives StabilityRunner with the real renderer wrapped in a callback that can spoil chosen
// samples, on scripted clocks that make durations independent of real time. Two fixtures build the
// services for a run: in Runner the clock moves with one worker's pictures, in LoadChange with
// each reading. A test sets its faults and options, calls Run, and compares the result with what
// it put in. The remaining tests call the picture comparison, the topology reader and the
// throttling rule directly, without a run.
StabilityWorkload Small()
{
    return SmallWorkload(24, 20, 300);
}

// Linux shows each thread of a process as a folder in /proc/self/task, so counting the folders
// before and after a run reveals a worker that was not joined.
int ThreadsOfThisProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The samples from sample to sample + wrongSamples - 1 are each raised by one. That range must lie
// inside the picture's counts, because the indexing does not check it.
struct Fault {
    int worker;
    std::int64_t picture;
    int sample;       // index into the counts
    int wrongSamples; // how many samples from there on are off by one
};

class Runner : public ::testing::Test {
protected:
    std::atomic<std::int64_t> clock{0};
    int clockWorker = 0; // only this worker's pictures advance the clock
    std::vector<Fault> faults;
    std::optional<LaneFault> laneFault; // a unit that flips one bit of one lane
    std::function<bool()> interrupted;
    std::vector<PictureError> reported;
    std::array<std::atomic<int>, 8> computedBy{}; // pictures each worker has computed so far
    SysfsFixture sys;
    std::function<void(const PictureJob&)> beforePicture;
    std::function<void(const std::vector<int>&, std::int64_t)> sliceStarted;

    StabilityResult Run(StabilityOptions options)
    {
        StabilityServices services;
        services.systemRoot = sys.Root();
        services.now = [this] { return clock.load(); };
        services.workload = Small();
        services.sliceStarted = sliceStarted;
        services.compute = [this, real = RendererComputation(laneFault)](const StabilityWorkload& w,
                                                                         const PictureJob& job) {
            if (beforePicture)
                beforePicture(job);
            auto counts = real(w, job);
            if (job.worker >= 0 && job.worker < int(computedBy.size()))
                ++computedBy[std::size_t(job.worker)];
            if (job.worker == clockWorker)
                clock += 10;
            if (counts)
                for (const Fault& f : faults)
                    if (f.worker == job.worker && f.picture == job.picture)
                        for (int i = 0; i < f.wrongSamples; ++i)
                            (*counts)[std::size_t(f.sample + i)] += 1;
            return counts;
        };
        services.interrupted = interrupted;
        services.wrongPicture = [this](const PictureError& e) { reported.push_back(e); };
        services.wallClock = [] { return qint64(1'700'000'000'000); };
        services.sampleIntervalMs = 200;
        services.pollMs = 1;
        return StabilityRunner(services).Run(options);
    }

public:
    // Public because LoadChange uses it without deriving from Runner. Where only one processor is
    // allowed, both elements are the same number, which the tests have to tolerate.
    static std::vector<int> TwoProcessors()
    {
        const std::vector<int> allowed = ProcessorTopology::Allowed();
        return {allowed.front(), allowed.back()};
    }
};

// The checks are fixed to one layout: faults belong to worker 1, on the second processor, and the
// first one starts at sample 57.
struct RuleCase {
    const char* name;
    bool keepGoing;
    std::vector<Fault> faults;
    std::int64_t errorsOnSecond;
    std::int64_t wrongSamplesOfFirstError;
    bool ctrlCAfterTheError = false; // the user stops the test once the wrong picture is reported
};
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runner already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ErrorRules : public Runner, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ErrorRules, FindTheWrongPictureOnItsProcessor)
{
    const RuleCase& c = GetParam();
    faults = c.faults;
    // The clock follows the worker with the faults, so its pictures 3 and 5 come before the 200 ms
    // are up, even if the other worker runs much faster.
    clockWorker = 1;
    if (c.ctrlCAfterTheError)
        interrupted = [this] { return !reported.empty(); }; // polled by the thread that reports
    const bool untilTimeIsUp = c.keepGoing && !c.ctrlCAfterTheError;
    StabilityOptions options;
    // The long limit equals a million pictures at 10 ms each, so a run that ends below it was
    // ended by a rule and not by the time.
    options.durationMs = untilTimeIsUp ? 200 : 10'000'000; // of the scripted clock: 20 pictures
    options.keepGoing = c.keepGoing;
    options.processors = TwoProcessors();
    const int threadsBefore = ThreadsOfThisProcess();
    const StabilityResult result = Run(options);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore) << "no worker is left running";

    EXPECT_EQ(result.verdict, StabilityVerdict::WrongPicture) << "a wrong picture outweighs a Ctrl-C after it";
    ASSERT_EQ(result.processors.size(), 2u);
    EXPECT_EQ(result.processors[0].errors, 0);
    EXPECT_EQ(result.processors[1].errors, c.errorsOnSecond);
    EXPECT_EQ(result.processors[1].where.processor, options.processors[1]);
    // Asserted, not just expected, because front() on an empty list would be undefined.
    ASSERT_EQ(result.processors[1].errorDetails.size(), std::size_t(c.errorsOnSecond));
    const PictureError& first = result.processors[1].errorDetails.front();
    EXPECT_EQ(first.picture, c.faults.front().picture);
    EXPECT_EQ(first.processor, options.processors[1]);
    EXPECT_EQ(first.check.wrongSamples, c.wrongSamplesOfFirstError);
    ASSERT_TRUE(first.check.first);
    // Sample 57 of rows 25 samples long: row 2, column 7.
    EXPECT_EQ(first.check.first->row, 2);
    EXPECT_EQ(first.check.first->column, 7);
    EXPECT_EQ(first.check.first->computed, first.check.first->expected + 1);
    EXPECT_EQ(first.wallClock, 1'700'000'000'000);
    EXPECT_EQ(reported.size(), std::size_t(c.errorsOnSecond)) << "every wrong picture is reported as found";
    if (untilTimeIsUp)
        EXPECT_GE(result.elapsedMs, options.durationMs) << "keeps going until the time is up";
    else
        EXPECT_LT(result.elapsedMs, options.durationMs) << "stops at the first wrong picture or the Ctrl-C";
}

// KeepsGoingAndCounts spoils samples 57 to 60 of picture 3 and sample 100 of picture 5: two wrong
// pictures, the first with 4 wrong samples. CtrlCAfterAWrongPicture also keeps going, but the
// interruption ends it after its single error.
INSTANTIATE_TEST_SUITE_P(StabilityRun, ErrorRules,
                         ::testing::Values(RuleCase{"StopsAtTheFirst", false, {{1, 3, 57, 1}}, 1, 1},
                                           RuleCase{"KeepsGoingAndCounts", true, {{1, 3, 57, 4}, {1, 5, 100, 1}}, 2, 4},
                                           RuleCase{"CtrlCAfterAWrongPicture", true, {{1, 3, 57, 1}}, 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class FaultyUnit : public Runner, public ::testing::WithParamInterface<ArithmeticUnit> {};

// Every unit the processor has, in turn (`alle`); the unit under test flips bit 62 of zr in
// the lane that starts a sample inside the set, in the second picture of worker 1 it
// computes: that very picture is wrong, and the report names the processor, the unit and
// when, on the test's clock and the processor's own.
TEST_P(FaultyUnit, IsCaughtWithinOnePictureAndNamed)
{
    const ArithmeticUnit unit = GetParam();
    const std::vector<ArithmeticUnit> units = ArithmeticUnits::OfThisMachine(QStringLiteral("/"));
    const auto position = std::find(units.begin(), units.end(), unit);
    if (position == units.end())
        GTEST_SKIP() << "this processor lacks " << ArithmeticUnits::Key(unit).toStdString()
                     << "; its reference is checked in UnitKernelTest";
    const std::int64_t picture = std::int64_t(position - units.begin()) + 1 + std::int64_t(units.size());
    const std::vector<std::int32_t> exact = Small().ReferenceCounts(unit);
    const std::int64_t inside = std::find(exact.begin(), exact.end(), Small().limit) - exact.begin();
    ASSERT_LT(std::size_t(inside), exact.size()) << "the small picture has samples inside the set";
    laneFault = LaneFault{1, picture, inside};
    clockWorker = 1;

    StabilityOptions options;
    options.durationMs = 10'000'000;
    options.units = units;
    options.processors = TwoProcessors();
    const StabilityResult result = Run(options);

    EXPECT_EQ(result.verdict, StabilityVerdict::WrongPicture);
    ASSERT_EQ(result.processors[1].errors, 1);
    const ProcessorResult& p = result.processors[1];
    const PictureError& e = p.errorDetails.front();
    EXPECT_EQ(e.picture, picture) << "caught in the picture that had the fault";
    EXPECT_EQ(e.unit, unit);
    EXPECT_EQ(e.processor, options.processors[1]);
    EXPECT_EQ(e.atMs, 10 * picture) << "10 ms of the scripted clock a picture";
    EXPECT_EQ(e.processorMs, 10 * picture);
    EXPECT_EQ(p.firstErrorAfterMs, 10 * picture);
    ASSERT_TRUE(e.check.first);
    EXPECT_EQ(e.check.first->row, int(inside / Small().SamplesPerRow()));
    EXPECT_EQ(e.check.first->column, int(inside % Small().SamplesPerRow()));
    EXPECT_EQ(e.check.first->expected, Small().limit);
    EXPECT_EQ(p.picturesPerUnit.at(unit), 2) << "each unit in turn, picture by picture";
    EXPECT_EQ(p.testedMs, 10 * picture);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().unit, unit);
}

INSTANTIATE_TEST_SUITE_P(StabilityRun, FaultyUnit,
                         ::testing::Values(ArithmeticUnit::X87, ArithmeticUnit::Sse2, ArithmeticUnit::Avx2,
                                           ArithmeticUnit::Avx512),
                         [](const auto& info) { return ArithmeticUnits::Key(info.param).toStdString(); });

TEST_F(Runner, ExactPicturesPassOneByOneOnEveryProcessorWithTheirRates)
{
    sys.AmdK10temp();
    StabilityOptions options;
    options.mode = StabilityMode::OneByOne;
    // 2000 ms leave room for 20 slices of 100 ms, about ten pictures each, so both processors get
    // their turn.
    options.durationMs = 2000;
    options.sliceMs = 100;
    options.processors = TwoProcessors();
    const StabilityResult result = Run(options);

    EXPECT_EQ(result.verdict, StabilityVerdict::Passed);
    EXPECT_EQ(result.Errors(), 0);
    for (const ProcessorResult& p : result.processors) {
        EXPECT_GE(p.pictures, 10) << "a whole slice on each processor";
        // One worker alone on the clock: every picture takes 10 ms, 6000 a minute.
        EXPECT_EQ(p.startRate, 6000.0);
        EXPECT_EQ(p.endRate, 6000.0);
        EXPECT_FALSE(result.RateFellWhileWarming(p));
    }
    ASSERT_FALSE(result.series.Samples().empty());
    std::set<int> ratesSeen;
    // A processor that rested during a sample must be absent from its rates; an entry of 0 would
    // fail the comparison with 6000.
    for (const SensorSample& s : result.series.Samples()) {
        EXPECT_EQ(s.temperatures.at("k10temp"), 68.25);
        for (const auto& [processor, rate] : s.picturesPerMinute) {
            EXPECT_EQ(rate, 6000.0);
            ratesSeen.insert(processor);
        }
    }
    // Making a set of the options' processors removes a duplicate, so the sizes also agree where
    // both are the same processor.
    EXPECT_EQ(ratesSeen.size(), std::set<int>(options.processors.begin(), options.processors.end()).size());
    EXPECT_EQ(result.hottestPerChip.at("k10temp"), 68.25);
}

// Two cores of two SMT threads each (on a machine with fewer processors, the same ones
// again): a slice computes on both threads of its core at once, each with its own pictures
// and units in turn, and the next slice starts only when both have finished theirs.
TEST_F(Runner, OneByOneWithSiblingsLoadsEveryThreadOfTheCoreAtOnceAndSlicesNeverOverlap)
{
    const std::vector<int> allowed = ProcessorTopology::Allowed();
    const auto nth = [&](std::size_t i) { return allowed[i % allowed.size()]; };
    StabilityOptions options;
    options.mode = StabilityMode::OneByOne;
    options.durationMs = 600;
    options.sliceMs = 100;
    options.processors = {nth(0), nth(1), nth(2), nth(3)};
    options.slices = {2, 2};
    options.units = {ArithmeticUnit::X87, ArithmeticUnit::Sse2};

    std::mutex mutex;
    std::condition_variable arrived;
    int slice = -1;
    std::vector<std::vector<int>> started;
    std::array<int, 2> enteredInSlice{};
    bool overlapped = false;
    bool alone = false;
    sliceStarted = [&](const std::vector<int>& processors, std::int64_t) {
        const std::lock_guard lock(mutex);
        started.push_back(processors);
        ++slice;
        enteredInSlice = {};
    };
    beforePicture = [&](const PictureJob& job) {
        std::unique_lock lock(mutex);
        const int mine = slice;
        // Each thread's first picture of a slice waits for its sibling's: they run at once.
        if (enteredInSlice[std::size_t(job.worker)]++ == 0) {
            arrived.notify_all();
            // Past the test's time the run stops, and a sibling that sees it first starts none.
            alone = alone || !arrived.wait_for(lock, std::chrono::seconds(120), [&] {
                return (enteredInSlice[0] > 0 && enteredInSlice[1] > 0) || clock.load() >= options.durationMs;
            });
        }
        overlapped = overlapped || mine != slice;
    };
    const int threadsBefore = ThreadsOfThisProcess();
    const StabilityResult result = Run(options);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore) << "no worker is left running";

    EXPECT_EQ(result.verdict, StabilityVerdict::Passed);
    EXPECT_FALSE(alone) << "both threads of a slice computed at once";
    EXPECT_FALSE(overlapped) << "no picture of one slice began in the next";
    ASSERT_GE(started.size(), 3u);
    for (std::size_t i = 0; i < started.size(); ++i)
        EXPECT_EQ(started[i], (i % 2 == 0 ? std::vector<int>{nth(0), nth(1)} : std::vector<int>{nth(2), nth(3)}));
    ASSERT_EQ(result.processors.size(), 4u);
    for (std::size_t i = 0; i < result.processors.size(); ++i) {
        const ProcessorResult& p = result.processors[i];
        // The first thread of each slice is the one the scripted clock follows.
        EXPECT_GE(p.pictures, i % 2 == 0 ? 10 : 1) << "a whole slice on each thread";
    }
    // Each place of a slice takes the units in turn from slice to slice, as the one thread
    // does today: the pictures of its processors together are a run of x87, sse2, x87, …
    for (std::size_t place = 0; place < 2; ++place) {
        std::int64_t x87 = 0, sse2 = 0;
        for (std::size_t i = place; i < result.processors.size(); i += 2) {
            const auto& perUnit = result.processors[i].picturesPerUnit;
            x87 += perUnit.count(ArithmeticUnit::X87) ? perUnit.at(ArithmeticUnit::X87) : 0;
            sse2 += perUnit.count(ArithmeticUnit::Sse2) ? perUnit.at(ArithmeticUnit::Sse2) : 0;
        }
        EXPECT_GE(x87 - sse2, 0) << "place " << place;
        EXPECT_LE(x87 - sse2, 1) << "place " << place;
    }
}

// One core's threads in one slice: the slice goes on and on, and no move is told, as with
// one processor one by one; two slices tell each move (above).
TEST_F(Runner, OneSliceOfSiblingsTellsNoMove)
{
    StabilityOptions options;
    options.mode = StabilityMode::OneByOne;
    options.durationMs = 300;
    options.sliceMs = 100;
    options.processors = TwoProcessors();
    options.slices = {2};
    int told = 0;
    sliceStarted = [&told](const std::vector<int>&, std::int64_t) { ++told; };
    const StabilityResult result = Run(options);
    EXPECT_EQ(result.verdict, StabilityVerdict::Passed);
    EXPECT_EQ(told, 0);
    ASSERT_EQ(result.processors.size(), 2u);
    EXPECT_GT(result.processors[0].pictures, 10) << "the slice goes on past its time";
    EXPECT_GT(result.processors[1].pictures, 0);
}

TEST_F(Runner, SlicesThatDoNotAddUpToTheProcessorsAreRefused)
{
    StabilityOptions options;
    options.mode = StabilityMode::OneByOne;
    options.durationMs = 100;
    options.processors = TwoProcessors();
    for (const std::vector<std::size_t>& slices : {std::vector<std::size_t>{1}, {3}, {2, 0}}) {
        options.slices = slices;
        EXPECT_THROW(Run(options), StabilityError);
    }
}

TEST_F(Runner, InterruptEndsCleanlyWithTheCountsSoFar)
{
    // A worker computing its second picture has recorded its first: only then is a Ctrl-C one
    // with counts so far, however slowly a busy machine lets the workers start.
    std::atomic<int> polls{0};
    interrupted = [&] { return computedBy[0] >= 2 && computedBy[1] >= 2 && ++polls > 3; };
    StabilityOptions options;
    options.durationMs = 1'000'000'000;
    options.processors = TwoProcessors();
    const int threadsBefore = ThreadsOfThisProcess();
    const StabilityResult result = Run(options);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
    EXPECT_EQ(result.verdict, StabilityVerdict::Interrupted);
    EXPECT_EQ(result.Errors(), 0);
    EXPECT_LT(result.elapsedMs, options.durationMs);
}

// The workload draws the small picture but expects the benchmark's fingerprint, so the reference
// cannot match. The clock stands still at 0, so the time limit would never end a run that did
// begin.
TEST_F(Runner, AWrongReferenceEndsTheTestBeforeItBegins)
{
    StabilityServices services;
    services.now = [] { return std::int64_t(0); };
    services.workload = Small();
    services.workload.expectedFingerprint = PictureFingerprint::Benchmark();
    StabilityOptions options;
    options.durationMs = 1000;
    options.processors = {ProcessorTopology::Allowed().front()};
    EXPECT_THROW(StabilityRunner(services).Run(options), StabilityError);
}

// Changing load on a clock that moves 1 ms with every reading, so that idle phases end:
// a load phase of 40 ms, then idle for 15 ms, then (one by one) a wandering phase.
class LoadChange : public ::testing::Test {
protected:
    std::atomic<std::int64_t> clock{0};
    // A round lasts 40 + 15 + 30 = 85 ms, so the idle phases run from 40 to 55, from 125 to 140,
    // and so on.
    const LoadSchedule schedule{{{LoadKind::Load, 40}, {LoadKind::Idle, 15}, {LoadKind::Wander, 30}}};
    bool faultWhereIdleWasSpanned = false;
    // Lets only the first suitable picture be spoiled. The worker that sets it also writes
    // faultedPicture, which is read once the run is over.
    std::atomic<bool> faulted{false};
    std::int64_t faultedPicture = 0;
    std::vector<PictureError> reported;
    std::vector<int> slices;

    StabilityResult Run(StabilityOptions options)
    {
        StabilityServices services;
        services.now = [this] { return clock.fetch_add(1) + 1; }; // the runner's first reading is its start, 1
        services.workload = Small();
        services.compute = [this, real = RendererComputation()](const StabilityWorkload& w, const PictureJob& job) {
            const std::int64_t t0 = clock.load() - 1;
            auto counts = real(w, job);
            const std::int64_t t1 = clock.load() - 1;
            // A picture in progress over a whole idle phase had to wait at a row's end.
            bool spanned = false;
            for (std::int64_t idle = 40; idle < t1; idle += schedule.CycleMs())
                spanned = spanned || (t0 < idle && idle + 15 < t1);
            if (counts && faultWhereIdleWasSpanned && spanned && !faulted.exchange(true)) {
                (*counts)[57] += 1;
                faultedPicture = job.picture;
            }
            return counts;
        };
        services.wrongPicture = [this](const PictureError& e) { reported.push_back(e); };
        services.sliceStarted = [this](const std::vector<int>& processors, std::int64_t) {
            slices.push_back(processors.front());
        };
        services.sampleIntervalMs = 50;
        services.pollMs = 1;
        options.loadChange = schedule;
        return StabilityRunner(services).Run(options);
    }
};

TEST_F(LoadChange, AWrongPictureAcrossAnIdleToLoadChangeIsFound)
{
    faultWhereIdleWasSpanned = true;
    StabilityOptions options;
    options.durationMs = 1'000'000;
    options.processors = {ProcessorTopology::Allowed().front()};
    const StabilityResult result = Run(options);

    // Checked first, because without a spoiled picture the checks below would say nothing about
    // the change of load.
    ASSERT_TRUE(faulted) << "a picture paused over the idle phase";
    EXPECT_EQ(result.verdict, StabilityVerdict::WrongPicture);
    ASSERT_EQ(result.processors.size(), 1u);
    ASSERT_EQ(result.processors[0].errorDetails.size(), 1u);
    const PictureError& error = result.processors[0].errorDetails.front();
    EXPECT_EQ(error.picture, faultedPicture);
    EXPECT_EQ(error.check.wrongSamples, 1);
    EXPECT_TRUE(error.woke) << "its core came out of the idle phase";
    ASSERT_TRUE(error.phase);
    EXPECT_NE(schedule.Phases()[std::size_t(*error.phase)].kind, LoadKind::Idle) << "it ended under load";
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(LoadChange, OneByOneTheThreadMovesWithThePhasesAndEveryPictureCounts)
{
    StabilityOptions options;
    options.mode = StabilityMode::OneByOne;
    // 400 ms hold four whole rounds of 85 ms and 60 ms of a fifth, enough for the four or more
    // slices expected below.
    options.durationMs = 400;
    options.processors = Runner::TwoProcessors();
    const StabilityResult result = Run(options);

    EXPECT_EQ(result.verdict, StabilityVerdict::Passed);
    ASSERT_GE(slices.size(), 4u) << "a move at each new load phase and within the wandering one";
    // With a single allowed processor each move leads back to the same one, so neighbouring slices
    // could not differ.
    if (options.processors[0] != options.processors[1]) {
        for (std::size_t i = 1; i < slices.size(); ++i)
            EXPECT_NE(slices[i], slices[i - 1]) << "each move goes to the next processor";
    }
    for (const ProcessorResult& p : result.processors)
        EXPECT_GT(p.pictures, 0);
}

TEST(PictureCheck, CountsEveryWrongSampleAndAMissingTail)
{
    // Rows are 3 samples long. Index 2 (3 against 9) and index 4 (5 against 7) differ, and index 5
    // has no computed value, which makes three. The first is in row 2 / 3 = 0, column 2 % 3 = 2.
    const PictureCheck check = PictureCheck::Compare({1, 2, 3, 4, 5, 6}, {1, 2, 9, 4, 7}, 3);
    EXPECT_EQ(check.wrongSamples, 3);
    ASSERT_TRUE(check.first);
    EXPECT_EQ(check.first->row, 0);
    EXPECT_EQ(check.first->column, 2);
    EXPECT_EQ(check.first->expected, 3);
    EXPECT_EQ(check.first->computed, 9);
    EXPECT_TRUE(PictureCheck::Compare({1, 2}, {1, 2}, 2).Exact());
}

TEST(ProcessorTopology, CoreAndPackageFromTheFixtureOrUnknown)
{
    SysfsFixture sys;
    sys.Write("sys/devices/system/cpu/cpu3/topology/core_id", "1\n");
    sys.Write("sys/devices/system/cpu/cpu3/topology/physical_package_id", "0\n");
    const LogicalProcessor three = ProcessorTopology::Read(sys.Root(), 3);
    EXPECT_EQ(three.core, 1);
    EXPECT_EQ(three.package, 0);
    // Nothing was written for processor 4, so its package must be unknown and not 0, which is
    // processor 3's real package.
    const LogicalProcessor four = ProcessorTopology::Read(sys.Root(), 4);
    EXPECT_FALSE(four.core);
    EXPECT_FALSE(four.package);
}

} // namespace
} // namespace kw

namespace kw {
namespace {

struct ThrottleCase {
    const char* name;
    double startRate;
    double endRate;
    double firstCelsius;
    double lastCelsius;
    bool throttled;
};
void PrintTo(const ThrottleCase& c, std::ostream* os)
{
    *os << c.name;
}

class Throttling : public ::testing::TestWithParam<ThrottleCase> {};

TEST_P(Throttling, OnlyARateFallingWhileTheProcessorWarms)
{
    const ThrottleCase& c = GetParam();
    StabilityResult result;
    // Only the first and last temperatures change between the cases; the middle one stays at 70,
    // which in FellButStayedCool is above the last, 64.
    for (const auto& [ms, celsius] :
         {std::pair{5000, c.firstCelsius}, std::pair{10000, 70.0}, std::pair{15000, c.lastCelsius}}) {
        SensorSample s;
        s.ms = ms;
        s.spanMs = 5000;
        s.temperatures["k10temp"] = celsius;
        result.series.Append(s);
    }
    ProcessorResult p;
    p.startRate = c.startRate;
    p.endRate = c.endRate;
    EXPECT_EQ(result.RateFellWhileWarming(p), c.throttled);
}

// From 12 to 10 is a fall of about 17 %, from 12 to 11.5 only about 4 %, which passes as noise.
// Warming by 28 degrees counts, by 4 does not. Each false case misses just one of the two
// conditions.
INSTANTIATE_TEST_SUITE_P(StabilityResult, Throttling,
                         ::testing::Values(ThrottleCase{"FellAndWarmed", 12.0, 10.0, 60.0, 88.0, true},
                                           ThrottleCase{"FellWithinNoise", 12.0, 11.5, 60.0, 88.0, false},
                                           ThrottleCase{"FellButStayedCool", 12.0, 10.0, 60.0, 64.0, false},
                                           ThrottleCase{"WarmedButKeptItsRate", 12.0, 12.0, 60.0, 88.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
